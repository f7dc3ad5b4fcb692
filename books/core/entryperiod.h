#pragma once

#include <QDate>
#include <QString>

// The month and year an entry is filed under, as the ledger tables write them, and the
// range of years the entry screens accept.
class EntryPeriod
{
public:
    static constexpr int kFirstYear = 2000;
    static constexpr int kLastYear = 2099;

    // "03"; `details`, `analysis` and `balancesheet` hold the month with its zero.
    static QString monthText(int month);
    static QString monthText(const QDate &date) { return monthText(date.month()); }
    static QString yearText(int year) { return QString::number(year); }
    static QString yearText(const QDate &date) { return yearText(date.year()); }

    // InputError unless the month is 1 to 12 and the year within the range.
    static void check(int month, int year);
    static void check(const QDate &date);
    // The year brought into the range, for spinners that start from the working year.
    static int clampYear(int year);
};
