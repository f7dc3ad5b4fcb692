/*
 * Checks the Amount value type end to end: the three text parsers, the reader for database column
 * text, the line between one line's range and larger sums, arithmetic that refuses instead of
 * overflowing, and the pattern formatter, fixed text and dinar/dirham split from amountformat.h.
 * Parser expectations are held as an Outcome, either a thousandths count or a refusal kind, and
 * expectOutcome turns each one into a single check whose refusal text is compared with
 * refusalMessage. The parse and format tables run as parameterised suites, so each row reports on
 * its own; the other tests loop over local case arrays under SCOPED_TRACE.
 */
#include "store/amount.h"
#include "store/amountformat.h"
#include "store/inputerror.h"
#include "tests/support/sametext.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <variant>

namespace {

// Largest thousandths count one line holds; DecimalText below prints it as 999999999999999.999, so
// kMax is 999999999999999999.
constexpr std::int64_t kMax = Amount::kMaxThousandths;

enum class Refused { Malformed, TooManyDecimals, OutOfRange };
using Outcome = std::variant<std::int64_t, Refused>;

// Builds the exact message a refusal must carry; only the malformed message quotes the offending
// text, so the other two read the same for every input.
QString refusalMessage(Refused why, const QString &text)
{
    switch (why) {
    case Refused::Malformed:
        return QStringLiteral("المبلغ غير صحيح: «%1»").arg(text);
    case Refused::TooManyDecimals:
        return QStringLiteral("لا يقبل المبلغ اكثر من ثلاث خانات عشرية");
    case Refused::OutOfRange:
        return QStringLiteral("المبلغ خارج الحدود المسموح بها");
    }
    // Reached only with a value outside the three enumerators; the empty text then fails the
    // comparison.
    return {};
}

// Runs one parser on text and checks it against the expected Outcome: a count must come back with
// no InputError, and a refusal must throw InputError whose message equals refusalMessage for that
// kind and text. Parse is any callable from QString to Amount, so pointers to the static parsers
// and lambdas both fit.
template<typename Parse>
void expectOutcome(Parse parse, const QString &text, const Outcome &expected)
{
    if (const auto *thousandths = std::get_if<std::int64_t>(&expected)) {
        try {
            EXPECT_EQ(parse(text).thousandths(), *thousandths);
        } catch (const InputError &e) {
            ADD_FAILURE() << "refused: " << e.message().toStdString();
        }
        // Returns here so an expected count never reaches the refusal branch below.
        return;
    }
    try {
        const Amount got = parse(text);
        // A text accepted where a refusal was due is reported with the value it became.
        ADD_FAILURE() << "accepted as " << got.toDecimalText().toStdString();
    } catch (const InputError &e) {
        EXPECT_PRED_FORMAT2(Same_Text, e.message(), refusalMessage(std::get<Refused>(expected), text));
    }
}

// Each text goes through all three parsers; they differ only in what they do with decimals
// beyond the third.
struct ParseCase
{
    const char *text;
    // Expected result of Amount::parse, which refuses any fourth decimal.
    Outcome strict;
    // Expected result of Amount::parseCurrency; the rows show it rounds half away from zero one
    // decimal at a time, starting from the last digit.
    Outcome currency;
    // Expected result of Amount::parseRounded, which the rows show rounds once, on the fourth
    // decimal alone.
    Outcome rounded;
};

// Lets gtest name a failing parameter by its text instead of dumping the struct's bytes.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << "«" << c.text << "»";
}

constexpr Refused kBad = Refused::Malformed;
constexpr Refused kLong = Refused::TooManyDecimals;
constexpr Refused kRange = Refused::OutOfRange;

