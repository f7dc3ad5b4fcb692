#pragma once

#include <QString>
#include <compare>
#include <cstdint>

// Dinars with three decimals, held exactly as a count of thousandths (dirhams).
// Range is that of decimal(18,3): |value| <= 999 999 999 999 999.999.
class Amount
{
public:
    static constexpr std::int64_t kMaxThousandths = 999'999'999'999'999'999LL;

    constexpr Amount() = default;
    static constexpr Amount fromThousandths(std::int64_t t) { Amount a; a.m_thousandths = t; return a; }
    static Amount fromDinars(std::int64_t dinars);

    // Strict parse of operator input: optional sign, digits, optional "." and at most three
    // decimals. Throws InputError with an Arabic message for anything else or out of range.
    static Amount parse(const QString &text);
    // The ledger-line normalisation: parse as a four-decimal currency value, then round to
    // three decimals half away from zero ("12.3456" -> 12.346). Throws InputError.
    static Amount parseCurrency(const QString &text);
    // Any decimal number rounded to three decimals half away from zero. Throws InputError.
    static Amount parseRounded(const QString &text);
    // Database text of a decimal column ("12.300", "-5", "" for NULL -> 0).
    static Amount fromDatabaseText(const QByteArray &text);
    // Digits before the point, leading zeros not counted ("007.5" -> 1), so callers can
    // refuse long numbers without tripping the range check. Throws InputError if not a number.
    static qsizetype integerDigits(const QString &text);

    std::int64_t thousandths() const { return m_thousandths; }
    bool isZero() const { return m_thousandths == 0; }
    bool isNegative() const { return m_thousandths < 0; }
    Amount abs() const { return fromThousandths(m_thousandths < 0 ? -m_thousandths : m_thousandths); }

    // Plain decimal text for binding: "-12.345", "0.000".
    QString toDecimalText() const;

    Amount operator+(Amount o) const;   // throws InputError on overflow of decimal(18,3)
    Amount operator-(Amount o) const;
    Amount operator-() const { return fromThousandths(-m_thousandths); }
    Amount &operator+=(Amount o) { return *this = *this + o; }
    Amount &operator-=(Amount o) { return *this = *this - o; }
    auto operator<=>(const Amount &) const = default;

private:
    std::int64_t m_thousandths = 0;
};
