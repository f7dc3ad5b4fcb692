#include "entries/core/entryfields.h"

#include "store/inputerror.h"
#include "store/textcodec.h"

void EntryFields::checkText(const QString &text, const QString &field, int maxLength)
{
    if (text.size() > maxLength)
        throw InputError(QStringLiteral("%1 اطول من %2 حرفاً").arg(field).arg(maxLength));
    try {
        TextCodec::encode(text);
    } catch (const InputError &e) {
        throw InputError(QStringLiteral("%1: %2").arg(field, e.message()));
    }
}

void EntryFields::checkLine(const QString &description, const QString &statement, const QString &document,
                            const QString &account)
{
    checkText(description, QStringLiteral("شرح القيد"), kDescription);
    checkText(statement, QStringLiteral("البيان"), kStatement);
    checkText(document, QStringLiteral("رقم المستند"), kDocument);
    checkText(account, QStringLiteral("رقم الحساب"), kAccount);
}
