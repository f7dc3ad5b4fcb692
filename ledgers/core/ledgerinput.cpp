/*
 * Validates what the operator typed for the ledger listings. On the first failed check it throws
 * InputError carrying the message to show; otherwise it returns normally.
 */
#include "ledgers/core/ledgerinput.h"

#include "store/bookcalendar.h"
#include "store/inputerror.h"

QString LedgerInput::account(const QString &text, bool mayBeEmpty)
{
    const QString account = text.trimmed();
    if (account.isEmpty()) {
        if (!mayBeEmpty)
            throw InputError(QStringLiteral("ادخل رقم الحساب"));
        return account;
    }
    // Only ASCII 0 to 9 pass, so other digit scripts are refused. This check runs before the
    // length check, so a long text containing a letter gets the digits message.
    for (const QChar c : account) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw InputError(QStringLiteral("رقم الحساب «%1» يجب ان يتكون من ارقام فقط").arg(account));
    }
    if (account.size() > kMaxAccountDigits)
        throw InputError(QStringLiteral("رقم الحساب اطول من %1 رقماً").arg(kMaxAccountDigits));
    return account;
}

void LedgerInput::date(const QDate &date)
{
    if (!date.isValid())
        throw InputError(QStringLiteral("التاريخ غير صحيح"));
}

void LedgerInput::dateRange(const QDate &from, const QDate &to)
{
    if (!from.isValid())
        throw InputError(QStringLiteral("تاريخ البداية غير صحيح"));
    if (!to.isValid())
        throw InputError(QStringLiteral("تاريخ النهاية غير صحيح"));
    // Equal dates pass, so a one-day range is valid.
    if (from > to)
        throw InputError(QStringLiteral("تاريخ البداية بعد تاريخ النهاية"));
}

void LedgerInput::year(int year)
{
    // The allowed years come from BookCalendar's first and last year, which the message also
    // shows.
    if (!BookCalendar::containsYear(year))
        throw InputError(QStringLiteral("السنة يجب ان تكون من %1 الى %2").arg(BookCalendar::kFirstYear).arg(BookCalendar::kLastYear));
}

void LedgerInput::month(int month)
{
    if (month < 1 || month > 12)
        throw InputError(QStringLiteral("الشهر يجب ان يكون من 1 الى 12"));
}

QString LedgerInput::unknownAccountMessage(const QString &account)
{
    return QStringLiteral("الحساب «%1» غير موجود في الدليل").arg(account);
}
