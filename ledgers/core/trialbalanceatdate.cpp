/*
 * Builds a trial balance at a closing date for the two-digit accounts. show checks the date and
 * its year and fixes the first day of the year and of the month. It then runs one grouped query:
 * the inner part sums Details per ledger account from the year's start to the date, and the outer
 * part adds those sums to each listed account whose number prefixes them. The loop derives each
 * balance side, skips accounts with no movement and accumulates the grand totals.
 */
#include "ledgers/core/trialbalanceatdate.h"

#include "books/core/undatedlines.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerinput.h"
#include "store/query.h"

QStringList TrialBalanceAtDate::gridColumns()
{
    return {LedgerColumns::kAccNo, LedgerColumns::kAccName, LedgerColumns::kMonMa, LedgerColumns::kMonDa,
            LedgerColumns::kTotMa, LedgerColumns::kTotDa,   LedgerColumns::kBalMa, LedgerColumns::kBalDa};
}

TrialBalanceAtDate::Result TrialBalanceAtDate::show(const Inputs &inputs)
{
    LedgerInput::date(inputs.date);
    LedgerInput::year(inputs.date.year());
    Result r;
    r.inputs = inputs;
    r.yearStart = QDate(inputs.date.year(), 1, 1);
    r.monthStart = QDate(inputs.date.year(), inputs.date.month(), 1);

    // The year's lines are summed once per ledger account, and those sums then per listed
    // account: one pass over the ledger however many accounts are listed.
    Query q(m_company);
    // Concat(n.ANo, '%') makes account 12 take ledger accounts 12, 120, 1234 and so on. The inner
    // IF counts a line in the month columns only from the month's first day; the outer date bounds
    // already stop every sum at the closing date.
    q.add(QStringLiteral("SELECT n.ANo AS AccNo, n.aname AS AccName,"))
        .add(QStringLiteral("  Sum(t.MonMa) AS MonMa, Sum(t.MonDa) AS MonDa, Sum(t.TotMa) AS TotMa, Sum(t.TotDa) AS TotDa"))
        .add(QStringLiteral("From NewAccList n"))
        .add(QStringLiteral("Join (SELECT AccNo,"))
        .add(QStringLiteral("        Sum(IF(XDate >= :D1, Madeen, 0)) AS MonMa, Sum(IF(XDate >= :D1, Daeen, 0)) AS MonDa,"))
        .add(QStringLiteral("        Sum(Madeen) AS TotMa, Sum(Daeen) AS TotDa"))
        .add(QStringLiteral("      From Details Where XDate >= :Y1 and XDate <= :D2 Group By AccNo) t"))
        .add(QStringLiteral("  On t.AccNo Like Concat(n.ANo, '%')"))
        .add(QStringLiteral("Where n.ANo > :A1 and n.ANo <= :A2"))
        .add(QStringLiteral("Group By n.ANo, n.aname"))
        .add(QStringLiteral("Order By n.ANo"));
    q.bindDate(QStringLiteral("D1"), r.monthStart);
    q.bindDate(QStringLiteral("Y1"), r.yearStart);
    q.bindDate(QStringLiteral("D2"), inputs.date);
    // The bounds 9 and 99 keep account numbers above 9 and up to 99, the two-digit ones.
    q.bindInt(QStringLiteral("A1"), 9);
    q.bindInt(QStringLiteral("A2"), 99);
    q.open();

    const auto T = LedgerColumn::Kind::Text;
    const auto A = LedgerColumn::Kind::Amount;
    r.rows = LedgerRows({{LedgerColumns::kAccNo, T}, {LedgerColumns::kAccName, T}, {LedgerColumns::kMonMa, A},
                         {LedgerColumns::kMonDa, A}, {LedgerColumns::kTotMa, A}, {LedgerColumns::kTotDa, A},
                         {LedgerColumns::kBalMa, A}, {LedgerColumns::kBalDa, A}});
    for (q.first(); !q.eof(); q.next()) {
        const Amount monMa = q.field(LedgerColumns::kMonMa).toAmount();
        const Amount monDa = q.field(LedgerColumns::kMonDa).toAmount();
        const Amount totMa = q.field(LedgerColumns::kTotMa).toAmount();
        const Amount totDa = q.field(LedgerColumns::kTotDa).toAmount();
        // An account with no movement at all up to the date is left off the listing and out of the
        // totals.
        if (monMa.isZero() && monDa.isZero() && totMa.isZero() && totDa.isZero())
            continue;
        // Only one side carries the balance. TotMa 500 and TotDa 300 give BalMa 200 and BalDa 0;
        // equal totals give zero on both sides.
        const Amount balMa = totMa > totDa ? totMa - totDa : Amount();
        const Amount balDa = totMa > totDa ? Amount() : totDa - totMa;
        r.rows.append({q.field(LedgerColumns::kAccNo).toString(), q.field(LedgerColumns::kAccName).toString(),
                       monMa, monDa, totMa, totDa, balMa, balDa});
        r.monMa += monMa;
        r.monDa += monDa;
        r.totMa += totMa;
        r.totDa += totDa;
        r.balMa += balMa;
        r.balDa += balDa;
    }
    // The notice of lines left out for their dates goes with the result, for the report to print.
    r.leftOut = UndatedLines::notice(UndatedLines::count(m_company, {}));
    return r;
}
