#include "statements/core/keptrangesums.h"

#include "store/ledger/kepttotals.h"
#include "store/query.h"

#include <QStringList>

#include <optional>

namespace {

int monthKey(const QDate &d) { return d.year() * 100 + d.month(); }

// One month cut by an end of the range: its kept total and parts of its lines, each in the
// movement columns.
class CutMonth
{
public:
    CutMonth(Connection &company, const QDate &day)
        : m_company(company), m_first(day.year(), day.month(), 1)
    {
    }

    int days() const { return m_first.daysInMonth(); }

    const AccountSums &total()
    {
        if (!m_total) {
            Query q(m_company);
            q.add(QStringLiteral("Select accno, madeen, daeen From kepttotals Where kind = :k and yr = :y and mon = :m"));
            q.bindInt(QStringLiteral("k"), KeptTotals::kMonth).bindInt(QStringLiteral("y"), m_first.year());
            q.bindInt(QStringLiteral("m"), m_first.month());
            q.open();
            m_total = AccountSums::fromResult(q.result(), "madeen", "daeen");
        }
        return *m_total;
    }

    // The month's lines dated before `day`, on or after it, up to it or after it. The
    // month's own bounds take in what a lenient older session may have stored (a day 0, a
    // 30 February), as the ledger's own comparisons do.
    AccountSums before(const QDate &day) { return lines(nullptr, {}, "<", day); }
    AccountSums onOrAfter(const QDate &day) { return lines(">=", day, nullptr, {}); }
    AccountSums upTo(const QDate &day) { return lines(nullptr, {}, "<=", day); }
    AccountSums after(const QDate &day) { return lines(">", day, nullptr, {}); }
    AccountSums between(const QDate &from, const QDate &to) { return lines(">=", from, "<=", to); }

    // The month's total less `part`.
    AccountSums rest(const AccountSums &part)
    {
        AccountSums r = total();
        r.merge(part, -1);
        return r;
    }

private:
    // Each bound by its operator and date; without one, the month's own edge.
    AccountSums lines(const char *lowOp, const QDate &low, const char *highOp, const QDate &high)
    {
        const QString lower = QStringLiteral("xdate%1 :lo").arg(QLatin1String(lowOp ? lowOp : ">"));
        const QString upper = QStringLiteral("xdate%1 :hi").arg(QLatin1String(highOp ? highOp : "<"));
        const QDate lo = lowOp ? low : m_first.addDays(-1);
        const QDate hi = highOp ? high : m_first.addMonths(1);
        Query q(m_company);
        q.add(QStringLiteral("Select accno, Sum(madeen) as d, Sum(daeen) as c From details"));
        q.add(QStringLiteral("Where %1 and %2 and Extract(Year_Month From xdate) = :k").arg(lower, upper));
        q.add(QStringLiteral("Group By accno Order By Null"));
        q.bindDate(QStringLiteral("lo"), lo).bindDate(QStringLiteral("hi"), hi).bindInt(QStringLiteral("k"), monthKey(m_first));
        q.open();
        return AccountSums::fromResult(q.result(), "d", "c");
    }

    Connection &m_company;
    QDate m_first;
    std::optional<AccountSums> m_total;
};

} // namespace

AccountSums KeptRangeSums::allDates(Connection &company)
{
    Query kept(company);
    kept.add(QStringLiteral("Select accno, Sum(madeen) as d, Sum(daeen) as c"));
    kept.add(QStringLiteral("From kepttotals Where kind = :k Group By accno Order By Null"));
    kept.bindInt(QStringLiteral("k"), KeptTotals::kYear);
    kept.open();
    return AccountSums::fromResult(kept.result(), "d", "c");
}

