#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The books' calendar: the years they may be kept for, the month as the ledger tables write
// it, the months' Arabic names, and the working month as a date. Widening the years the
// program accepts is a change to this file alone.
class BookCalendar
{
public:
    static constexpr int kFirstYear = 2000;
    static constexpr int kLastYear = 2099;

    static bool containsYear(int year) { return year >= kFirstYear && year <= kLastYear; }
    // A valid date within the years of the books.
    static bool contains(const QDate &date) { return date.isValid() && containsYear(date.year()); }
    // The year brought into the range, for fields that start from the working year.
    static int clampYear(int year);
    static QDate firstDay() { return QDate(kFirstYear, 1, 1); }
    static QDate lastDay() { return QDate(kLastYear, 12, 31); }

    // "03": `details`, `analysis`, `balancesheet` and `kepttotals` hold the month as text with its
    // zero (`entitydesc` and `thismonth` keep the month as a number).
    static QString monthCode(int month);
    static QString monthCode(const QDate &date) { return monthCode(date.month()); }
    static QString yearText(int year) { return QString::number(year); }
    static QString yearText(const QDate &date) { return yearText(date.year()); }

    // "يناير" … "ديسمبر", as every month list and heading shows them.
    static const QStringList &monthNames();
    // Empty outside 1 … 12.
    static QString monthName(int month);
    // The account movement's month totals print November as "نوفمير", the other months as above.
    static QString movementMonthName(int month);

    // The working month is held as its first day.
    static QDate monthStart(const QDate &day) { return QDate(day.year(), day.month(), 1); }
};
