#pragma once

#include <QDate>

// The year and month a statement covers, checked, and the day its closing lines are dated:
// the last day of that period, so a result lands in the period it closes.
struct StatementPeriod
{
    int year = 0;
    int month = 0;   // 1 … 12; 0 for a whole year

    // InputError unless the year is one of the books' and the month 0 … 12.
    static void checkYear(int year);
    static void checkDate(const QDate &date);
    void check() const;

    QDate firstDay() const;
    QDate lastDay() const;

    bool operator==(const StatementPeriod &) const = default;
};