std::optional<AccountSums> KeptRangeSums::entryPeriod(Connection &company, int year, std::optional<int> month)
{
    Query odd(company);
    // A row that has come to nothing (its odd lines corrected) adds nothing to any sum.
    odd.add(QStringLiteral("Select Exists(Select 1 From kepttotals Where kind = :k and (yr = :odd"));
    if (month)
        odd.add(QStringLiteral(" or (yr = :y and mon = :odd)"));
    odd.add(QStringLiteral(") and (madeen <> 0 or daeen <> 0)) as odd"));
    odd.bindInt(QStringLiteral("k"), KeptTotals::kPeriod).bindInt(QStringLiteral("odd"), KeptTotals::kOddPeriod);
    if (month)
        odd.bindInt(QStringLiteral("y"), year);
    odd.open();
    if (odd.field(QStringLiteral("odd")).toInt() != 0)
        return std::nullopt;

    // One row per account either way.
    Query kept(company);
    kept.add(QStringLiteral("Select accno, madeen as d, daeen as c From kepttotals Where kind = :k and yr = :y and mon = :m"));
    kept.bindInt(QStringLiteral("k"), month ? KeptTotals::kPeriod : KeptTotals::kPeriodYear);
    kept.bindInt(QStringLiteral("y"), year).bindInt(QStringLiteral("m"), month.value_or(0));
    kept.open();
    return AccountSums::fromResult(kept.result(), "d", "c");
}

AccountSums KeptRangeSums::range(Connection &company, const QDate &from, const QDate &to)
{
    const int yf = from.year(), mf = from.month(), yt = to.year(), mt = to.month();
    const bool laterMonth = monthKey(to) > monthKey(from);

    // Whole years and months: before the range's first month, and between its two months. Lines
    // without a date (year -1) or of year 0 are placed by no range.
    const QString before = QStringLiteral("(kind = 1 and yr >= 1 and yr < :yf) or (kind = 2 and yr = :yf and mon < :mf)");
    QStringList slices{before};
    if (laterMonth && yt == yf) {
        slices << QStringLiteral("(kind = 2 and yr = :yf and mon > :mf and mon < :mt)");
    } else if (laterMonth) {
        slices << QStringLiteral("(kind = 2 and yr = :yf and mon > :mf)")
               << QStringLiteral("(kind = 1 and yr > :yf and yr < :yt)")
               << QStringLiteral("(kind = 2 and yr = :yt and mon < :mt)");
    }
    Query kept(company);
    kept.add(QStringLiteral("Select accno,"));
    kept.add(QStringLiteral(" Sum(Case When %1 Then 0 Else madeen End) as d,").arg(before));
    kept.add(QStringLiteral(" Sum(Case When %1 Then 0 Else daeen End) as c,").arg(before));
    kept.add(QStringLiteral(" Sum(Case When %1 Then madeen Else 0 End) as pd,").arg(before));
    kept.add(QStringLiteral(" Sum(Case When %1 Then daeen Else 0 End) as pc").arg(before));
    // Unsorted groups: AccountSums sorts them itself.
    kept.add(QStringLiteral("From kepttotals Where %1 Group By accno Order By Null").arg(slices.join(QStringLiteral(" or "))));
    kept.bindInt(QStringLiteral("yf"), yf).bindInt(QStringLiteral("mf"), mf);
    if (laterMonth)
        kept.bindInt(QStringLiteral("yt"), yt).bindInt(QStringLiteral("mt"), mt);
    kept.open();
    AccountSums sums = AccountSums::fromResult(kept.result(), "d", "c", "pd", "pc");

    // The first month: its lines before `from` are previous balance; each part comes from
    // whichever side of its cut is shorter.
    CutMonth first(company, from);
    const bool earlyCut = from.day() - 1 <= first.days() - from.day() + 1;
    const AccountSums previous = earlyCut ? first.before(from) : first.rest(first.onOrAfter(from));
    sums.merge(previous.asPrevious());
    if (laterMonth) {
        // The rest of the first month lies in the range, and so does the last month up to `to`.
        sums.merge(first.rest(previous));
        CutMonth last(company, to);
        sums.merge(to.day() <= last.days() - to.day() ? last.upTo(to) : last.rest(last.after(to)));
    } else if (to >= from) {
        // One month holds the whole range; its lines after `to` count nowhere.
        if (to.day() - from.day() + 1 <= first.days() - to.day() + from.day() - 1) {
            sums.merge(first.between(from, to));
        } else {
            AccountSums inside = first.rest(previous);
            inside.merge(first.after(to), -1);
            sums.merge(inside);
        }
    }
    return sums;
}
