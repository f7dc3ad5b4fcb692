/*
 * Lists one row per account whose number starts with the typed digits, with that account's debit
 * and credit sums over a date range and their difference. A second query then totals the same
 * lines. Both queries share one binding, so the rows and the totals cover exactly the same
 * accounts and dates. The rows drop accounts whose balance is zero; the totals keep them.
 */
#include "ledgers/core/balancesummary.h"

#include "books/core/undatedlines.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerinput.h"
#include "store/ledger/lookups.h"
#include "store/query.h"

QStringList BalanceSummary::gridColumns()
{
    return {LedgerColumns::kAccNo, LedgerColumns::kAName, LedgerColumns::kMadeen, BalanceSummary::kDaeen,
            LedgerColumns::kBalance};
}

BalanceSummary::Result BalanceSummary::show(const Inputs &inputs)
{
    Result r;
    r.inputs = inputs;
    // Validation runs before any query; an empty prefix is allowed and selects every account.
    r.inputs.account = LedgerInput::account(inputs.account, true);
    LedgerInput::dateRange(inputs.from, inputs.to);
    if (!r.inputs.account.isEmpty())
        r.accountName = Get_Account_Name(m_company, r.inputs.account);
    auto bind = [&](Query &q) {
        // The prefix becomes a LIKE pattern: "41" binds as "41%", matching 41, 410 and 4105, and
        // an empty prefix binds "%".
        q.bindText(QStringLiteral("X1"), r.inputs.account + QLatin1Char('%'));
        q.bindDate(QStringLiteral("DD1"), inputs.from);
        q.bindDate(QStringLiteral("DD2"), inputs.to);
    };

    Query q(m_company);
    q.add(QStringLiteral("SELECT  Details.AccNo, AccList.AName, Sum(Details.Madeen) as Madeen, "
                         "Sum(Details.Daeen) as daeen, Sum(Details.Madeen)-Sum(Details.Daeen)  as Balance "))
        .add(QStringLiteral("From Details, AccList"))
        .add(QStringLiteral("Where Details.AccNo= AccList.ANO and Details.AccNo like :X1 AND xDATE>= :DD1 AND "
                            "XDATE<= :DD2"))
        .add(QStringLiteral("Group By Details.AccNo,AccList.AName"))
        .add(QStringLiteral("Having Balance <> 0"))
        .add(QStringLiteral("Order By Details.AccNo"));
    bind(q);
    q.open();
    const auto A = LedgerColumn::Kind::Amount;
    const auto T = LedgerColumn::Kind::Text;
    r.rows = LedgerRows::fromQuery(q, {{LedgerColumns::kAccNo, T}, {LedgerColumns::kAName, T},
                                       {LedgerColumns::kMadeen, A}, {BalanceSummary::kDaeen, A},
                                       {LedgerColumns::kBalance, A}});

    Query totals(m_company);
    totals.add(QStringLiteral("SELECT Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen "))
        .add(QStringLiteral("From DETAILS, AccList"))
        .add(QStringLiteral("Where Details.AccNo= AccList.ANO and Details.AccNo like :X1 AND xDATE>= :DD1 AND "
                            "XDATE<= :DD2"));
    bind(totals);
    totals.open();
    // Only lines whose account joins to the chart count here too; an account whose lines cancel
    // out still adds its debit and credit to these totals.
    r.debit = totals.field(QStringLiteral("TotMadeen")).toAmount();
    r.credit = totals.field(QStringLiteral("TotDaeen")).toAmount();
    r.leftOut = UndatedLines::notice(UndatedLines::count(m_company, {r.inputs.account}));
    return r;
}
