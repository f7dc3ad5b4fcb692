/*
 * Holds the static helpers of BookCalendar that keep the year in range, write the month as
 * two-digit text and look up the Arabic month names.
 */
#include "store/bookcalendar.h"

#include <algorithm>

int BookCalendar::clampYear(int year)
{
    return std::clamp(year, kFirstYear, kLastYear);
}

QString BookCalendar::monthCode(int month)
{
    // Pads to width 2 without cutting: 3 gives "03", 12 gives "12".
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

const QStringList &BookCalendar::monthNames()
{
    // The list is built once, on the first call, as a function-local static.
    static const QStringList names = {
        QStringLiteral("يناير"), QStringLiteral("فبراير"), QStringLiteral("مارس"), QStringLiteral("ابريل"),
        QStringLiteral("مايو"), QStringLiteral("يونيو"), QStringLiteral("يوليو"), QStringLiteral("اغسطس"),
        QStringLiteral("سبتمبر"), QStringLiteral("اكتوبر"), QStringLiteral("نوفمبر"), QStringLiteral("ديسمبر")};
    return names;
}

QString BookCalendar::monthName(int month)
{
    return month >= 1 && month <= 12 ? monthNames().at(month - 1) : QString();
}

QString BookCalendar::movementMonthName(int month)
{
    // Only November differs; other months go through monthName, so out-of-range numbers still give
    // empty text.
    return month == 11 ? QStringLiteral("نوفمير") : monthName(month);
}
