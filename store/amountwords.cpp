/*
 * Spells amount text in Arabic words. Amount_In_Words refuses more than seven whole digits, rounds
 * to thousandths and splits the absolute value into dinars and dirhams. It spells each part with
 * Number_Words and joins them with fixed wording and a sign word. Number_Words chooses its wording
 * by digit count. It delegates to Three_Digit_Words, Two_Digit_Words and, for seven digits,
 * millionsWords. All of them index tables by digit value.
 */
#include "store/amountwords.h"

#include "store/amount.h"

#include <array>

namespace {

using WordTable = std::array<const char16_t *, 10>;

// Each table is indexed by digit value 0 to 9; entry 0 is empty, so a zero digit adds no word.
constexpr WordTable kUnits = {u"", u"واحد", u"اثنان", u"ثلاثة", u"اربعة",
                              u"خمسة", u"ستة", u"سبعة", u"ثمانية", u"تسعة"};
constexpr WordTable kTeens = {u"", u"احدى عشر", u"اثنى عشر", u"ثلاثة عشر", u"اربعة عشر",
                              u"خمسة عشر", u"ستة عشر", u"سبعة عشر", u"ثمانية عشر", u"تسعة عشر"};
constexpr WordTable kTens = {u"", u"عشرة", u"عشرون", u"ثلاثون", u"اربعون",
                             u"خمسون", u"ستون", u"سبعون", u"ثمانون", u"تسعون"};
constexpr WordTable kHundreds = {u"", u"مائة", u"مائتان", u"ثلاثمائة", u"اربعمائة",
                                 u"خمسمائة", u"ستمائة", u"سبعمائة", u"ثمانمائة", u"تسعمائة"};

// The seven digits allowed run up to the millions place, which millionsWords handles.
constexpr qsizetype kMaxSpelledDigits = 7;

QString word(const WordTable &table, int digit)
{
    // The digit must be 0 to 9; callers take it from text that passed isDigits.
    return QString::fromUtf16(table[digit]);
}

bool isDigits(const QString &s)
{
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    // Empty text is rejected, so every caller that checks isDigits may read index 0.
    return !s.isEmpty();
}

int digitAt(const QString &s, qsizetype index)
{
    // This subtracts the code of '0' and is valid only on checked ASCII digits.
    return s[index].unicode() - u'0';
}

// This expects exactly seven digits; Number_Words strips a leading zero first. It splits the text
// into the millions digit, digits 1 to 3 and digits 4 to 6. For example, "2005000" gives lead 2,
// thousands "005" and units "000", so the result is the dual millions phrase plus
// Three_Digit_Words("005") plus the thousand word.
QString millionsWords(const QString &digits)
{
    const int lead = digitAt(digits, 0);
    const QString thousands = digits.mid(1, 3);
    const QString units = digits.mid(4, 3);
    const bool noThousands = thousands == u"000";
    const bool noUnits = units == u"000";

    // One and two million have their own singular and dual wording; other leads take the unit word
    // and the plural.
    if (lead == 1 || lead == 2) {
        if (noThousands && noUnits)
            return lead == 1 ? QStringLiteral(" مليون ") : QStringLiteral(" مليونان ");
        const QString millions = lead == 1 ? QStringLiteral(" مليون  و ") : QStringLiteral(" مليونان  و ");
        if (noThousands)
            return millions + Three_Digit_Words(units);
        if (noUnits)
            return millions + Three_Digit_Words(thousands) + QStringLiteral(" الف ");
        return millions + Three_Digit_Words(thousands) + QStringLiteral(" الف ") + QStringLiteral(" و ")
               + Three_Digit_Words(units);
    }

    const QString millions = word(kUnits, lead) + QStringLiteral(" ملايين ");
    if (noThousands && noUnits)
        return millions;
    if (noThousands)
        return millions + QStringLiteral(" و ") + Three_Digit_Words(units);
    if (noUnits)
        return millions + QStringLiteral(" و ") + Three_Digit_Words(thousands) + QStringLiteral(" الف ");
    return millions + QStringLiteral(" و ") + Three_Digit_Words(thousands) + QStringLiteral(" الف ")
           + QStringLiteral(" و ") + Three_Digit_Words(units);
}

} // namespace

QString Two_Digit_Words(const QString &digits)
{
    // Anything that is not one or two digits gives empty text.
    if (!isDigits(digits) || digits.size() > 2)
        return {};
    if (digits.size() == 1)
        return word(kUnits, digitAt(digits, 0));
    const int first = digitAt(digits, 0);
    const int second = digitAt(digits, 1);
    // A leading zero is read as a single digit: "05" spells 5, and "00" gives empty text.
    if (first == 0)
        return word(kUnits, second);
    // "10" uses the tens word; "11" to "19" use the teens table.
    if (first == 1)
        return second == 0 ? word(kTens, 1) : word(kTeens, second);
    if (second == 0)
        return word(kTens, first);
    // The units come first, then the tens: "45" gives the word for 5, the joining word, then the
    // word for 40.
    return word(kUnits, second) + QStringLiteral(" و ") + word(kTens, first);
}

