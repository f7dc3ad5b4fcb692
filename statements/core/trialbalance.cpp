#include "statements/core/trialbalance.h"

#include "statements/core/accountsums.h"
#include "statements/core/keptrangesums.h"
#include "statements/core/statementperiod.h"
#include "store/inputerror.h"
#include "store/ledger/kepttotals.h"
#include "store/query.h"

#include <algorithm>

SheetLine TrialBalance::line(const QString &accNo, const QString &accName, Amount prevDebit, Amount prevCredit,
                             Amount debit, Amount credit)
{
    SheetLine l;
    l.accNo = accNo;
    l.accName = accName;
    if (prevDebit > prevCredit)
        l.prevDebit = prevDebit - prevCredit;
    else
        l.prevCredit = prevCredit - prevDebit;
    l.debit = debit;
    l.credit = credit;
    const Amount debitSide = debit + l.prevDebit;
    const Amount creditSide = credit + l.prevCredit;
    if (creditSide > debitSide)
        l.balanceCredit = creditSide - debitSide;
    else
        l.balanceDebit = debitSide - creditSide;
    return l;
}

bool TrialBalance::isEmpty(const SheetLine &l)
{
    return l.prevDebit.isZero() && l.prevCredit.isZero() && l.debit.isZero() && l.credit.isZero()
           && l.balanceDebit.isZero() && l.balanceCredit.isZero();
}

namespace {

// The figures summed from `details` alone.
AccountSums ledgerSums(Connection &company, const TrialBalance::Inputs &in)
{
    Query sums(company);
    if (in.byDate) {
        sums.add(QStringLiteral("Select accno,"));
        sums.add(QStringLiteral(" Sum(Case When xdate>= :d1 and xdate<= :d2 Then Madeen Else 0 End) as TotMadeen,"));
        sums.add(QStringLiteral(" Sum(Case When xdate>= :d1 and xdate<= :d2 Then Daeen Else 0 End) as TotDaeen,"));
        sums.add(QStringLiteral(" Sum(Case When xdate< :d1 Then Madeen Else 0 End) as prvM,"));
        sums.add(QStringLiteral(" Sum(Case When xdate< :d1 Then Daeen Else 0 End) as PrvD"));
        // Lines after both the range and the previous period count nowhere.
        sums.add(QStringLiteral("From details Where xdate<= :dmax Group By accno"));
        sums.bindDate(QStringLiteral("d1"), in.from).bindDate(QStringLiteral("d2"), in.to);
        sums.bindDate(QStringLiteral("dmax"), std::max(in.to, in.from.addDays(-1)));
        sums.open();
        return AccountSums::fromResult(sums.result(), "TotMadeen", "TotDaeen", "prvM", "PrvD");
    }
    sums.add(QStringLiteral("Select accno, Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen"));
    sums.add(QStringLiteral("From details Group By accno"));
    sums.open();
    return AccountSums::fromResult(sums.result(), "TotMadeen", "TotDaeen");
}

} // namespace

TrialBalance::Result TrialBalance::compute(Connection &company, const Inputs &inputs, Source source)
{
    if (inputs.level < 1 || inputs.level > 5)
        throw InputError(QStringLiteral("المستوى يجب ان يكون من 1 الى 5"));
    if (inputs.byDate) {
        StatementPeriod::checkDate(inputs.from);
        StatementPeriod::checkDate(inputs.to);
    }

    AccountSums totals;
    if (source == Source::Best && KeptTotals::ready(company))
        totals = inputs.byDate ? KeptRangeSums::range(company, inputs.from, inputs.to) : KeptRangeSums::allDates(company);
    else
        totals = ledgerSums(company, inputs);

    Query accounts(company);
    accounts.add(QStringLiteral("Select ano, aname FROM acclist a where a.acclevel= :x1 order by ano"));
    accounts.bindInt(QStringLiteral("x1"), inputs.level);
    accounts.open();

    Result result;
    result.inputs = inputs;
    for (; !accounts.eof(); accounts.next()) {
        const QString accNo = accounts.field(QStringLiteral("ano")).toString();
        const AccountSums::Sums s = totals.total(accNo);
        SheetLine l = line(accNo, accounts.field(QStringLiteral("aname")).toString(), s.prevDebit, s.prevCredit,
                           s.debit, s.credit);
        if (!isEmpty(l))
            result.rows.push_back(std::move(l));
    }
    result.totals = SheetTotals::of(result.rows);
    return result;
}