// For 12.34549, parseCurrency gives 12346: the 9 lifts the 4 before it to 5, which then lifts the
// third decimal. parseRounded gives 12345 because the fourth decimal is 4. By the same steps
// 0.00049 gives 1 against 0. At the top of the range, .9994 rounds down to kMax and .9995 rounds
// up past it, so it is out of range; parse refuses both for their decimals before any range check.
// Twenty nines are out of range, not malformed.
const ParseCase kParseCases[] = {
    // accepted shapes
    {"0", 0, 0, 0},
    {"12", 12000, 12000, 12000},
    {"  12.5  ", 12500, 12500, 12500},
    {"+7", 7000, 7000, 7000},
    {"-7.25", -7250, -7250, -7250},
    {"-0", 0, 0, 0},
    {"12.", 12000, 12000, 12000},
    {".5", 500, 500, 500},
    {"-.5", -500, -500, -500},
    {"0.001", 1, 1, 1},
    {"007.100", 7100, 7100, 7100},
    {"0000000000000000000001.5", 1500, 1500, 1500},
    // more than three decimals: the two rounding paths part ways when the fourth digit is 4
    {"12.3456", kLong, 12346, 12346},
    {"12.34549", kLong, 12346, 12345},
    {"12.34449", kLong, 12345, 12344},
    {"12.34445", kLong, 12345, 12344},
    {"12.3454", kLong, 12345, 12345},
    {"12.3455", kLong, 12346, 12346},
    {"-12.3455", kLong, -12346, -12346},
    {"-12.34549", kLong, -12346, -12345},
    {"0.0004", kLong, 0, 0},
    {"0.00049", kLong, 1, 0},
    {"0.0005", kLong, 1, 1},
    {"-0.0005", kLong, -1, -1},
    {"0.99999", kLong, 1000, 1000},
    {"9.9995", kLong, 10000, 10000},
    {"1.0000", kLong, 1000, 1000},
    // range of decimal(18,3)
    {"999999999999999.999", kMax, kMax, kMax},
    {"-999999999999999.999", -kMax, -kMax, -kMax},
    {"999999999999999.9994", kLong, kMax, kMax},
    {"999999999999999.9995", kLong, kRange, kRange},
    {"-999999999999999.9995", kLong, kRange, kRange},
    {"1000000000000000", kRange, kRange, kRange},
    {"-1000000000000000", kRange, kRange, kRange},
    {"99999999999999999999", kRange, kRange, kRange},
    // not numbers
    {"", kBad, kBad, kBad},
    {"   ", kBad, kBad, kBad},
    {"abc", kBad, kBad, kBad},
    {"12a", kBad, kBad, kBad},
    {"1.2.3", kBad, kBad, kBad},
    {"1,000", kBad, kBad, kBad},
    {"12,5", kBad, kBad, kBad},
    {"-", kBad, kBad, kBad},
    {"+", kBad, kBad, kBad},
    {".", kBad, kBad, kBad},
    {"-.", kBad, kBad, kBad},
    {"--5", kBad, kBad, kBad},
    {"+-5", kBad, kBad, kBad},
    {"- 5", kBad, kBad, kBad},
    {"1 000", kBad, kBad, kBad},
    {"5-", kBad, kBad, kBad},
    {"1e3", kBad, kBad, kBad},
    {"0x10", kBad, kBad, kBad},
    {"١٢", kBad, kBad, kBad},
};

