/*
 * Checks a statement period's year and month against the books' calendar, throwing InputError with
 * a message naming the allowed years, and turns a period into its first and last calendar days.
 * Month 0 stands for the whole year, so its span runs from 1 January to 31 December.
 */
#include "statements/core/statementperiod.h"

#include "store/bookcalendar.h"
#include "store/inputerror.h"

void StatementPeriod::checkYear(int year)
{
    if (!BookCalendar::containsYear(year))
        throw InputError(QStringLiteral("السنة يجب ان تكون بين %1 و %2").arg(BookCalendar::kFirstYear).arg(BookCalendar::kLastYear));
}

void StatementPeriod::checkDate(const QDate &date)
{
    if (!BookCalendar::contains(date))
        throw InputError(QStringLiteral("التاريخ غير صحيح: السنة يجب ان تكون بين %1 و %2")
                             .arg(BookCalendar::kFirstYear)
                             .arg(BookCalendar::kLastYear));
}

void StatementPeriod::check() const
{
    checkYear(year);
    if (month < 0 || month > 12)
        throw InputError(QStringLiteral("الشهر يجب ان يكون بين 1 و 12"));
}

QDate StatementPeriod::firstDay() const
{
    return QDate(year, month == 0 ? 1 : month, 1);
}

QDate StatementPeriod::lastDay() const
{
    if (month == 0)
        return QDate(year, 12, 31);
    const QDate first(year, month, 1);
    // For example, month 2 of 2024 starts on 1 February. That month has 29 days, so adding 28 days
    // gives 29 February.
    return first.addDays(first.daysInMonth() - 1);
}
