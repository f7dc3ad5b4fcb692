/*
 * Reads two filtered lists of the asset register, by account and purchase-date range or by
 * department, each with the sum of its rows' Total. The inputs are checked first, and a refusal is
 * thrown before any query runs.
 */
#include "assets/core/assetlists.h"

#include "assets/core/assetvalues.h"
#include "store/ledger/lookups.h"
#include "store/query.h"

namespace {
using F = AssetRefusal::Field;
}

QString AssetLists::needAccountMessage()
{
    return QStringLiteral("يجب تحديد الحساب المطلوب");
}

QString AssetLists::needDepartmentMessage()
{
    return QStringLiteral("يجب تحديد الجهة بصورة صحيحة");
}

AssetLists::AssetLists(Connection &company)
    : m_company(company)
{
}

// Opens the query, reads every row and sets `total` to the sum of their Total; no rows leave it
// zero.
std::vector<AssetRecord> AssetLists::rows(Query &q, Amount &total)
{
    std::vector<AssetRecord> rows = AssetRecord::readAll(q);
    total = Amount();
    for (const AssetRecord &r : rows)
        total += r.total;
    return rows;
}

AssetList AssetLists::byAccount(const QString &accNo, const QDate &from, const QDate &to)
{
    AssetList list;
    // The account is checked first, then both dates, and only then is its name looked up.
    list.accNo = AssetValues::account(accNo, F::Account, needAccountMessage());
    list.from = AssetValues::date(from, F::Date, QStringLiteral("«من»"));
    list.to = AssetValues::date(to, F::Date, QStringLiteral("«الى»"));
    list.accName = Get_Account_Name(m_company, list.accNo);

    Query q(m_company);
    // Both bounds are included; the rows come by purchase date, then serial.
    q.add(QStringLiteral("Select ") + AssetRecord::columns() + QStringLiteral(" From Asset Where XDate>= :D1 And XDate<= :D2"));
    q.add(QStringLiteral(" And AccNo= :X1"));
    q.add(QStringLiteral("order By XDate, Sn"));
    q.bindDate(QStringLiteral("D1"), list.from).bindDate(QStringLiteral("D2"), list.to).bindText(QStringLiteral("X1"), list.accNo);
    list.rows = rows(q, list.total);
    return list;
}

AssetList AssetLists::byDepartment(std::optional<int> deptNo)
{
    if (!deptNo)
        throw AssetRefusal(F::Department, needDepartmentMessage());
    AssetList list;
    list.deptNo = *deptNo;
    {
        Query name(m_company);
        name.add(QStringLiteral("Select DeptName From Depts where DeptID= :X1"));
        name.bindInt(QStringLiteral("X1"), list.deptNo);
        name.open();
        if (!name.isEmpty())
            list.deptName = name.field(QStringLiteral("DeptName")).toString();
    }
    Query q(m_company);
    q.add(QStringLiteral("Select ") + AssetRecord::columns() + QStringLiteral(" From Asset where DeptNo= :X1 order by Sn"));
    q.bindInt(QStringLiteral("X1"), list.deptNo);
    list.rows = rows(q, list.total);
    return list;
}
