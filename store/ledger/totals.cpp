/*
 * Gives the next entry number as text, one above the largest EntityNo in Details, either over the
 * whole table or within one month and year. Both cases go through one helper that opens the query.
 */
#include "store/ledger/totals.h"

#include "store/identifier.h"
#include "store/ledger/ledgerline.h"
#include "store/query.h"

namespace {

QString nextAfterMaximum(Query &q)
{
    // For example, a largest EntityNo of 41 gives "42".
    q.open();
    // An empty table gives one NULL row, which reads as 0.
    return QString::number(q.field(QStringLiteral("Maxi")).toLongLong() + 1);
}

} // namespace

QString Next_Entity_No(Connection &conn)
{
    Query q(conn);
    q.add(QStringLiteral("Select Max(EntityNo) AS Maxi From Details"));
    return nextAfterMaximum(q);
}

QString Next_Entity_No_In_Month(Connection &conn, const QString &month, const QString &year)
{
    // The month is bound in the form Checked_Month returns, the year as passed in but trimmed.
    const QString mon = Checked_Month(month);
    Checked_Integer(year, IntegerField::Year);
    Query q(conn);
    q.add(QStringLiteral("Select Max(EntityNo) AS Maxi From Details where Mon= :X1 And Yr= :X2"));
    q.bindText(QStringLiteral("X1"), mon);
    q.bindText(QStringLiteral("X2"), year.trimmed());
    return nextAfterMaximum(q);
}
