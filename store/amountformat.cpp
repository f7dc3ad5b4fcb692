#include "store/amountformat.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

struct Pattern
{
    int minWhole = 0;     // placeholders from the first '0' to the point are always printed
    int minDecimals = 0;  // up to the last '0' after the point
    int maxDecimals = 0;
    bool grouped = false;
};

Pattern readPattern(const QString &pattern)
{
    if (pattern.isEmpty())
        throw std::invalid_argument("empty amount pattern");
    Pattern p;
    bool afterPoint = false;
    bool zeroSeen = false;
    for (QChar c : pattern) {
        if (c == u',') {
            p.grouped = true;
        } else if (c == u'.') {
            if (afterPoint)
                throw std::invalid_argument("amount pattern with two points: " + pattern.toStdString());
            afterPoint = true;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++p.maxDecimals;
                if (c == u'0')
                    p.minDecimals = p.maxDecimals;
            } else {
                zeroSeen = zeroSeen || c == u'0';
                if (zeroSeen)
                    ++p.minWhole;
            }
        } else {
            throw std::invalid_argument("unsupported amount pattern: " + pattern.toStdString());
        }
    }
    return p;
}

std::uint64_t powerOfTen(int exponent)
{
    std::uint64_t result = 1;
    while (exponent-- > 0)
        result *= 10;
    return result;
}

std::uint64_t magnitude(std::int64_t value)
{
    return value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
}

QString groupThousands(const QString &digits)
{
    QString out = digits;
    for (qsizetype i = out.size() - 3; i > 0; i -= 3)
        out.insert(i, u',');
    return out;
}

QString rightAligned(std::int64_t value)
{
    return QString::number(value).rightJustified(2, u' ');
}

} // namespace

QString Format_Amount(const Amount &amount, const QString &pattern)
{
    const Pattern p = readPattern(pattern);
    const int kept = std::min(p.maxDecimals, 3);
    const std::uint64_t dropped = powerOfTen(3 - kept);
    const std::uint64_t exact = magnitude(amount.thousandths());
    std::uint64_t scaled = exact / dropped;
    if ((exact % dropped) * 2 >= dropped)
        ++scaled;

    const std::uint64_t unit = powerOfTen(kept);
    const std::uint64_t whole = scaled / unit;
    QString fraction;
    if (kept > 0)
        fraction = QString::number(scaled % unit).rightJustified(kept, u'0');
    fraction += QString(p.maxDecimals - kept, u'0');
    while (fraction.size() > p.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);

    // Delphi prints nothing for a zero whole part when every placeholder is '#'.
    QString text;
    if (whole != 0 || p.minWhole > 0)
        text = QString::number(whole).rightJustified(p.minWhole, u'0');
    if (p.grouped)
        text = groupThousands(text);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    // No "-0.000": the sign follows what is shown, not what was held.
    if (amount.isNegative() && scaled != 0)
        text.prepend(u'-');
    return text;
}

QString Amount_To_Text(const Amount &amount)
{
    return amount.toDecimalText().rightJustified(2, u' ');
}

DinarDirham Split_Dinar_Dirham(const Amount &amount)
{
    const std::int64_t thousandths = amount.thousandths();
    return {rightAligned(thousandths / 1000), rightAligned(thousandths % 1000)};
}
