#include "accounts/core/accountchart.h"

#include "accounts/core/accountnumbering.h"
#include "books/core/entrylock.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"

AccountChart::AccountChart(Connection &conn)
    : m_conn(conn)
{
}

ResultSet AccountChart::list()
{
    Query q(m_conn);
    q.add(QStringLiteral("Select %1, %2, %3 from Acclist order by ano").arg(kAno, kAName, kAccLevel));
    q.open();
    return q.result();
}

void AccountChart::rename(const QString &ano, const QString &newName)
{
    AccountNumbering::checkName(newName);
    RightsGate::require(m_conn, Right::Chart);
    Query q(m_conn);
    q.add(QStringLiteral("update acclist set aname= :x1 where ano= :x2 limit 1"));
    q.bindText(QStringLiteral("x1"), newName);
    q.bindText(QStringLiteral("x2"), ano);
    q.exec();
}

void AccountChart::checkRemoval(const QString &ano, int level)
{
    if (level == 1)
        throw InputError(QStringLiteral("لايمكن حذف حساب في هذا المستوى"));

    Query lines(m_conn);
    lines.add(QStringLiteral("Select AccNo From Details Where AccNo= :X1 limit 1"));
    lines.bindText(QStringLiteral("X1"), ano);
    lines.open();
    if (!lines.isEmpty())
        throw InputError(QStringLiteral("توجد حركة سابقة على هذا الحساب ، لذلك لا يمكن حذفه"));

    // Asked of the chart rather than of the window's tree, which may be older than another
    // workstation's new sub-account.
    Query subAccounts(m_conn);
    subAccounts.add(QStringLiteral("Select ano from acclist where ano like :x1 and ano <> :x2 limit 1"));
    subAccounts.bindText(QStringLiteral("x1"), Like_Prefix(ano));
    subAccounts.bindText(QStringLiteral("x2"), ano);
    subAccounts.open();
    if (!subAccounts.isEmpty())
        throw InputError(QStringLiteral("لا يمكن حذف حساب له حسابات فرعية"));
}

void AccountChart::remove(const QString &ano, int level)
{
    // Posting and adding a sub-account take the entries lock too: neither can slip in between
    // the check and the delete, on this server or on another node of a cluster.
    EntryLock::run(m_conn, [&] {
        RightsGate::require(m_conn, Right::Chart);
        checkRemoval(ano, level);
        Query q(m_conn);
        q.add(QStringLiteral("Delete from acclist where ano= :x1 limit 1"));
        q.bindText(QStringLiteral("x1"), ano);
        q.exec();
    });
}
