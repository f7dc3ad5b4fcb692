/*
 * Totals the debit and credit lines under an account prefix by month code over a date range,
 * giving one row per month with its totals and its balance on the heavier side. Months whose
 * debits and credits both sum to zero are dropped. The row balances are summed into separate debit
 * and credit totals, which SidedBalance nets into the general balance, and a notice of the lines
 * left out for their dates is attached.
 */
#include "ledgers/core/accountmovement.h"

#include "books/core/undatedlines.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerinput.h"
#include "store/bookcalendar.h"
#include "store/ledger/lookups.h"
#include "store/query.h"

QString AccountMovement::monthName(const QString &mon)
{
    // Reverse lookup of the month code; a code matching none of months 1 to 12 gives an empty
    // name.
    for (int m = 1; m <= 12; ++m) {
        if (mon == BookCalendar::monthCode(m))
            return BookCalendar::movementMonthName(m);
    }
    return {};
}

QStringList AccountMovement::gridColumns()
{
    return {LedgerColumns::kTotMa, LedgerColumns::kTotDa, LedgerColumns::kBalMa, LedgerColumns::kBalDa,
            LedgerColumns::kAccName};
}

AccountMovement::Result AccountMovement::show(const Inputs &inputs)
{
    Result r;
    r.inputs = inputs;
    // The value returned by LedgerInput, not the typed one, drives the query and goes into the
    // result.
    r.inputs.account = LedgerInput::account(inputs.account, true);
    // Called for its check; the query below binds inputs.from and inputs.to as given.
    LedgerInput::dateRange(inputs.from, inputs.to);
    if (!r.inputs.account.isEmpty())
        r.accountName = Get_Account_Name(m_company, r.inputs.account);

    Query q(m_company);
    q.add(QStringLiteral("SELECT Mon, Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen "))
        .add(QStringLiteral("From DETAILS"))
        .add(QStringLiteral("Where XDate>= :D1 and XDate<= :D2 and AccNo Like :X1 Group By Mon"))
        .add(QStringLiteral("Order By Mon"));
    // The prefix with % matches the account and every account number starting with it; an empty
    // account matches all accounts.
    q.bindText(QStringLiteral("X1"), r.inputs.account + QLatin1Char('%'));
    q.bindDate(QStringLiteral("D1"), inputs.from);
    q.bindDate(QStringLiteral("D2"), inputs.to);
    q.open();

    const auto A = LedgerColumn::Kind::Amount;
    const auto T = LedgerColumn::Kind::Text;
    r.rows = LedgerRows({{LedgerColumns::kMon, T}, {LedgerColumns::kAccNo, T}, {LedgerColumns::kAccName, T},
                         {LedgerColumns::kMonMa, A}, {LedgerColumns::kMonDa, A}, {LedgerColumns::kTotMa, A},
                         {LedgerColumns::kTotDa, A}, {LedgerColumns::kBalMa, A}, {LedgerColumns::kBalDa, A}});
    for (q.first(); !q.eof(); q.next()) {
        const Amount debit = q.field(QStringLiteral("TotMadeen")).toAmount();
        const Amount credit = q.field(QStringLiteral("TotDaeen")).toAmount();
        if (debit.isZero() && credit.isZero())
            continue;
        const QString mon = q.field(LedgerColumns::kMon).toString();
        // Example: debit 500 and credit 200 give balMa 300 and balDa 0; equal sides put 0 on the
        // credit side.
        const Amount balMa = debit > credit ? debit - credit : Amount();
        const Amount balDa = debit > credit ? Amount() : credit - debit;
        // AccNo, MonMa and MonDa stay empty; a month row carries its sums in TotMa and TotDa.
        r.rows.append({mon, QString(), QStringLiteral("اجمالي شهر  ") + monthName(mon), Amount(), Amount(), debit,
                       credit, balMa, balDa});
        r.totMa += debit;
        r.totDa += credit;
        r.balMa += balMa;
        r.balDa += balDa;
    }
    r.general = SidedBalance::of(r.balMa, r.balDa);
    r.leftOut = UndatedLines::notice(UndatedLines::count(m_company, {r.inputs.account}));
    return r;
}
