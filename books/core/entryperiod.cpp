/*
 * Validates a month and year, or a date, against the books' calendar, and throws InputError naming
 * the allowed year range when either falls outside it.
 */
#include "books/core/entryperiod.h"

#include "store/bookcalendar.h"
#include "store/inputerror.h"

void EntryPeriod::check(int month, int year)
{
    // Month 0 or 13 is refused before the year is looked at.
    if (month < 1 || month > 12)
        throw InputError(QStringLiteral("الشهر يجب ان يكون بين 1 و 12"));
    if (!BookCalendar::containsYear(year))
        throw InputError(QStringLiteral("السنة يجب ان تكون بين %1 و %2").arg(BookCalendar::kFirstYear).arg(BookCalendar::kLastYear));
}

void EntryPeriod::check(const QDate &date)
{
    if (!BookCalendar::contains(date))
        throw InputError(QStringLiteral("تاريخ القيد غير صحيح: السنة يجب ان تكون بين %1 و %2")
                             .arg(BookCalendar::kFirstYear)
                             .arg(BookCalendar::kLastYear));
}
