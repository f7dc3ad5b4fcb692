#include "store/amount.h"

#include "store/inputerror.h"

#include <QByteArray>
#include <QtNumeric>

#include <optional>

namespace {

constexpr std::int64_t kMaxWholeDinars = Amount::kMaxThousandths / 1000;
constexpr qsizetype kMaxWholeDigits = 15;

enum class Rounding { None, ViaFourDecimals, ToThree };

// The pieces of a decimal text; leading zeros are already gone from the whole part so its
// length tells the magnitude.
struct DecimalText
{
    bool negative = false;
    QStringView whole;
    QStringView fraction;
};

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allAsciiDigits(QStringView s)
{
    for (QChar c : s) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

std::optional<DecimalText> splitDecimal(QStringView text)
{
    DecimalText parts;
    text = text.trimmed();
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        parts.negative = text.front() == u'-';
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(u'.');
    QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    // A second point lands in the fraction and fails the digit test there.
    if ((whole.isEmpty() && fraction.isEmpty()) || !allAsciiDigits(whole) || !allAsciiDigits(fraction))
        return std::nullopt;
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.mid(1);
    parts.whole = whole;
    parts.fraction = fraction;
    return parts;
}

int digitAt(QStringView digits, qsizetype index)
{
    return index < digits.size() ? digits[index].unicode() - u'0' : 0;
}

QString malformedMessage(const QString &text)
{
    return QStringLiteral("المبلغ غير صحيح: «%1»").arg(text);
}

QString outOfRangeMessage()
{
    return QStringLiteral("المبلغ خارج الحدود المسموح بها");
}

DecimalText splitOrThrow(const QString &text)
{
    const std::optional<DecimalText> parts = splitDecimal(text);
    if (!parts)
        throw InputError(malformedMessage(text));
    return *parts;
}

Amount build(const QString &text, Rounding rounding)
{
    const DecimalText parts = splitOrThrow(text);
    const QStringView f = parts.fraction;
    if (rounding == Rounding::None && f.size() > 3)
        throw InputError(QStringLiteral("لا يقبل المبلغ اكثر من ثلاث خانات عشرية"));
    if (parts.whole.size() > kMaxWholeDigits)
        throw InputError(outOfRangeMessage());

    std::int64_t whole = 0;
    for (QChar c : parts.whole)
        whole = whole * 10 + (c.unicode() - u'0');
    std::int64_t thousandths = digitAt(f, 0) * 100 + digitAt(f, 1) * 10 + digitAt(f, 2);
    switch (rounding) {
    case Rounding::None:
        break;
    case Rounding::ToThree:
        if (digitAt(f, 3) >= 5)
            ++thousandths;
        break;
    case Rounding::ViaFourDecimals: {
        // Two roundings on purpose: the value is first held as a four-decimal currency,
        // so ".34549" becomes ".3455" and only then ".346".
        int fourth = digitAt(f, 3);
        if (digitAt(f, 4) >= 5)
            ++fourth;
        if (fourth >= 5)
            ++thousandths;
        break;
    }
    }
    // At most 15 whole digits, so this stays far inside int64.
    const std::int64_t total = whole * 1000 + thousandths;
    if (total > Amount::kMaxThousandths)
        throw InputError(outOfRangeMessage());
    return Amount::fromThousandths(parts.negative ? -total : total);
}

Amount checkedResult(std::int64_t value, bool overflowed)
{
    if (overflowed || value > Amount::kMaxThousandths || value < -Amount::kMaxThousandths)
        throw InputError(QStringLiteral("ناتج العملية الحسابية خارج الحدود المسموح بها"));
    return Amount::fromThousandths(value);
}

} // namespace

Amount Amount::fromDinars(std::int64_t dinars)
{
    if (dinars > kMaxWholeDinars || dinars < -kMaxWholeDinars)
        throw InputError(outOfRangeMessage());
    return fromThousandths(dinars * 1000);
}

Amount Amount::parse(const QString &text)
{
    return build(text, Rounding::None);
}

Amount Amount::parseCurrency(const QString &text)
{
    return build(text, Rounding::ViaFourDecimals);
}

Amount Amount::parseRounded(const QString &text)
{
    return build(text, Rounding::ToThree);
}

Amount Amount::fromDatabaseText(const QByteArray &text)
{
    if (text.isEmpty())
        return {};
    // Computed columns (averages, divisions) come back with more decimals than a stored one.
    return build(QString::fromLatin1(text), Rounding::ToThree);
}

qsizetype Amount::integerDigits(const QString &text)
{
    return splitOrThrow(text).whole.size();
}

QString Amount::toDecimalText() const
{
    // Unsigned so that even a corrupt fromThousandths(INT64_MIN) prints instead of overflowing.
    const std::uint64_t magnitude = m_thousandths < 0 ? 0 - std::uint64_t(m_thousandths)
                                                      : std::uint64_t(m_thousandths);
    QString text = QString::number(magnitude / 1000) + u'.'
                   + QString::number(magnitude % 1000).rightJustified(3, u'0');
    if (m_thousandths < 0)
        text.prepend(u'-');
    return text;
}

Amount Amount::operator+(Amount o) const
{
    std::int64_t sum = 0;
    const bool overflowed = qAddOverflow(m_thousandths, o.m_thousandths, &sum);
    return checkedResult(sum, overflowed);
}

Amount Amount::operator-(Amount o) const
{
    std::int64_t difference = 0;
    const bool overflowed = qSubOverflow(m_thousandths, o.m_thousandths, &difference);
    return checkedResult(difference, overflowed);
}
