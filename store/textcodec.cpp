/*
 * Converts between QString and Windows-1256 bytes through two tables built on first use: a
 * 256-entry byte-to-UTF-16 array and a hash back. encode throws InputError at the first character
 * the hash lacks. decode maps every byte, so it never fails and yields one QChar per byte.
 */
#include "store/textcodec.h"

#include "store/inputerror.h"

#include <QHash>

#include <unicode/ucnv.h>

#include <array>

namespace {

// Both directions as lookup tables built once from ICU's windows-1256 converter:
// the code page is a bijection on its 256 bytes, so tables are exact and fast.
struct Cp1256Tables
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, unsigned char> fromUnicode;
};

const Cp1256Tables &tables()
{
    // A function-local static is initialised once, even with several threads calling at first.
    static const Cp1256Tables built = [] {
        Cp1256Tables t;
        UErrorCode status = U_ZERO_ERROR;
        UConverter *conv = ucnv_open("windows-1256", &status);
        // qFatal ends the program; nothing runs without the converter.
        if (U_FAILURE(status))
            qFatal("ICU has no windows-1256 converter: %s", u_errorName(status));
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            UChar out[4];
            status = U_ZERO_ERROR;
            const int32_t n = ucnv_toUChars(conv, out, 4, &byte, 1, &status);
            // A byte that does not give exactly one UTF-16 unit maps to U+FFFD and stays out of
            // the reverse table, so encode refuses U+FFFD itself.
            const char16_t cu = (U_SUCCESS(status) && n == 1) ? out[0] : char16_t(0xFFFD);
            t.toUnicode[b] = cu;
            // If two bytes gave the same unit, the lower byte is the one encode writes.
            if (cu != 0xFFFD && !t.fromUnicode.contains(cu))
                t.fromUnicode.insert(cu, static_cast<unsigned char>(b));
        }
        ucnv_close(conv);
        return t;
    }();
    return built;
}

} // namespace

QByteArray TextCodec::encode(const QString &text)
{
    const Cp1256Tables &t = tables();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Units below 0x80 pass through as the same byte without a lookup, since Windows-1256
        // keeps ASCII unchanged.
        if (c < 0x80) {
            out.append(static_cast<char>(c));
            continue;
        }
        const auto it = t.fromUnicode.constFind(c);
        if (it == t.fromUnicode.cend()) {
            char32_t cp = c;
            QString shown(text.at(i));
            // For a surrogate pair the message shows the whole character and its code point. The
            // hex is padded to at least four digits: 0x3A0 shows as "03A0".
            if (QChar::isHighSurrogate(c) && i + 1 < text.size()) {
                cp = QChar::surrogateToUcs4(c, text.at(i + 1).unicode());
                shown = text.mid(i, 2);
            }
            const QString hex = QString::number(static_cast<uint>(cp), 16).toUpper().rightJustified(4, QLatin1Char('0'));
            throw InputError(QStringLiteral("الحرف «%1» (U+%2) غير مقبول: لا يمكن حفظه في قاعدة البيانات").arg(shown, hex));
        }
        out.append(static_cast<char>(*it));
    }
    return out;
}

QString TextCodec::decode(const char *data, qsizetype length)
{
    const Cp1256Tables &t = tables();
    // Uninitialised storage of exactly `length` units, each one written by the loop below.
    QString out(length, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < length; ++i)
        dst[i] = QChar(t.toUnicode[static_cast<unsigned char>(data[i])]);
    return out;
}

QString TextCodec::decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}
