/*
 * Keeps the madeen and daeen assignment tables that feed each statement code's sides, listing them
 * by code and adding or removing one account at a time. The side decides the table, so each query
 * is built with the side's table name. add and remove run inside Run_Protected_Write and check the
 * code's right first, so the rights check, the lookups and the insert or delete share one
 * transaction.
 */
#include "statements/core/statementassignment.h"

#include "statements/core/protectedwrite.h"
#include "statements/core/statementkind.h"
#include "store/inputerror.h"
#include "store/ledger/lookups.h"
#include "store/ledger/statementlists.h"
#include "store/query.h"
#include "store/rightsgate.h"

namespace {

QString table(StatementAssignment::Side side)
{
    // The names double as table names; list upper-cases them while the insert uses them as they
    // are.
    return side == StatementAssignment::Side::Debit ? QStringLiteral("Madeen") : QStringLiteral("Daeen");
}

bool isListed(Connection &company, StatementAssignment::Side side, const QString &code, const QString &accNo)
{
    return side == StatementAssignment::Side::Debit ? Is_In_Madeen_List(company, accNo, code)
                                                    : Is_In_Daeen_List(company, accNo, code);
}

} // namespace

StatementAssignment::StatementAssignment(Connection &company, const QString &code)
    : m_company(company), m_code(code)
{
    // Checked once here so the instance members can rely on m_code being one of the known codes.
    if (!StatementCode::isKnown(code))
        throw InputError(QStringLiteral("رمز القائمة «%1» غير معروف").arg(code));
}

QString StatementAssignment::title() const
{
    return StatementCode::assignmentTitle(m_code);
}

std::vector<StatementAssignment::Item> StatementAssignment::list(Side side) const
{
    return list(m_company, side, m_code);
}

std::vector<StatementAssignment::Item> StatementAssignment::list(Connection &company, Side side, const QString &code)
{
    Query q(company);
    q.add(QStringLiteral("SELECT ACCNO, AccName"));
    q.add(QStringLiteral("From %1").arg(table(side).toUpper()));
    q.add(QStringLiteral("Where REP= :X1"));
    q.add(QStringLiteral("ORDER BY ACCNO"));
    q.bindText(QStringLiteral("X1"), code);
    q.open();
    std::vector<Item> items;
    for (; !q.eof(); q.next())
        items.push_back({q.field(QStringLiteral("ACCNO")).toString(), q.field(QStringLiteral("AccName")).toString()});
    return items;
}

bool StatementAssignment::ensureListed(Connection &company, Side side, const QString &code, const QString &accNo,
                                       const QString &accName)
{
    // Already on the side: nothing is written, and the false lets add report a duplicate.
    if (isListed(company, side, code, accNo))
        return false;
    Query q(company);
    q.add(QStringLiteral("Insert into %1 (ACCNO, ACCNAME, REP) values (:X1, :X2, :X3)").arg(table(side)));
    q.bindText(QStringLiteral("X1"), accNo).bindText(QStringLiteral("X2"), accName).bindText(QStringLiteral("X3"), code);
    q.exec();
    return true;
}

void StatementAssignment::add(Side side, const QString &accNo)
{
    Run_Protected_Write(m_company, [&] {
        // The right is checked inside the transaction before any lookup, so a refusal leaves
        // nothing written.
        RightsGate::require(m_company, StatementCode::right(m_code));
        // An empty number skips the lookup; it and an account the chart gives no name for end in
        // the same refusal.
        const QString name = accNo.isEmpty() ? QString() : Get_Account_Name(m_company, accNo);
        if (name.isEmpty())
            throw InputError(QStringLiteral("يجب تحديد رقم واسم الحساب"));
        if (!ensureListed(m_company, side, m_code, accNo, name))
            throw InputError(QStringLiteral("هذا الحساب موجود سابقاً"));
    });
}

void StatementAssignment::remove(Side side, const QString &accNo)
{
    Run_Protected_Write(m_company, [&] {
        RightsGate::require(m_company, StatementCode::right(m_code));
        if (side == Side::Debit)
            Delete_Madeen_Account(m_company, accNo, m_code);
        else
            Delete_Daeen_Account(m_company, accNo, m_code);
    });
}
