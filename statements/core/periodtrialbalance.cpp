/*
 * Builds the period trial balance straight from `details`: lines of the entry year dated up to the
 * cut-off, undated lines excluded, summed per account and named from the chart, then one balance
 * per row and the column totals.
 */
#include "statements/core/periodtrialbalance.h"

#include "books/core/undatedlines.h"
#include "statements/core/statementperiod.h"
#include "store/query.h"

PeriodTrialBalance::Result PeriodTrialBalance::compute(Connection &company, const Inputs &inputs)
{
    StatementPeriod::checkYear(inputs.year);
    StatementPeriod::checkDate(inputs.upTo);

    Query q(company);
    q.add(QStringLiteral("Select g.AccNo, a.aname, g.TotMadeen, g.TotDaeen From"));
    q.add(QStringLiteral(" (Select AccNo, Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen From details"));
    // The year filter is on the entry period yr and the date filter on xdate, so a line of this
    // year dated after upTo is left out.
    q.add(QStringLiteral("  Where Xdate<= :D1 AND YR= :X3 and not %1 Group By AccNo) g").arg(UndatedLines::condition()));
    // Numbers the chart does not know get no row.
    q.add(QStringLiteral(" Join acclist a On a.ano = g.AccNo Order By g.AccNo"));
    q.bindDate(QStringLiteral("D1"), inputs.upTo).bindText(QStringLiteral("X3"), QString::number(inputs.year));
    q.open();

    Result result;
    result.inputs = inputs;
    for (; !q.eof(); q.next()) {
        SheetLine l;
        l.accNo = q.field(QStringLiteral("AccNo")).toString();
        l.accName = q.field(QStringLiteral("aname")).toString();
        l.debit = q.field(QStringLiteral("TotMadeen")).toAmount();
        l.credit = q.field(QStringLiteral("TotDaeen")).toAmount();
        // Equal sides land on the debit side: 500 debit and 500 credit give balanceDebit 0 and
        // leave balanceCredit at its default.
        if (l.debit >= l.credit)
            l.balanceDebit = l.debit - l.credit;
        else
            l.balanceCredit = l.credit - l.debit;
        result.rows.push_back(std::move(l));
    }
    result.totals = SheetTotals::of(result.rows);
    result.leftOut = UndatedLines::notice(UndatedLines::count(company, {{}, true, inputs.year}));
    return result;
}
