/*
 * Checks an entry line's free-text fields against the ledger's column lengths, and words the
 * refusal for a line without a known account.
 */
#include "entries/core/entryfields.h"

#include "store/fieldtext.h"

void EntryFields::checkText(const QString &text, const QString &field, int maxLength)
{
    FieldText::check(text, field, maxLength);
}

// Each field is checked against its own limit in this order, so the first field at fault is the
// one named.
void EntryFields::checkLine(const QString &description, const QString &statement, const QString &document,
                            const QString &account)
{
    checkText(description, QStringLiteral("شرح القيد"), kDescription);
    checkText(statement, QStringLiteral("البيان"), kStatement);
    checkText(document, QStringLiteral("رقم المستند"), kDocument);
    checkText(account, QStringLiteral("رقم الحساب"), kAccount);
}

QString EntryFields::noAccount(const QString &accNo)
{
    if (accNo.trimmed().isEmpty())
        return QStringLiteral("يجب تحديد الحساب");
    return QStringLiteral("الحساب %1 غير موجود في الدليل").arg(accNo.trimmed());
}
