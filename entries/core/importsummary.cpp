/*
 * The registered numbers are grouped by the year and month of their entries' dates, and the result
 * is one Arabic sentence. It is a count phrase followed by each month's numbers with that month's
 * code and year. Months come out in ascending year-then-month order because std::map keeps its
 * keys sorted.
 */
#include "entries/core/importsummary.h"

#include "store/bookcalendar.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The phrase is chosen by n: one and two have words of their own, zero to ten take the plural, and
// larger counts take another form.
QString countText(std::size_t n)
{
    if (n == 1)
        return QStringLiteral("قيد واحد");
    if (n == 2)
        return QStringLiteral("قيدين");
    if (n <= 10)
        return QStringLiteral("%1 قيود").arg(n);
    return QStringLiteral("%1 قيداً").arg(n);
}

// Ascending numbers, a run of more than three as "first الى last".
QString numbersText(std::vector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    QStringList parts;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t end = i;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1)
            ++end;
        // Example: 4,5,6,7 gives end - i = 3 and becomes "4 الى 7", while 4,5,6 stays "4 و5 و6".
        if (end - i >= 3) {
            parts << QStringLiteral("%1 الى %2").arg(numbers[i]).arg(numbers[end]);
        } else {
            for (std::size_t k = i; k <= end; ++k)
                parts << QString::number(numbers[k]);
        }
        i = end + 1;
    }
    return parts.join(QStringLiteral(" و"));
}

} // namespace

QString ImportSummary::text(const std::vector<EntryImport::Entry> &entries, const std::vector<int> &numbers)
{
    std::map<std::pair<int, int>, std::vector<int>> byMonth;   // (year, month) → numbers
    // Pairs beyond the shorter vector are dropped, and the count reports only the pairs kept.
    const std::size_t n = std::min(entries.size(), numbers.size());
    for (std::size_t i = 0; i < n; ++i)
        byMonth[{entries[i].date.year(), entries[i].date.month()}].push_back(numbers[i]);
    QStringList months;
    for (const auto &[period, list] : byMonth) {
        months << QStringLiteral("%1 من %2/%3")
                      .arg(numbersText(list))
                      .arg(BookCalendar::monthCode(period.second))
                      .arg(period.first);
    }
    return QStringLiteral("تم تسجيل %1: %2").arg(countText(n), months.join(QStringLiteral("، ")));
}
