/*
 * Lists every journal line of one year with the year's totals. show first reads the numbering
 * method from SerMethod, because that method decides the listing order. It then reads the lines,
 * joined to the account list, under a StoredDates guard, and sums the year over Details alone.
 */
#include "ledgers/core/yearjournal.h"

#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerinput.h"
#include "ledgers/core/storeddates.h"
#include "store/query.h"

QStringList YearJournal::gridColumns()
{
    return {LedgerColumns::kSn,     LedgerColumns::kEntityNo, LedgerColumns::kXDate,       LedgerColumns::kAccNo,
            LedgerColumns::kMadeen, LedgerColumns::kDaeen,    LedgerColumns::kDescription, LedgerColumns::kAName};
}

YearJournal::Result YearJournal::show(const Inputs &inputs)
{
    LedgerInput::year(inputs.year);
    Result r;
    r.inputs = inputs;
    const QString year = QString::number(inputs.year);

    Query method(m_company);
    method.add(QStringLiteral("SELECT SerMethod FROM SerMethod LIMIT 1"));
    method.open();
    // 0 (or no row) numbers entries per month; then entry 1 of January and of February differ.
    r.perMonth = method.isEmpty() || method.field(QStringLiteral("SerMethod")).toInt() == 0;

    // Both queries below run under this guard; it sets the session mode back when show returns.
    const StoredDates storedDates(m_company);
    Query q(m_company);
    // With per-month numbering, entry 1 recurs every month, so the month must lead the order to
    // keep each entry's lines together. Otherwise entry and line number alone order the year.
    q.add(QStringLiteral("SELECT Details.sn, Details.mon, Details.EntityNo, Details.XDate,Details.AccNo,"
                         "Details.Madeen,Details.Daeen, Details.Description, AccList.AName "))
        .add(QStringLiteral("From Details, AccList"))
        .add(QStringLiteral("Where Details.AccNo= AccList.ANO and Details.YR= :X3"))
        .add(r.perMonth ? QStringLiteral("Order By Details.mon, Details.EntityNo, Details.Sn ")
                        : QStringLiteral("Order By Details.EntityNo, Details.Sn "));
    q.bindText(QStringLiteral("X3"), year);
    q.open();
    const auto T = LedgerColumn::Kind::Text;
    const auto I = LedgerColumn::Kind::Integer;
    const auto A = LedgerColumn::Kind::Amount;
    const auto D = LedgerColumn::Kind::Date;
    r.rows = LedgerRows::fromQuery(
        q, {{LedgerColumns::kSn, I},     {LedgerColumns::kMon, T},   {LedgerColumns::kEntityNo, I},
            {LedgerColumns::kXDate, D},  {LedgerColumns::kAccNo, T}, {LedgerColumns::kMadeen, A},
            {LedgerColumns::kDaeen, A},  {LedgerColumns::kDescription, T}, {LedgerColumns::kAName, T}});

    // No join here: lines whose account is missing from the chart count in the totals even though
    // they are not listed.
    Query totals(m_company);
    totals.add(QStringLiteral("SELECT Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen "))
        .add(QStringLiteral("From DETAILS"))
        .add(QStringLiteral("Where YR= :X3 "));
    totals.bindText(QStringLiteral("X3"), year);
    totals.open();
    r.debit = totals.field(QStringLiteral("TotMadeen")).toAmount();
    r.credit = totals.field(QStringLiteral("TotDaeen")).toAmount();
    return r;
}
