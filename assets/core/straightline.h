#pragma once

#include "store/amount.h"

#include <QDate>

// One asset's depreciation at a calculation date.
struct DepreciationFigures
{
    Amount current;       // this calendar year up to the calculation date
    Amount previous;      // the years before
    Amount accumulated;   // previous + current
    Amount bookValue;     // value − accumulated
};

// Straight-line depreciation by the day: value × rate / 100 / 365 a day in every year, leap
// years too, counting both the purchase day and the calculation day. The amounts are worked
// out exactly, capped at the value, and only then rounded to dirhams; the accumulated amount
// and the book value come from the rounded figures, so each row adds up.
class StraightLine
{
public:
    // rate in percent a year; purchase on or before the calculation date.
    static DepreciationFigures figures(const Amount &value, const Amount &rate, const QDate &purchase, const QDate &calculation);
};
