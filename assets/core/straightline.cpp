#include "assets/core/straightline.h"

#include "assets/core/assetvalues.h"

namespace {

// value (thousandths) × rate (thousandths of a percent) × days over this gives thousandths.
constexpr __int128 kPerDay = 1000 * 100 * 365;

} // namespace

DepreciationFigures StraightLine::figures(const Amount &value, const Amount &rate, const QDate &purchase,
                                          const QDate &calculation)
{
    const __int128 daily = static_cast<__int128>(value.thousandths()) * rate.thousandths();
    const qint64 days = purchase.daysTo(calculation) + 1;
    qint64 currentDays = days;
    qint64 previousDays = 0;
    if (purchase.year() != calculation.year()) {
        currentDays = QDate(calculation.year(), 1, 1).daysTo(calculation) + 1;
        previousDays = days - currentDays;
    }

    // Exact amounts as numerators over kPerDay thousandths.
    const __int128 whole = static_cast<__int128>(value.thousandths()) * kPerDay;
    __int128 previous = daily * previousDays;
    __int128 current = daily * currentDays;
    bool currentIsRest = false;
    if (previous >= whole)
        previous = whole;
    if (current + previous >= whole) {
        current = whole - previous;
        currentIsRest = true;
    }
    if (previous >= whole) {
        current = 0;
        currentIsRest = false;
    }

    DepreciationFigures f;
    f.previous = AssetValues::ratio(previous, kPerDay);
    // What is left of the value is taken from the rounded previous amount, so that the two never
    // add up to more than the value when both would round upwards.
    f.current = currentIsRest ? value - f.previous : AssetValues::ratio(current, kPerDay);
    f.accumulated = f.previous + f.current;
    f.bookValue = value - f.accumulated;
    return f;
}
