/*
 * Gives the period sums per account either through KeptRangeSums or by grouping `details` by
 * account, taking the kept path only for Source::Best while KeptTotals::ready holds. Each ledger
 * query's column aliases must match the names it passes to AccountSums::fromResult.
 */
#include "statements/core/ledgersums.h"

#include "books/core/undatedlines.h"
#include "statements/core/keptrangesums.h"
#include "store/bookcalendar.h"
#include "store/ledger/kepttotals.h"
#include "store/query.h"

#include <algorithm>

AccountSums LedgerSums::dateRange(Connection &company, const QDate &from, const QDate &to, Source source)
{
    // Source::Ledger skips the kept totals even when they are ready.
    if (source == Source::Best && KeptTotals::ready(company))
        return KeptRangeSums::range(company, from, to);
    Query sums(company);
    sums.add(QStringLiteral("Select accno,"));
    // One pass fills both pairs of columns: each Sum adds a line's amount only inside its own
    // pair's date window and zero otherwise.
    sums.add(QStringLiteral(" Sum(Case When xdate>= :d1 and xdate<= :d2 Then Madeen Else 0 End) as TotMadeen,"));
    sums.add(QStringLiteral(" Sum(Case When xdate>= :d1 and xdate<= :d2 Then Daeen Else 0 End) as TotDaeen,"));
    // A line without a date a range can place counts in neither.
    const QString previous = QStringLiteral("xdate< :d1 and not %1").arg(UndatedLines::condition());
    sums.add(QStringLiteral(" Sum(Case When %1 Then Madeen Else 0 End) as prvM,").arg(previous));
    sums.add(QStringLiteral(" Sum(Case When %1 Then Daeen Else 0 End) as PrvD").arg(previous));
    // Lines after both the range and the previous period count nowhere.
    sums.add(QStringLiteral("From details Where xdate<= :dmax Group By accno"));
    sums.bindDate(QStringLiteral("d1"), from).bindDate(QStringLiteral("d2"), to);
    // With from on the 10th and to on the 1st of a month, dmax is the 9th, so lines before from
    // still reach the previous columns though the movement window is empty.
    sums.bindDate(QStringLiteral("dmax"), std::max(to, from.addDays(-1)));
    sums.open();
    return AccountSums::fromResult(sums.result(), "TotMadeen", "TotDaeen", "prvM", "PrvD");
}

AccountSums LedgerSums::allDates(Connection &company, Source source)
{
    if (source == Source::Best && KeptTotals::ready(company))
        return KeptRangeSums::allDates(company);
    Query sums(company);
    sums.add(QStringLiteral("Select accno, Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen"));
    sums.add(QStringLiteral("From details Group By accno"));
    sums.open();
    return AccountSums::fromResult(sums.result(), "TotMadeen", "TotDaeen");
}

AccountSums LedgerSums::entryPeriod(Connection &company, int year, std::optional<int> month, Source source)
{
    if (source == Source::Best && KeptTotals::ready(company)) {
        // An empty optional from the kept path falls through to the ledger query below rather than
        // returning.
        if (std::optional<AccountSums> kept = KeptRangeSums::entryPeriod(company, year, month))
            return std::move(*kept);
    }
    Query sums(company);
    sums.add(QStringLiteral("Select AccNo, Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen From Details"));
    // Yr and mon match as text: the year as its decimal digits, and the month as the code
    // BookCalendar gives it.
    sums.add(QStringLiteral("Where Yr= :X3"));
    if (month) {
        sums.add(QStringLiteral(" and mon =:x2"));
        sums.bindText(QStringLiteral("x2"), BookCalendar::monthCode(*month));
    }
    sums.add(QStringLiteral("Group By AccNo"));
    sums.bindText(QStringLiteral("X3"), QString::number(year));
    sums.open();
    return AccountSums::fromResult(sums.result(), "TotMadeen", "TotDaeen");
}

std::optional<AccountSums::Sums> LedgerSums::keptChartTotal(Connection &company, const QString &account, bool subAccounts)
{
    if (!KeptTotals::ready(company))
        return std::nullopt;
    // Joined on the chart as the ledger's lines are: a kept number stands for the lines whose
    // number the server takes as equal to it.
    Query q(company);
    // The join drops kept rows whose number the chart lacks; with subAccounts, account 12 becomes
    // the pattern 12%, taking 12, 120 and 1234.
    q.add(QStringLiteral("Select Sum(k.madeen) as d, Sum(k.daeen) as c From kepttotals k Join AccList b On b.ANO = k.accno"));
    q.add(subAccounts ? QStringLiteral("Where k.kind = :k and k.accno Like :a") : QStringLiteral("Where k.kind = :k and k.accno = :a"));
    // Only the kept rows of kind KeptTotals::kYear are summed.
    q.bindInt(QStringLiteral("k"), KeptTotals::kYear);
    q.bindText(QStringLiteral("a"), subAccounts ? account + QLatin1Char('%') : account);
    q.open();
    return AccountSums::Sums{q.field(QStringLiteral("d")).toAmount(), q.field(QStringLiteral("c")).toAmount(), {}, {}};
}
