#pragma once

#include <QString>
#include <compare>
#include <cstdint>

// Dinars with three decimals, held exactly as a count of thousandths (dirhams). What an
// operator types, and what one ledger line holds, is decimal(18,3): |value| <= 999 999 999 999
// 999.999. Sums of many lines go beyond it (the server sums them, and keeps account totals, as
// decimal(30,3) and wider) and are held exactly as well, up to 33 whole digits.
class Amount
{
public:
    __extension__ using Thousandths = __int128;

    static constexpr std::int64_t kMaxThousandths = 999'999'999'999'999'999LL;

    constexpr Amount() = default;
    static constexpr Amount fromThousandths(Thousandths t) { Amount a; a.m_thousandths = t; return a; }
    static Amount fromDinars(std::int64_t dinars);

    // Strict parse of operator input: optional sign, digits, optional "." and at most three
    // decimals. Throws InputError with an Arabic message for anything else or out of range.
    static Amount parse(const QString &text);
    // The ledger-line normalisation: parse as a four-decimal currency value, then round to
    // three decimals half away from zero ("12.3456" -> 12.346). Throws InputError.
    static Amount parseCurrency(const QString &text);
    // Any decimal number rounded to three decimals half away from zero. Throws InputError.
    static Amount parseRounded(const QString &text);
    // Database text of a decimal column or of a sum ("12.300", "-5", "" for NULL -> 0).
    static Amount fromDatabaseText(const QByteArray &text);
    // Digits before the point, leading zeros not counted ("007.5" -> 1), so callers can
    // refuse long numbers without tripping the range check. Throws InputError if not a number.
    static qsizetype integerDigits(const QString &text);

    Thousandths thousandths() const { return m_thousandths; }
    // Whether one ledger line (a decimal(18,3) column) can hold it.
    bool fitsOneLine() const { return m_thousandths <= kMaxThousandths && m_thousandths >= -kMaxThousandths; }
    bool isZero() const { return m_thousandths == 0; }
    bool isNegative() const { return m_thousandths < 0; }
    Amount abs() const { return fromThousandths(m_thousandths < 0 ? -m_thousandths : m_thousandths); }

    // Plain decimal text for binding: "-12.345", "0.000".
    QString toDecimalText() const;

    Amount operator+(Amount o) const;   // throws InputError beyond what is held
    Amount operator-(Amount o) const;
    Amount operator-() const { return fromThousandths(-m_thousandths); }
    Amount &operator+=(Amount o) { return *this = *this + o; }
    Amount &operator-=(Amount o) { return *this = *this - o; }
    auto operator<=>(const Amount &) const = default;

private:
    Thousandths m_thousandths = 0;
};
