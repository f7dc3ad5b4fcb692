/*
 * Builds one chart level's trial balance. It reads the per-account sums once through LedgerSums,
 * either for a date range or for all dates, then turns each account of the chosen level into a row
 * with line. Rows with no figure are dropped, and the kept rows are totalled. line nets the
 * previous balance to one side and puts the closing balance on the side of the larger sum. A dated
 * run also carries a notice about the lines left out.
 */
#include "statements/core/trialbalance.h"

#include "books/core/undatedlines.h"
#include "statements/core/statementperiod.h"
#include "store/inputerror.h"
#include "store/query.h"

SheetLine TrialBalance::line(const QString &accNo, const QString &accName, Amount prevDebit, Amount prevCredit,
                             Amount debit, Amount credit)
{
    SheetLine l;
    l.accNo = accNo;
    l.accName = accName;
    // For example, a previous debit of 100 and a previous credit of 40 give a previous debit of
    // 60. Equal sides leave a previous credit of zero.
    if (prevDebit > prevCredit)
        l.prevDebit = prevDebit - prevCredit;
    else
        l.prevCredit = prevCredit - prevDebit;
    l.debit = debit;
    l.credit = credit;
    const Amount debitSide = debit + l.prevDebit;
    const Amount creditSide = credit + l.prevCredit;
    // Continuing the example with a movement of 50 debit and 200 credit: the debit side is 110 and
    // the credit side is 200, giving a credit balance of 90. Equal sides give a debit balance of
    // zero.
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

TrialBalance::Result TrialBalance::compute(Connection &company, const Inputs &inputs, Source source)
{
    if (inputs.level < 1 || inputs.level > 5)
        throw InputError(QStringLiteral("المستوى يجب ان يكون من 1 الى 5"));
    if (inputs.byDate) {
        StatementPeriod::checkDate(inputs.from);
        StatementPeriod::checkDate(inputs.to);
    }

    const AccountSums totals = inputs.byDate ? LedgerSums::dateRange(company, inputs.from, inputs.to, source)
                                             : LedgerSums::allDates(company, source);

    Query accounts(company);
    // Accounts are read in ano order, which gives the rows their account-number order.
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
        // A row is kept only if at least one of its six figures is non-zero.
        if (!isEmpty(l))
            result.rows.push_back(std::move(l));
    }
    result.totals = SheetTotals::of(result.rows);
    // Only a dated run can leave lines out for their dates, so only that run carries the notice.
    if (inputs.byDate)
        result.leftOut = UndatedLines::notice(UndatedLines::count(company, {}));
    return result;
}