class AmountParse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(AmountParse, StrictCurrencyAndRounded)
{
    const ParseCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    {
        // Each parser runs under its own trace, so a failure names the parser as well as the row.
        SCOPED_TRACE("parse");
        expectOutcome(&Amount::parse, text, c.strict);
    }
    {
        SCOPED_TRACE("parseCurrency");
        expectOutcome(&Amount::parseCurrency, text, c.currency);
    }
    {
        SCOPED_TRACE("parseRounded");
        expectOutcome(&Amount::parseRounded, text, c.rounded);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, AmountParse, testing::ValuesIn(kParseCases));

TEST(AmountParse, IntegerDigitsIgnoreLeadingZerosAndDecimals)
{
    const struct
    {
        const char *text;
        qsizetype digits;
    } cases[] = {
        {"0", 0},         {".5", 0},          {"-7.25", 1},
        {"007.100", 1},   {" 1234567 ", 7},   {"12345678", 8},
        {"99999999999999999999.5", 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Amount::integerDigits(QString::fromUtf8(c.text)), c.digits);
    }
    EXPECT_THROW(Amount::integerDigits(QStringLiteral("1.2.3")), InputError);
}

// fromDatabaseText reads column text as a QByteArray. Null and empty both give zero, and decimals
// past the third are not refused. Values past one line's range are held, as in the sums the server
// returns. Only the 34-digit text is out of range, and letters are malformed.
TEST(AmountDatabase, DecimalColumnText)
{
    const struct
    {
        QByteArray text;
        Outcome expected;
    } cases[] = {
        {QByteArray(), 0},
        {"", 0},
        {"12.300", 12300},
        {"-5", -5000},
        {"0.000", 0},
        {"-999999999999999.999", -kMax},
        {"3.3333333", 3333},
        // a sum of lines, beyond one line's column, as the server gives it
        {"1000000000000000.000", 1'000'000'000'000'000'000},
        {"1200000000000000.5004", 1'200'000'000'000'000'500},
        {"-9000000000000000", -9'000'000'000'000'000'000},
        {"1000000000000000000000000000000000", kRange},
        {"abc", kBad},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The lambda adapts fromDatabaseText to expectOutcome's QString input; the Latin-1 round
        // trip gives back the same bytes.
        expectOutcome([](const QString &t) { return Amount::fromDatabaseText(t.toLatin1()); },
                      QString::fromLatin1(c.text), c.expected);
    }
}

// fromDinars scales by 1000 and checks the one-line range: -999999999999999 dinars is
// -999999999999999000 thousandths, that is -kMax + 999, while 10^15 dinars of either sign throws
// InputError.
TEST(AmountValue, FromDinarsChecksRange)
{
    EXPECT_EQ(Amount::fromDinars(5).thousandths(), 5000);
    EXPECT_EQ(Amount::fromDinars(-999'999'999'999'999).thousandths(), -kMax + 999);
    EXPECT_THROW(Amount::fromDinars(1'000'000'000'000'000), InputError);
    EXPECT_THROW(Amount::fromDinars(-1'000'000'000'000'000), InputError);
}

// toDecimalText writes three decimals even for zero and puts the minus before the units, so -5
// thousandths is -0.005.
TEST(AmountValue, DecimalText)
{
    const struct
    {
        std::int64_t thousandths;
        const char *text;
    } cases[] = {
        {0, "0.000"},      {5, "0.005"},      {-5, "-0.005"},     {-12345, "-12.345"},
        {250500, "250.500"}, {kMax, "999999999999999.999"}, {-kMax, "-999999999999999.999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_PRED_FORMAT2(Same_Text, Amount::fromThousandths(c.thousandths).toDecimalText(),
                            QString::fromUtf8(c.text));
    }
}

// One line holds decimal(18,3); a sum of lines goes beyond it and is held exactly, as far as any
// books could reach (33 whole digits), and refused only past that.
TEST(AmountValue, SumsBeyondOneLineReadAndPrintExactly)
{
    // The second case has 30 whole digits, far past the 15 of one line, and its dirham part
    // carries the minus as -1.
    const struct
    {
        const char *stored;
        const char *text;
        const char *grouped;
        const char *dinars;
        const char *dirhams;
    } cases[] = {
        {"1200000000000000.250", "1200000000000000.250", "1,200,000,000,000,000.250", "1200000000000000", "250"},
        {"-123456789012345678901234567890.001", "-123456789012345678901234567890.001",
         "-123,456,789,012,345,678,901,234,567,890.001", "-123456789012345678901234567890", "-1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        const Amount a = Amount::fromDatabaseText(c.stored);
        EXPECT_PRED_FORMAT2(Same_Text, a.toDecimalText(), QString::fromLatin1(c.text));
        EXPECT_PRED_FORMAT2(Same_Text, Format_Amount(a, QStringLiteral("###,###,##0.000")), QString::fromLatin1(c.grouped));
        const DinarDirham split = Split_Dinar_Dirham(a);
        // Trimmed because Split_Dinar_Dirham right-aligns its parts (see AmountSplit).
        EXPECT_PRED_FORMAT2(Same_Text, split.dinars.trimmed(), QString::fromLatin1(c.dinars));
        EXPECT_PRED_FORMAT2(Same_Text, split.dirhams.trimmed(), QString::fromLatin1(c.dirhams));
    }
}

// Amount::Thousandths is wider than std::int64_t, as the kInt64Max row shows: twice that value is
// expected exactly instead of wrapping. The held value, 33 nines and .999, is the largest
// accepted, so one thousandth beyond it at either end, or doubling it, throws InputError.
TEST(AmountArithmetic, SumsBeyondOneLineAreHeldExactly)
{
    using T = Amount::Thousandths;
    constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
    const Amount held = Amount::fromDatabaseText("999999999999999999999999999999999.999");
    const struct
    {
        Amount left;
        char op;
        Amount right;
        std::optional<T> result;  // none: refused
    } cases[] = {
        {Amount::fromThousandths(1500), '+', Amount::fromThousandths(250), T(1750)},
        {Amount::fromThousandths(1500), '-', Amount::fromThousandths(2500), T(-1000)},
        {Amount::fromThousandths(kMax), '+', Amount::fromThousandths(-kMax), T(0)},
        {Amount::fromThousandths(kMax), '+', Amount::fromThousandths(1), T(kMax) + 1},
        {Amount::fromThousandths(kMax), '+', Amount::fromThousandths(kMax), T(kMax) * 2},
        {Amount::fromThousandths(-kMax), '-', Amount::fromThousandths(kMax), -T(kMax) * 2},
        // what would have wrapped a 64-bit count
        {Amount::fromThousandths(kInt64Max), '+', Amount::fromThousandths(kInt64Max), T(kInt64Max) * 2},
        {held, '-', held, T(0)},
        {held, '+', Amount::fromThousandths(1), std::nullopt},
        {-held, '-', Amount::fromThousandths(1), std::nullopt},
        {held, '+', held, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.left.toDecimalText().toStdString() << ' ' << c.op << ' '
                                        << c.right.toDecimalText().toStdString());
        // A lambda, so the throwing case happens inside EXPECT_THROW and the failure message can
        // run it again.
        const auto run = [&] { return c.op == '+' ? c.left + c.right : c.left - c.right; };
        if (c.result)
            EXPECT_TRUE(run().thousandths() == *c.result) << run().toDecimalText().toStdString();
        else
            EXPECT_THROW(run(), InputError);
    }
    // fitsOneLine marks the one-line bound exactly: true at ±kMax and false one thousandth beyond
    // either end.
    EXPECT_TRUE(Amount::fromThousandths(kMax).fitsOneLine());
    EXPECT_TRUE(Amount::fromThousandths(-kMax).fitsOneLine());
    EXPECT_FALSE((Amount::fromThousandths(kMax) + Amount::fromThousandths(1)).fitsOneLine());
    EXPECT_FALSE((Amount::fromThousandths(-kMax) - Amount::fromThousandths(1)).fitsOneLine());
}

TEST(AmountArithmetic, CompoundAssignmentKeepsValueWhenRefused)
{
    const Amount held = Amount::fromDatabaseText("999999999999999999999999999999999.999");
    Amount total = held;
    // A refused += must leave the left side as it was, so total still equals held and -= can then
    // bring it to zero.
    EXPECT_THROW(total += Amount::fromThousandths(1), InputError);
    EXPECT_TRUE(total == held);
    total -= held;
    EXPECT_TRUE(total.isZero());
}

struct FormatCase
{
    const char *pattern;
    std::int64_t thousandths;
    const char *expected;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.pattern << " " << Amount::fromThousandths(c.thousandths).toDecimalText().toStdString();
}

// These rows show the formatter's rules. Values round half away from zero to the pattern's
// decimals: 2500 under 00 gives 03 and -2500 gives -03. No minus appears when the result rounds to
// zero, as with -499 under 00 and -4 under 0.0#. # digits print nothing for zero, so
// ###,###,###.### gives an empty text. Grouping is by threes whatever the spacing of the commas,
// so #,0000000 gives 0,000,005. More integer digits are printed than the pattern has when the
// value needs them: 999500 under 000 is 1000.
const FormatCase kFormatCases[] = {
    {"#0.000", 0, "0.000"},
    {"#0.000", -5000, "-5.000"},
    {"#0.000", -1, "-0.001"},
    {"#0.000", 12346, "12.346"},
    {"#0.000", 1234567, "1234.567"},
    {"0.000", 0, "0.000"},
    {"0.000", 5, "0.005"},
    {"0.000", -1234500, "-1234.500"},
    {"###,###,##0.000", 0, "0.000"},
    {"###,###,##0.000", 500, "0.500"},
    {"###,###,##0.000", 123000, "123.000"},
    {"###,###,##0.000", 1000000, "1,000.000"},
    {"###,###,##0.000", 1234500, "1,234.500"},
    {"###,###,##0.000", 1234567891, "1,234,567.891"},
    {"###,###,##0.000", -1234567891, "-1,234,567.891"},
    {"###,###,##0.000", kMax, "999,999,999,999,999.999"},
    {"###,###,###.000", 0, ".000"},
    {"###,###,###.000", 500, ".500"},
    {"###,###,###.000", -500, "-.500"},
    {"###,###,###.000", 1234000, "1,234.000"},
    {"###,###,###.000", 1234567891000, "1,234,567,891.000"},
    {"###,###,###.###", 0, ""},
    {"###,###,###.###", 250, ".25"},
    {"###,###,###.###", -250, "-.25"},
    {"###,###,###.###", 1000, "1"},
    {"###,###,###.###", 1001, "1.001"},
    {"###,###,###.###", 100000, "100"},
    {"###,###,###.###", 1234500, "1,234.5"},
    {"###,###,###.###", 1234567000, "1,234,567"},
    {"00", 0, "00"},
    {"00", 3000, "03"},
    {"00", 12000, "12"},
    {"00", 2499, "02"},
    {"00", 2500, "03"},
    {"00", -2500, "-03"},
    {"00", -499, "00"},
    {"00", 99500, "100"},
    {"00", 123456, "123"},
    {"000", 0, "000"},
    {"000", 7000, "007"},
    {"000", -7000, "-007"},
    {"000", 999499, "999"},
    {"000", 999500, "1000"},
    {"000", 1234000, "1234"},
    // other shapes the same reader must handle
    {"0.0#", 1000, "1.0"},
    {"0.0#", 1500, "1.5"},
    {"0.0#", 1250, "1.25"},
    {"0.0#", 1255, "1.26"},
    {"0.0#", -1254, "-1.25"},
    {"0.0#", -4, "0.0"},
    {"#", 0, ""},
    {"#", -400, ""},
    {"#", 1500, "2"},
    {"#,##0", 1234567, "1,235"},
    {"#,0000000", 5000, "0,000,005"},
    {"0#", 5000, "05"},
    {"0.00000", 1, "0.00100"},
    {"0.000##", 1500, "1.500"},
};

class AmountFormat : public testing::TestWithParam<FormatCase>
{
};

TEST_P(AmountFormat, FollowsPattern)
{
    const FormatCase &c = GetParam();
    EXPECT_PRED_FORMAT2(Same_Text,
                        Format_Amount(Amount::fromThousandths(c.thousandths), QString::fromUtf8(c.pattern)),
                        QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Patterns, AmountFormat, testing::ValuesIn(kFormatCases));

// Patterns the reader cannot take throw std::invalid_argument, not InputError: empty, two points,
// a section separator, a currency sign and an exponent.
TEST(AmountFormatPattern, UnreadablePatternsAreRefused)
{
    for (const char *pattern : {"", "0.0.0", "0;-0", "$0.00", "0.00E+00"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(Format_Amount(Amount::fromThousandths(1), QString::fromUtf8(pattern)),
                     std::invalid_argument);
    }
}

// Amount_To_Text writes the plain value with three decimals and no grouping.
TEST(AmountText, FixedThreeDecimals)
{
    const struct
    {
        std::int64_t thousandths;
        const char *text;
    } cases[] = {
        {0, "0.000"},        {1, "0.001"},          {5000, "5.000"},
        {-5000, "-5.000"},   {250500, "250.500"},  {1234567891, "1234567.891"},
        {kMax, "999999999999999.999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_PRED_FORMAT2(Same_Text, Amount_To_Text(Amount::fromThousandths(c.thousandths)),
                            QString::fromUtf8(c.text));
    }
}

// Each part is right-aligned to at least two characters, so 5 becomes a blank and then 5. The
// minus goes on whichever part is not zero, and on both when both are, so -12345 gives -12 and
// -345.
TEST(AmountSplit, DinarsAndDirhamsRightAligned)
{
    const struct
    {
        std::int64_t thousandths;
        const char *dinars;
        const char *dirhams;
    } cases[] = {
        {12345, "12", "345"},
        {5000, " 5", " 0"},
        {500, " 0", "500"},
        {5, " 0", " 5"},
        {0, " 0", " 0"},
        {10010, "10", "10"},
        {-12345, "-12", "-345"},
        {-500, " 0", "-500"},
        {-5, " 0", "-5"},
        {-5000, "-5", " 0"},
        {kMax, "999999999999999", "999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.thousandths);
        const DinarDirham split = Split_Dinar_Dirham(Amount::fromThousandths(c.thousandths));
        EXPECT_PRED_FORMAT2(Same_Text, split.dinars, QString::fromUtf8(c.dinars));
        EXPECT_PRED_FORMAT2(Same_Text, split.dirhams, QString::fromUtf8(c.dirhams));
    }
}

} // namespace
