#include "books/core/entryperiod.h"

#include "store/inputerror.h"

#include <algorithm>

QString EntryPeriod::monthText(int month)
{
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

void EntryPeriod::check(int month, int year)
{
    if (month < 1 || month > 12)
        throw InputError(QStringLiteral("الشهر يجب ان يكون بين 1 و 12"));
    if (year < kFirstYear || year > kLastYear)
        throw InputError(QStringLiteral("السنة يجب ان تكون بين 2000 و 2099"));
}

void EntryPeriod::check(const QDate &date)
{
    if (!date.isValid() || date.year() < kFirstYear || date.year() > kLastYear)
        throw InputError(QStringLiteral("تاريخ القيد غير صحيح: السنة يجب ان تكون بين 2000 و 2099"));
}

int EntryPeriod::clampYear(int year)
{
    return std::clamp(year, kFirstYear, kLastYear);
}
