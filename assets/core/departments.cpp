/*
 * Keeps the department table. Number and name are checked before any transaction is opened; inside
 * a RetryingTransaction the Assets right is required, the rows in question are read with a row
 * lock, and then the write follows. The early existence check gives the duplicate message in the
 * usual case. execUnique gives the same message when another workstation inserts that number
 * between the check and the write.
 */
#include "assets/core/departments.h"

#include "assets/core/assetrefusal.h"
#include "assets/core/assetvalues.h"
#include "store/ledger/ledgerline.h"
#include "store/query.h"
#include "store/retryingtransaction.h"
#include "store/rightsgate.h"

namespace {

using F = AssetRefusal::Field;

int checkedNumber(const QString &text)
{
    // Blank input is tested first, so it gets the "must choose" message instead of the
    // not-a-whole-number one.
    if (text.trimmed().isEmpty())
        throw AssetRefusal(F::DeptNumber, QStringLiteral("يجب تحديد رمز القسم"));
    try {
        // Any InputError from Checked_Integer, such as letters or a fraction, becomes a refusal
        // that quotes the text as typed.
        return Checked_Integer(text, IntegerField::Serial);
    } catch (const InputError &) {
        throw AssetRefusal(F::DeptNumber, QStringLiteral("رمز القسم يجب ان يكون عدداً صحيحاً: «%1»").arg(text));
    }
}

QString checkedName(const QString &text)
{
    if (text.trimmed().isEmpty())
        throw AssetRefusal(F::DeptName, QStringLiteral("يجب تحديد اسم القسم"));
    // An empty name is refused before the width check, and the name is stored untrimmed, within 50
    // characters.
    return AssetValues::fitting(text, 50, F::DeptName, QStringLiteral("اسم القسم"));
}

bool deptExists(Connection &conn, int id)
{
    Query q(conn);
    // For update locks a row that exists until the transaction ends. A number with no row has
    // nothing to lock, which is why the insert still goes through execUnique.
    q.add(QStringLiteral("Select DeptID From Depts where DeptID= :X1 limit 1 for update"));
    q.bindInt(QStringLiteral("X1"), id);
    q.open();
    return !q.isEmpty();
}

} // namespace

QString Departments::duplicateMessage()
{
    return QStringLiteral("يوجد قسم سابق بنفس الرقم");
}

Departments::Departments(Connection &company)
    : m_company(company)
{
}

std::vector<Department> Departments::list()
{
    Query q(m_company);
    q.add(QStringLiteral("Select DeptID, DeptName From Depts"));
    q.open();
    std::vector<Department> rows;
    for (; !q.eof(); q.next())
        rows.push_back({q.field(QStringLiteral("DeptID")).toInt(), q.field(QStringLiteral("DeptName")).toString()});
    return rows;
}

void Departments::add(const QString &number, const QString &name)
{
    const int id = checkedNumber(number);
    const QString deptName = checkedName(name);
    RetryingTransaction::run(m_company, [&] {
        // The right is checked inside the body, so each run of the transaction checks it again.
        RightsGate::require(m_company, Right::Assets);
        if (deptExists(m_company, id))
            throw AssetRefusal(F::DeptNumber, duplicateMessage());
        Query q(m_company);
        q.add(QStringLiteral("Insert into Depts (DeptID, DeptName) values (:X1, :X2)"));
        q.bindInt(QStringLiteral("X1"), id).bindText(QStringLiteral("X2"), deptName);
        AssetValues::execUnique(q, F::DeptNumber, duplicateMessage());
    });
}

void Departments::update(int loadedId, const QString &number, const QString &name)
{
    const int id = checkedNumber(number);
    const QString deptName = checkedName(name);
    RetryingTransaction::run(m_company, [&] {
        RightsGate::require(m_company, Right::Assets);
        // The row is looked up by the number it was loaded with; if it has gone, the operator is
        // told to reload the list.
        if (!deptExists(m_company, loadedId))
            throw AssetRefusal(F::DeptNumber, QStringLiteral("حذف هذا القسم من جهاز آخر؛ اعد عرض القائمة"));
        // The new number is only looked up when it differs. Loaded as 5 and saved as 5 never
        // collides with itself, while changing 5 to 7 is refused when 7 already exists.
        if (id != loadedId && deptExists(m_company, id))
            throw AssetRefusal(F::DeptNumber, duplicateMessage());
        Query q(m_company);
        q.add(QStringLiteral("Update Depts Set DeptID= :X1, DeptName= :X2 where DeptID= :X3"));
        q.bindInt(QStringLiteral("X1"), id).bindText(QStringLiteral("X2"), deptName).bindInt(QStringLiteral("X3"), loadedId);
        AssetValues::execUnique(q, F::DeptNumber, duplicateMessage());
    });
}

void Departments::remove(int deptId)
{
    RetryingTransaction::run(m_company, [&] {
        // Deleting needs the same right as adding and editing.
        RightsGate::require(m_company, Right::Assets);
        Query q(m_company);
        q.add(QStringLiteral("Delete From Depts where DeptID= :X1"));
        q.bindInt(QStringLiteral("X1"), deptId);
        q.exec();
    });
}
