#include "store/ledger/totals.h"

#include "store/bookcalendar.h"
#include "store/identifier.h"
#include "store/ledger/ledgerline.h"
#include "store/query.h"

namespace {

QString nextAfterMaximum(Query &q)
{
    q.open();
    // An empty table gives one NULL row, which reads as 0.
    return QString::number(q.field(QStringLiteral("Maxi")).toLongLong() + 1);
}

} // namespace

Amount Account_Balance(Connection &conn, const QString &prefix, const QString &year, const QString &month)
{
    Checked_Integer(year, IntegerField::Year);
    const bool byMonth = !month.trimmed().isEmpty();
    const int monthNumber = byMonth ? Checked_Integer(month, IntegerField::Month) : 0;

    Query q(conn);
    q.add(QStringLiteral("Select Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen From Details"));
    q.add(QStringLiteral("Where Yr= :X3 and AccNo Like :X1"));
    q.bindText(QStringLiteral("X3"), year.trimmed());
    q.bindText(QStringLiteral("X1"), Like_Prefix(prefix));
    if (byMonth) {
        q.add(QStringLiteral(" and mon =:x2"));
        q.bindText(QStringLiteral("x2"), BookCalendar::monthCode(monthNumber));
    }
    q.open();
    const Amount debit = q.field(QStringLiteral("TotMadeen")).toAmount();
    const Amount credit = q.field(QStringLiteral("TotDaeen")).toAmount();
    return (credit - debit).abs();
}

QString Next_Entity_No(Connection &conn)
{
    Query q(conn);
    q.add(QStringLiteral("Select Max(EntityNo) AS Maxi From Details"));
    return nextAfterMaximum(q);
}

QString Next_Entity_No_In_Month(Connection &conn, const QString &month, const QString &year)
{
    const QString mon = Checked_Month(month);
    Checked_Integer(year, IntegerField::Year);
    Query q(conn);
    q.add(QStringLiteral("Select Max(EntityNo) AS Maxi From Details where Mon= :X1 And Yr= :X2"));
    q.bindText(QStringLiteral("X1"), mon);
    q.bindText(QStringLiteral("X2"), year.trimmed());
    return nextAfterMaximum(q);
}