QString Three_Digit_Words(const QString &digits)
{
    // Shorter text goes to Two_Digit_Words, which also validates it.
    if (digits.size() < 3)
        return Two_Digit_Words(digits);
    if (!isDigits(digits) || digits.size() > 3)
        return {};
    const int hundreds = digitAt(digits, 0);
    const QString rest = digits.mid(1);
    if (digits == u"000")
        return {};
    // Round hundreds are checked before the leading-zero cases: "500" gives only the hundreds
    // word.
    if (rest == u"00")
        return word(kHundreds, hundreds);
    // "00x" gives a single unit word; "0xy" falls through to the two-digit spelling.
    if (digits.startsWith(u"00"))
        return word(kUnits, digitAt(digits, 2));
    if (hundreds == 0)
        return Two_Digit_Words(rest);
    return word(kHundreds, hundreds) + QStringLiteral(" و ") + Two_Digit_Words(rest);
}

QString Number_Words(const QString &digits)
{
    if (!isDigits(digits))
        return {};
    const int lead = digitAt(digits, 0);
    switch (digits.size()) {
    case 1:
    case 2:
        return Two_Digit_Words(digits);
    case 3:
        // Hundreds are spelled here from the table and Two_Digit_Words, without calling
        // Three_Digit_Words.
        if (digits.mid(1) == u"00")
            return word(kHundreds, lead);
        return word(kHundreds, lead) + QStringLiteral(" و ") + Two_Digit_Words(digits.mid(1));
    case 4: {
        const QString rest = digits.mid(1);
        const bool round = rest == u"000";
        // One and two thousand have their own forms; 3 to 9 take the unit word and the plural; a
        // zero lead spells the remaining three digits.
        switch (lead) {
        case 0:
            return Number_Words(rest);
        case 1:
            return round ? QStringLiteral(" الف ") : QStringLiteral(" الف  و ") + Three_Digit_Words(rest);
        case 2:
            return round ? QStringLiteral(" الفان ") : QStringLiteral(" الفان  و ") + Three_Digit_Words(rest);
        default: {
            const QString thousands = word(kUnits, lead) + QStringLiteral(" آلاف ");
            return round ? thousands : thousands + QStringLiteral(" و ") + Three_Digit_Words(rest);
        }
        }
    }
    case 5: {
        const QString rest = digits.mid(2);
        // Ten thousand, with any remainder, uses one fixed phrase; other five-digit numbers spell
        // their first two digits plus the thousand word.
        if (digits.startsWith(u"10")) {
            const QString tenThousand = QStringLiteral("عشرةآلاف");
            return rest == u"000" ? tenThousand : tenThousand + QStringLiteral(" و ") + Three_Digit_Words(rest);
        }
        const QString thousands = Two_Digit_Words(digits.left(2)) + QStringLiteral(" الف ");
        // Thousands and the rest are joined by a bare 'و' with no spaces.
        return rest == u"000" ? thousands : thousands + u'و' + Three_Digit_Words(rest);
    }
    case 6: {
        const QString rest = digits.mid(3);
        // The first three digits, leading zeros allowed, are spelled by Three_Digit_Words.
        const QString thousands = Three_Digit_Words(digits.left(3)) + QStringLiteral(" الف ");
        return rest == u"000" ? thousands : thousands + u'و' + Three_Digit_Words(rest);
    }
    case 7:
        // A leading zero drops the text to six digits.
        if (lead == 0)
            return Number_Words(digits.mid(1));
        return millionsWords(digits);
    // More than seven digits give empty text.
    default:
        return {};
    }
}

QString Amount_Words_Refusal()
{
    return QStringLiteral("لا يمكن تفقيط اكثر من 7 ارقام صحيحة");
}

QString Amount_In_Words(const QString &amountText)
{
    // Blank or whitespace-only text gives empty text before any parsing.
    if (amountText.trimmed().isEmpty())
        return {};
    const QString tooLong = Amount_Words_Refusal();
    // Checked before rounding so that a 20-digit number is refused, not reported out of range.
    if (Amount::integerDigits(amountText) > kMaxSpelledDigits)
        return tooLong;

    const Amount rounded = Amount::parseRounded(amountText);
    // At most seven whole digits and a carry: far inside a 64-bit count.
    const auto thousandths = std::int64_t(rounded.abs().thousandths());
    const QString dinars = QString::number(thousandths / 1000);
    // For example, "12.5" gives 12500 thousandths, so dinars are "12" and dirhams 500.
    const std::int64_t dirhams = thousandths % 1000;
    // Rounding can still carry into an eighth digit (9999999.9995).
    if (dinars.size() > kMaxSpelledDigits)
        return tooLong;

    const QString minus = rounded.isNegative() ? QStringLiteral("ناقص ") : QString();
    // With no whole part, only the dirhams are spelled.
    const bool hasDinars = dinars != u"0";
    if (hasDinars && dirhams != 0)
        return minus + Number_Words(dinars) + QStringLiteral(" دينار و ") + Number_Words(QString::number(dirhams))
               + QStringLiteral(" درهم لا غير");
    if (hasDinars)
        return minus + Number_Words(dinars) + QStringLiteral(" دينار لاغير");
    if (dirhams != 0)
        return minus + Number_Words(QString::number(dirhams)) + QStringLiteral(" درهم لا غير");
    // An amount that rounds to zero gives empty text, the same as blank input.
    return {};
}
