/*
 * Refuses, with an InputError prefixed by the field name, a text longer than maxLength, any C0 or
 * C1 control character or DEL, or a character TextCodec cannot encode. Length counts QString
 * units.
 */
#include "store/fieldtext.h"

#include "store/inputerror.h"
#include "store/textcodec.h"

void FieldText::check(const QString &text, const QString &field, int maxLength)
{
    if (maxLength > 0 && text.size() > maxLength)
        throw InputError(QStringLiteral("%1 اطول من %2 حرفاً").arg(field).arg(maxLength));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) {
            throw InputError(QStringLiteral("%1: فيه حرف تحكم غير مقبول (U+%2)")
                                 .arg(field, QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        }
    }
    try {
        // The encoded bytes are dropped; only whether encoding fails matters.
        TextCodec::encode(text);
    } catch (const InputError &e) {
        throw InputError(QStringLiteral("%1: %2").arg(field, e.message()));
    }
}
