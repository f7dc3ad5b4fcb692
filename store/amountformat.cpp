/*
 * Formats amounts held as thousandths as text. Format_Amount reads its pattern into a Pattern,
 * then rounds the absolute value half away from zero to at most three decimals using 128-bit
 * arithmetic. It then builds the whole part, optional grouping, the trimmed fraction and the sign.
 * Amount_To_Text and Split_Dinar_Dirham pad a result shorter than two characters with a leading
 * blank.
 */
#include "store/amountformat.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

struct Pattern
{
    int minWhole = 0;     // placeholders from the first '0' to the point are always printed
    int minDecimals = 0;  // up to the last '0' after the point
    // Every placeholder after the point is counted, so ".0##" gives max 3 and min 1.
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
                // minDecimals follows the last '0', so ".0#0" gives min 3.
                if (c == u'0')
                    p.minDecimals = p.maxDecimals;
            } else {
                // Once a '0' is seen, every later whole placeholder counts, '#' included: "#0#"
                // gives minWhole 2.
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

__extension__ using Magnitude = unsigned __int128;

Magnitude powerOfTen(int exponent)
{
    Magnitude result = 1;
    while (exponent-- > 0)
        result *= 10;
    return result;
}

Magnitude magnitude(Amount::Thousandths value)
{
    // The subtraction is done in the unsigned 128-bit type, so the most negative Thousandths value
    // is never negated in its own signed type.
    return value < 0 ? Magnitude(0) - Magnitude(value) : Magnitude(value);
}

QString digitsOf(Magnitude value)
{
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

QString groupThousands(const QString &digits)
{
    QString out = digits;
    // Commas are inserted from the right: "1234567" becomes "1234,567", then "1,234,567"; three or
    // fewer digits are left alone.
    for (qsizetype i = out.size() - 3; i > 0; i -= 3)
        out.insert(i, u',');
    return out;
}

QString rightAligned(Amount::Thousandths value)
{
    const QString digits = digitsOf(magnitude(value));
    // Only one-character results are padded: 5 gives " 5", -5 gives "-5".
    return (value < 0 ? u'-' + digits : digits).rightJustified(2, u' ');
}

} // namespace

QString Format_Amount(const Amount &amount, const QString &pattern)
{
    const Pattern p = readPattern(pattern);
    const int kept = std::min(p.maxDecimals, 3);
    // For example, "#,##0.00" with 12345 thousandths gives kept 2, dropped 10, scaled 1234,
    // remainder 5, so 5*2 >= 10 rounds up to 1235, which prints as "12.35".
    const Magnitude dropped = powerOfTen(3 - kept);
    const Magnitude exact = magnitude(amount.thousandths());
    Magnitude scaled = exact / dropped;
    if ((exact % dropped) * 2 >= dropped)
        ++scaled;

    const Magnitude unit = powerOfTen(kept);
    const Magnitude whole = scaled / unit;
    QString fraction;
    if (kept > 0)
        fraction = digitsOf(scaled % unit).rightJustified(kept, u'0');
    // The value holds no digits beyond thousandths, so decimals past three are zeros.
    fraction += QString(p.maxDecimals - kept, u'0');
    // Trailing zeros are trimmed down to minDecimals and never below it.
    while (fraction.size() > p.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);

    // Delphi prints nothing for a zero whole part when every placeholder is '#'.
    QString text;
    if (whole != 0 || p.minWhole > 0)
        text = digitsOf(whole).rightJustified(p.minWhole, u'0');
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
    const Amount::Thousandths thousandths = amount.thousandths();
    // C++ division truncates and the remainder keeps the dividend's sign: -2500 gives "-2" and
    // "-500".
    return {rightAligned(thousandths / 1000), rightAligned(thousandths % 1000)};
}
