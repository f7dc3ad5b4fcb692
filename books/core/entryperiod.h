#pragma once

#include <QDate>

// Whether an entry may be filed under a month and year: a month of a year of the books.
class EntryPeriod
{
public:
    // InputError unless the month is 1 to 12 and the year one of the books' years.
    static void check(int month, int year);
    static void check(const QDate &date);
};
