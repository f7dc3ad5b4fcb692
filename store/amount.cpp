#include "store/amount.h"

#include "store/inputerror.h"

#include <QByteArray>
#include <QtNumeric>

#include <optional>

namespace {

using Thousandths = Amount::Thousandths;

constexpr std::int64_t kMaxWholeDinars = Amount::kMaxThousandths / 1000;
constexpr qsizetype kMaxWholeDigits = 15;
// A sum read from the server: far beyond any books, far inside what is held.
constexpr qsizetype kMaxHeldWholeDigits = 33;

constexpr Thousandths heldLimit()
{
    Thousandths limit = 1;
    for (int i = 0; i < kMaxHeldWholeDigits + 3; ++i)
        limit *= 10;
    return limit - 1;
}
constexpr Thousandths kMaxHeld = heldLimit();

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

enum class Range { OneLine, Held };

Amount build(const QString &text, Rounding rounding, Range range = Range::OneLine)
{
    const DecimalText parts = splitOrThrow(text);
    const QStringView f = parts.fraction;
    if (rounding == Rounding::None && f.size() > 3)
        throw InputError(QStringLiteral("لا يقبل المبلغ اكثر من ثلاث خانات عشرية"));
    if (parts.whole.size() > (range == Range::OneLine ? kMaxWholeDigits : kMaxHeldWholeDigits))
        throw InputError(outOfRangeMessage());

    Thousandths whole = 0;
    for (QChar c : parts.whole)
        whole = whole * 10 + (c.unicode() - u'0');
    Thousandths thousandths = digitAt(f, 0) * 100 + digitAt(f, 1) * 10 + digitAt(f, 2);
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
    // The whole digits are counted, so this stays far inside what is held.
    const Thousandths total = whole * 1000 + thousandths;
    if (total > (range == Range::OneLine ? Thousandths(Amount::kMaxThousandths) : kMaxHeld))
        throw InputError(outOfRangeMessage());
    return Amount::fromThousandths(parts.negative ? -total : total);
}

Amount checkedResult(Thousandths value, bool overflowed)
{
    if (overflowed || value > kMaxHeld || value < -kMaxHeld)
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
    // Computed columns (averages, divisions) come back with more decimals than a stored one,
    // and sums with more whole digits.
    return build(QString::fromLatin1(text), Rounding::ToThree, Range::Held);
}

qsizetype Amount::integerDigits(const QString &text)
{
    return splitOrThrow(text).whole.size();
}

QString Amount::toDecimalText() const
{
    // Unsigned so that even the most negative value prints instead of overflowing.
    __extension__ using Magnitude = unsigned __int128;
    Magnitude magnitude = m_thousandths < 0 ? Magnitude(0) - Magnitude(m_thousandths) : Magnitude(m_thousandths);
    const int dirhams = int(magnitude % 1000);
    magnitude /= 1000;
    QString whole;
    do {
        whole.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    QString text = whole + u'.' + QString::number(dirhams).rightJustified(3, u'0');
    if (m_thousandths < 0)
        text.prepend(u'-');
    return text;
}

Amount Amount::operator+(Amount o) const
{
    Thousandths sum = 0;
    const bool overflowed = __builtin_add_overflow(m_thousandths, o.m_thousandths, &sum);
    return checkedResult(sum, overflowed);
}

Amount Amount::operator-(Amount o) const
{
    Thousandths difference = 0;
    const bool overflowed = __builtin_sub_overflow(m_thousandths, o.m_thousandths, &difference);
    return checkedResult(difference, overflowed);
}
