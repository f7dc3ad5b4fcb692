/*
 * Turns what the operator typed into checked values, or into an AssetRefusal that carries the
 * field to focus, so the asset screens only have to catch one exception type. Parse and width
 * failures (InputError) and a duplicate-key DbError are translated here, and every other DbError
 * passes through unchanged. The amount arithmetic works in thousandths through an __int128
 * intermediate, so the product of two amounts cannot overflow before it is divided and rounded in
 * ratio.
 */
#include "assets/core/assetvalues.h"

#include "store/dberror.h"
#include "store/fieldtext.h"
#include "store/query.h"

#include <QRegularExpression>

namespace AssetValues {

Amount nonNegative(const QString &text, AssetRefusal::Field field, const QString &emptyMessage,
                   const QString &what)
{
    // Text of spaces alone counts as empty, so it gets emptyMessage rather than the parse message.
    if (text.trimmed().isEmpty())
        throw AssetRefusal(field, emptyMessage);
    Amount value;
    try {
        value = Amount::parse(text);
    } catch (const InputError &) {
        throw AssetRefusal(field, QStringLiteral("%1 يجب ان يكون رقماً باقل من اربع خانات عشرية: «%2»").arg(what, text));
    }
    // Zero is accepted; only a value below zero is refused.
    if (value.isNegative())
        throw AssetRefusal(field, QStringLiteral("%1 لا يقبل قيمة سالبة: «%2»").arg(what, text));
    return value;
}

QString account(const QString &text, AssetRefusal::Field field, const QString &emptyMessage)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,25}$"));
    // The trimmed text is what is matched and returned, so surrounding spaces never reach the
    // column, while the refusal quotes the text as typed.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw AssetRefusal(field, emptyMessage);
    if (!digits.match(trimmed).hasMatch())
        throw AssetRefusal(field, QStringLiteral("رقم الحساب يتكون من ارقام فقط (25 رقماً على الاكثر): «%1»").arg(text));
    return trimmed;
}

QDate date(const QDate &value, AssetRefusal::Field field, const QString &what)
{
    if (!value.isValid())
        throw AssetRefusal(field, QStringLiteral("%1 ليس تاريخاً صحيحاً").arg(what));
    return value;
}

QString fitting(const QString &text, int width, AssetRefusal::Field field, const QString &what)
{
    try {
        FieldText::check(text, what, width);
    } catch (const InputError &e) {
        throw AssetRefusal(field, e.message());
    }
    return text;
}

void execUnique(Query &query, AssetRefusal::Field field, const QString &duplicateMessage)
{
    try {
        query.exec();
    } catch (const DbError &e) {
        // Only a duplicate key becomes a refusal; the bare rethrow keeps any other server error
        // with its own type.
        if (e.code() == DbError::kDuplicateKey)
            throw AssetRefusal(field, duplicateMessage);
        throw;
    }
}

Amount ratio(__int128 numerator, __int128 denominator)
{
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    __int128 q = magnitude / denominator;
    // Half away from zero: 2500 over 1000 leaves 500, and 500 × 2 ≥ 1000 gives 3; −2500 rounds on
    // its magnitude to 3 and gets its sign back as −3.
    if ((magnitude % denominator) * 2 >= denominator)
        ++q;
    // The cap is tested on the rounded magnitude before the sign is restored, so it bounds
    // negative results too.
    if (q > Amount::kMaxThousandths)
        throw InputError(QStringLiteral("القيمة تتجاوز الحد الاقصى للمبالغ"));
    return Amount::fromThousandths(static_cast<std::int64_t>(negative ? -q : q));
}

Amount product(const Amount &a, const Amount &b)
{
    // 2.500 × 1.234 is 2500 × 1234 = 3,085,000 millionths, which ratio divides by 1000 to give
    // 3085 thousandths, or 3.085.
    return ratio(static_cast<__int128>(a.thousandths()) * b.thousandths(), 1000);
}

} // namespace AssetValues
