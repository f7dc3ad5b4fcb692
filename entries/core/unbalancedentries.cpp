#include "entries/core/unbalancedentries.h"

#include "store/connection.h"
#include "store/query.h"

namespace {

// The marks of a statement transfer (1) and a closing-stock value (2).
const QString kMarked = QStringLiteral("ifnull(a.applyx, 0) in (1, 2)");

void addRange(Query &q, bool byDate, const QDate &from, const QDate &to)
{
    if (!byDate)
        return;
    q.add(QStringLiteral(" AND a.xDATE>= :dd1 AND a.XDATE<= :DD2"));
    q.bindDate(QStringLiteral("DD1"), from).bindDate(QStringLiteral("DD2"), to);
}

} // namespace

UnbalancedEntries::UnbalancedEntries(Connection &company)
    : m_company(company)
{
}

ResultSet UnbalancedEntries::list(Check check, bool byDate, const QDate &from, const QDate &to)
{
    Query q(m_company);
    if (check == Check::Unbalanced)
        q.add(QStringLiteral(" Select entityno, mon, Min(xdate) as xdate, Sum(Daeen) as Daeen, Sum(Madeen) as Madeen  ,Sum(Daeen)- Sum(Madeen) as diff "));
    else
        q.add(QStringLiteral(" Select  entityno,mon, Min(xdate) as xdate, count(entityno) as Daeen, Sum(Madeen) as Madeen  ,Sum(Daeen)- Sum(Madeen) as diff  "));
    q.add(QStringLiteral("From Details a WHERE not (") + kMarked + QStringLiteral(")"));
    addRange(q, byDate, from, to);
    // An entry is its number in a month of a year: the same number and month of another year
    // is another entry, whose sides must neither hide nor cancel this one's.
    q.add(QStringLiteral("group by entityno, mon, yr"));
    if (check == Check::Unbalanced)
        q.add(QStringLiteral("having Sum(Daeen)<>Sum(madeen) "));
    else
        q.add(QStringLiteral("having count(entityno) <2 "));
    q.add(QStringLiteral("Order By a.mon, a.EntityNo, a.yr "));
    q.open();
    return q.result();
}

ResultSet UnbalancedEntries::oneSidedLines(bool byDate, const QDate &from, const QDate &to)
{
    Query q(m_company);
    q.add(QStringLiteral("Select entityno, mon, xdate, accno, Madeen, Daeen, description From Details a WHERE ") + kMarked);
    addRange(q, byDate, from, to);
    q.add(QStringLiteral("Order By a.mon, a.EntityNo, a.sn"));
    q.open();
    return q.result();
}
