#include "statements/core/statementperiod.h"

#include "books/core/entryperiod.h"
#include "store/inputerror.h"

void StatementPeriod::checkYear(int year)
{
    if (year < EntryPeriod::kFirstYear || year > EntryPeriod::kLastYear)
        throw InputError(QStringLiteral("السنة يجب ان تكون بين 2000 و 2099"));
}

void StatementPeriod::checkDate(const QDate &date)
{
    if (!date.isValid() || date.year() < EntryPeriod::kFirstYear || date.year() > EntryPeriod::kLastYear)
        throw InputError(QStringLiteral("التاريخ غير صحيح: السنة يجب ان تكون بين 2000 و 2099"));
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
    return first.addDays(first.daysInMonth() - 1);
}

QString StatementPeriod::monthName(int month)
{
    static const char *const names[] = {"يناير", "فبراير", "مارس",   "ابريل",  "مايو",   "يونيو",
                                        "يوليو", "اغسطس",  "سبتمبر", "اكتوبر", "نوفمبر", "ديسمبر"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}
