/*
 * Turns text into upper-case hex and back with a running 16-bit key. Each UTF-8 byte is XORed with
 * the key's high byte, and the key then advances from the scrambled byte through nextKey; both
 * directions feed nextKey the scrambled byte, so the same starting key reproduces the same
 * sequence of keys.
 */
#include "access/core/scramble.h"

#include "store/inputerror.h"

namespace {

quint16 nextKey(quint16 k, unsigned char c)
{
    return static_cast<quint16>(((static_cast<quint32>(k) + c) * 74588u + 90191u) % 65536u);
}

int hexValue(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

} // namespace

QString Scramble_Text(const QString &text, quint16 key)
{
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size() * 2);
    quint16 k = key;
    for (const char b : bytes) {
        // Example with key 0: byte 0x41 XOR 0 gives "41"; the key becomes (65 × 74588 + 90191) mod
        // 65536 = 23211, so the next byte is XORed with 90.
        const auto c = static_cast<unsigned char>(static_cast<unsigned char>(b) ^ (k >> 8));
        out.append(QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper());
        k = nextKey(k, c);
    }
    return out;
}

QString Unscramble_Text(const QString &hex, quint16 key)
{
    // hexValue accepts only upper-case letters, so lower-case input is raised first.
    const QString upper = hex.toUpper();
    QByteArray out;
    quint16 k = key;
    for (qsizetype i = 0; i + 1 < upper.size(); i += 2) {
        const int hi = hexValue(upper.at(i));
        const int lo = hexValue(upper.at(i + 1));
        const uint c = static_cast<uint>(hi * 16 + lo);
        if (hi < 0 || lo < 0)
            throw InputError(QStringLiteral("النص المشفر غير صالح: «%1» ليس رقماً سداسياً عشرياً").arg(upper.mid(i, 2)));
        out.append(static_cast<char>(c ^ (k >> 8)));
        k = nextKey(k, static_cast<unsigned char>(c));
    }
    return QString::fromUtf8(out);
}
