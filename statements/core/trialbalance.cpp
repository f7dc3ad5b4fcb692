#include "statements/core/trialbalance.h"

#include "statements/core/accountsums.h"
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

// The four sums of the range over `details` rows, for both the whole ledger and a few months.
void addRangeSums(Query &q, const TrialBalance::Inputs &in)
{
    q.add(QStringLiteral("Select accno,"));
    q.add(QStringLiteral(" Sum(Case When xdate>= :d1 and xdate<= :d2 Then Madeen Else 0 End) as TotMadeen,"));
    q.add(QStringLiteral(" Sum(Case When xdate>= :d1 and xdate<= :d2 Then Daeen Else 0 End) as TotDaeen,"));
    q.add(QStringLiteral(" Sum(Case When xdate< :d1 Then Madeen Else 0 End) as prvM,"));
    q.add(QStringLiteral(" Sum(Case When xdate< :d1 Then Daeen Else 0 End) as PrvD"));
    q.bindDate(QStringLiteral("d1"), in.from).bindDate(QStringLiteral("d2"), in.to);
}

AccountSums ledgerSums(Connection &company, const TrialBalance::Inputs &in)
{
    Query sums(company);
    if (in.byDate) {
        addRangeSums(sums, in);
        // Lines after both the range and the previous period count nowhere.
        sums.add(QStringLiteral("From details Where xdate<= :dmax Group By accno"));
        sums.bindDate(QStringLiteral("dmax"), std::max(in.to, in.from.addDays(-1)));
        sums.open();
        return AccountSums::fromResult(sums.result(), "TotMadeen", "TotDaeen", "prvM", "PrvD");
    }
    sums.add(QStringLiteral("Select accno, Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen"));
    sums.add(QStringLiteral("From details Group By accno"));
    sums.open();
    return AccountSums::fromResult(sums.result(), "TotMadeen", "TotDaeen");
}

int monthKey(const QDate &d) { return d.year() * 100 + d.month(); }

// The same figures from the kept totals: whole years and whole months where a month lies
// entirely before, inside or after the range, and the ledger's own lines for the month of
// each range end, where a month is cut.
AccountSums keptSums(Connection &company, const TrialBalance::Inputs &in)
{
    Query kept(company);
    if (!in.byDate) {
        kept.add(QStringLiteral("Select accno, Sum(madeen) as TotMadeen, Sum(daeen) as TotDaeen"));
        kept.add(QStringLiteral("From kepttotals Where kind = 1 Group By accno Order By Null"));
        kept.open();
        return AccountSums::fromResult(kept.result(), "TotMadeen", "TotDaeen");
    }

    const int yf = in.from.year(), mf = in.from.month(), yt = in.to.year(), mt = in.to.month();
    const bool rangeMonths = monthKey(in.to) > monthKey(in.from);
    const QString before = QStringLiteral("(kind = 1 and yr >= 0 and yr < :yf) or (kind = 2 and yr = :yf and mon < :mf)");
    QStringList slices{before};
    if (rangeMonths && yt == yf) {
        slices << QStringLiteral("(kind = 2 and yr = :yf and mon > :mf and mon < :mt)");
    } else if (rangeMonths) {
        slices << QStringLiteral("(kind = 2 and yr = :yf and mon > :mf)")
               << QStringLiteral("(kind = 1 and yr > :yf and yr < :yt)")
               << QStringLiteral("(kind = 2 and yr = :yt and mon < :mt)");
    }
    kept.add(QStringLiteral("Select accno,"));
    kept.add(QStringLiteral(" Sum(Case When %1 Then 0 Else madeen End) as TotMadeen,").arg(before));
    kept.add(QStringLiteral(" Sum(Case When %1 Then 0 Else daeen End) as TotDaeen,").arg(before));
    kept.add(QStringLiteral(" Sum(Case When %1 Then madeen Else 0 End) as prvM,").arg(before));
    kept.add(QStringLiteral(" Sum(Case When %1 Then daeen Else 0 End) as PrvD").arg(before));
    kept.add(QStringLiteral("From kepttotals Where %1 Group By accno Order By Null").arg(slices.join(QStringLiteral(" or "))));
    kept.bindInt(QStringLiteral("yf"), yf).bindInt(QStringLiteral("mf"), mf);
    if (rangeMonths)
        kept.bindInt(QStringLiteral("yt"), yt).bindInt(QStringLiteral("mt"), mt);
    kept.open();
    AccountSums sums = AccountSums::fromResult(kept.result(), "TotMadeen", "TotDaeen", "prvM", "PrvD");

    // The month of each range end from the ledger; a month's own bounds take in the days a
    // lenient older session may have stored as 0.
    const QDate firstFrom(yf, mf, 1), firstTo(yt, mt, 1);
    const QDate lastEdge = rangeMonths ? firstTo : firstFrom;
    Query edges(company);
    addRangeSums(edges, in);
    edges.add(QStringLiteral("From details Where ((xdate>= :lo1 and xdate< :hi1) or (xdate>= :lo2 and xdate< :hi2))"));
    edges.add(QStringLiteral(" and Extract(Year_Month From xdate) in (:k1, :k2) Group By accno Order By Null"));
    edges.bindDate(QStringLiteral("lo1"), firstFrom.addDays(-1)).bindDate(QStringLiteral("hi1"), firstFrom.addMonths(1));
    edges.bindDate(QStringLiteral("lo2"), lastEdge.addDays(-1)).bindDate(QStringLiteral("hi2"), lastEdge.addMonths(1));
    edges.bindInt(QStringLiteral("k1"), monthKey(firstFrom)).bindInt(QStringLiteral("k2"), monthKey(lastEdge));
    edges.open();
    // The groups come unsorted (no sort on the server); AccountSums sorts them itself.
    sums.merge(AccountSums::fromResult(edges.result(), "TotMadeen", "TotDaeen", "prvM", "PrvD"));
    return sums;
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

    const AccountSums totals = source == Source::Best && KeptTotals::ready(company) ? keptSums(company, inputs)
                                                                                    : ledgerSums(company, inputs);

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
