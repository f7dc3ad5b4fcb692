/*
 * These are decisions of the journal screen with no database access of their own; only
 * voucherLines reads a buffer, through EntryRegistration.
 */
#include "entries/core/journalrules.h"

#include "books/core/entryrefusal.h"
#include "store/inputerror.h"

bool JournalRules::proposesNumber(bool newEntry, const QDate &date, const QDate &proposedFor)
{
    return newEntry && date != proposedFor;
}

QString JournalRules::loadKey(const QString &entityNo, const QDate &date)
{
    // Example: " 12 " dated 2023-04-15 gives "12|202304", so two dates in one month name the same
    // entry to load.
    return entityNo.trimmed() + QLatin1Char('|') + date.toString(QStringLiteral("yyyyMM"));
}

bool JournalRules::reloads(bool modifying, bool numberEdited, const QString &key, const QString &lastKey)
{
    return modifying && numberEdited && key != lastKey;
}

bool JournalRules::keepsDocument(bool debit, bool newEntry, bool balanced)
{
    return debit && newEntry && balanced;
}

void JournalRules::checkTypedNumber(const QString &typed, const std::optional<EntryRegistration::LoadedEntry> &loaded)
{
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    // This is refused too when the typed text is not a whole number. Both sides are compared as
    // integers, so "007" matches a loaded "7".
    if (!loaded || !ok || number != loaded->entityNo.toInt())
        throw EntryRefusal(EntryRefusal::Field::Number, QStringLiteral("يجب تحديد القيد"));
}

ResultSet JournalRules::voucherLines(EntryRegistration &registration, bool newEntry, const QString &entityNo)
{
    if (entityNo.trimmed().isEmpty())
        throw InputError(QStringLiteral("يجب تحديد رقم القيد"));
    ResultSet lines = registration.lines(newEntry ? EntryRegistration::Buffer::New : EntryRegistration::Buffer::Loaded);
    // A loaded entry with no lines is not refused here; both its totals are zero, so it passes the
    // balance check.
    if (newEntry && lines.rowCount() == 0)
        throw InputError(QStringLiteral("لم يتم تسجيل اي بيانات بالقيد"));
    const EntryTotals totals = EntryRegistration::totalsOf(lines);
    if (totals.debit != totals.credit)
        throw InputError(QStringLiteral("لا يمكن طباعة قيد غير متساوي الطرفين"));
    return lines;
}
