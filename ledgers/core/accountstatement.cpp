/*
 * Lists the lines of exactly one account with its name, ordered by date, entry and line, either
 * within a date range or over the whole ledger, and sums its debits and credits with the same
 * filter. An account with no name in the chart returns an empty result with accountFound false
 * before any line is read. The lines query and the totals query share one binding lambda, so both
 * filter alike.
 */
#include "ledgers/core/accountstatement.h"

#include "books/core/undatedlines.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerinput.h"
#include "ledgers/core/storeddates.h"
#include "store/ledger/lookups.h"
#include "store/query.h"

QStringList AccountStatement::gridColumns()
{
    return {LedgerColumns::kEntityNo, LedgerColumns::kXDate, LedgerColumns::kAccNo, LedgerColumns::kAName,
            LedgerColumns::kMadeen, LedgerColumns::kDaeen, LedgerColumns::kDescription};
}

AccountStatement::Result AccountStatement::show(const Inputs &inputs)
{
    Result r;
    r.inputs = inputs;
    r.inputs.account = LedgerInput::account(inputs.account, true);
    // Dates are checked only when they will filter.
    if (inputs.byDate)
        LedgerInput::dateRange(inputs.from, inputs.to);
    const auto T = LedgerColumn::Kind::Text;
    const auto I = LedgerColumn::Kind::Integer;
    const auto A = LedgerColumn::Kind::Amount;
    const auto D = LedgerColumn::Kind::Date;
    const std::vector<LedgerColumn> columns{
        {LedgerColumns::kSn, I},     {LedgerColumns::kMon, T},    {LedgerColumns::kYr, T},
        {LedgerColumns::kEntityNo, I}, {LedgerColumns::kXDate, D}, {LedgerColumns::kAccNo, T},
        {LedgerColumns::kMadeen, A}, {LedgerColumns::kDaeen, A}, {LedgerColumns::kDescription, T},
        {LedgerColumns::kAName, T}};
    r.rows = LedgerRows(columns);
    if (!r.inputs.account.isEmpty())
        r.accountName = Get_Account_Name(m_company, r.inputs.account);
    r.accountFound = !r.accountName.isEmpty();
    // For an empty or unnamed account, rows keeps its columns with no lines and the totals stay
    // zero.
    if (!r.accountFound)
        return r;

    // Empty when not by date, so the same statement text serves both modes and the date parameters
    // go unbound.
    const QString dateLine = inputs.byDate ? QStringLiteral(" AND xDATE>= :dd1 AND XDATE<= :DD2") : QString();
    auto bind = [&](Query &q) {
        // An exact match with no %, so sub-accounts are left out.
        q.bindText(QStringLiteral("X1"), r.inputs.account);
        if (inputs.byDate) {
            q.bindDate(QStringLiteral("dd1"), inputs.from);
            q.bindDate(QStringLiteral("DD2"), inputs.to);
        }
    };
    const StoredDates storedDates(m_company);
    Query q(m_company);
    q.add(QStringLiteral("SELECT Details.sn, Details.mon, Details.yr, Details.EntityNo, Details.XDate,Details.AccNo,"
                         "Details.Madeen, Details.Daeen, Details.Description, AccList.AName "))
        .add(QStringLiteral("From Details, AccList"))
        .add(QStringLiteral("Where Details.AccNo= AccList.ANO and Details.AccNo = :X1 "))
        .add(dateLine)
        .add(QStringLiteral("Order By Details.XDate,Details.EntityNo,Details.Sn "));
    bind(q);
    q.open();
    r.rows = LedgerRows::fromQuery(q, columns);

    Query totals(m_company);
    totals.add(QStringLiteral("SELECT Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen "))
        .add(QStringLiteral("From DETAILS, AccList"))
        .add(QStringLiteral("Where Details.AccNo= AccList.ANO and Details.AccNo = :X1 "))
        .add(dateLine);
    bind(totals);
    totals.open();
    r.debit = totals.field(QStringLiteral("TotMadeen")).toAmount();
    r.credit = totals.field(QStringLiteral("TotDaeen")).toAmount();
    // Only a dated statement can leave lines out for their dates, so only it gets the notice.
    if (inputs.byDate)
        r.leftOut = UndatedLines::notice(UndatedLines::count(m_company, {r.inputs.account, false}));
    return r;
}
