/*
 * Checks the Arabic spelling of numbers and amounts by comparing exact texts. Two_Digit_Words and
 * Three_Digit_Words spell fixed-width groups, Number_Words spells whole numbers of up to seven
 * digits, and Amount_In_Words spells a signed decimal amount split into dinars and dirhams. Each
 * function has its own table run as a parameterised suite. The expected texts keep every blank
 * exactly as each branch joins its words, doubled or absent, so any change to the joining shows
 * here. Number_Words returns an empty text for empty input, for input with letters and for eight
 * digits.
 */
#include "store/amountwords.h"
#include "store/inputerror.h"
#include "tests/support/sametext.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

namespace {

struct WordsCase
{
    const char *input;
    const char *expected;
};

// Names a failing row by its input text.
void PrintTo(const WordsCase &c, std::ostream *os)
{
    *os << "«" << c.input << "»";
}

// Leading zeros are ignored, and zero in any width spells as an empty text.
const WordsCase kTwoDigitCases[] = {
    {"0", ""},
    {"00", ""},
    {"5", "خمسة"},
    {"05", "خمسة"},
    {"10", "عشرة"},
    {"11", "احدى عشر"},
    {"12", "اثنى عشر"},
    {"19", "تسعة عشر"},
    {"20", "عشرون"},
    {"21", "واحد و عشرون"},
    {"90", "تسعون"},
    {"99", "تسعة و تسعون"},
};

// Inputs of one to three digits are all accepted; 000 is empty, like 0 above.
const WordsCase kThreeDigitCases[] = {
    {"7", "سبعة"},
    {"07", "سبعة"},
    {"000", ""},
    {"007", "سبعة"},
    {"010", "عشرة"},
    {"015", "خمسة عشر"},
    {"099", "تسعة و تسعون"},
    {"100", "مائة"},
    {"200", "مائتان"},
    {"900", "تسعمائة"},
    {"101", "مائة و واحد"},
    {"110", "مائة و عشرة"},
    {"111", "مائة و احدى عشر"},
    {"250", "مائتان و خمسون"},
    {"999", "تسعمائة و تسعة و تسعون"},
};

// Each digit count has its own wording; the cases sit on the zero patterns of every branch.
const WordsCase kNumberCases[] = {
    {"0", ""},
    {"7", "سبعة"},
    {"10", "عشرة"},
    {"11", "احدى عشر"},
    {"25", "خمسة و عشرون"},
    {"100", "مائة"},
    {"101", "مائة و واحد"},
    {"110", "مائة و عشرة"},
    {"200", "مائتان"},
    {"999", "تسعمائة و تسعة و تسعون"},
    {"1000", " الف "},
    {"1001", " الف  و واحد"},
    {"1010", " الف  و عشرة"},
    {"1100", " الف  و مائة"},
    {"1500", " الف  و خمسمائة"},
    {"1999", " الف  و تسعمائة و تسعة و تسعون"},
    {"2000", " الفان "},
    {"2001", " الفان  و واحد"},
    {"2500", " الفان  و خمسمائة"},
    {"3000", "ثلاثة آلاف "},
    {"3500", "ثلاثة آلاف  و خمسمائة"},
    {"9001", "تسعة آلاف  و واحد"},
    {"10000", "عشرةآلاف"},
    {"10001", "عشرةآلاف و واحد"},
    {"10500", "عشرةآلاف و خمسمائة"},
    {"11000", "احدى عشر الف "},
    {"11001", "احدى عشر الف وواحد"},
    {"20000", "عشرون الف "},
    {"25000", "خمسة و عشرون الف "},
    {"25300", "خمسة و عشرون الف وثلاثمائة"},
    {"99999", "تسعة و تسعون الف وتسعمائة و تسعة و تسعون"},
    {"100000", "مائة الف "},
    {"100001", "مائة الف وواحد"},
    {"250000", "مائتان و خمسون الف "},
    {"999999", "تسعمائة و تسعة و تسعون الف وتسعمائة و تسعة و تسعون"},
    {"1000000", " مليون "},
    {"1000001", " مليون  و واحد"},
    {"1000500", " مليون  و خمسمائة"},
    {"1001000", " مليون  و واحد الف "},
    {"1500000", " مليون  و خمسمائة الف "},
    {"1500500", " مليون  و خمسمائة الف  و خمسمائة"},
    {"2000000", " مليونان "},
    {"2000001", " مليونان  و واحد"},
    {"2025000", " مليونان  و خمسة و عشرون الف "},
    {"2500500", " مليونان  و خمسمائة الف  و خمسمائة"},
    {"3000000", "ثلاثة ملايين "},
    {"3000500", "ثلاثة ملايين  و خمسمائة"},
    {"3500000", "ثلاثة ملايين  و خمسمائة الف "},
    {"3500500", "ثلاثة ملايين  و خمسمائة الف  و خمسمائة"},
    {"9999999", "تسعة ملايين  و تسعمائة و تسعة و تسعون الف  و تسعمائة و تسعة و تسعون"},
    // outside what the wording covers
    {"", ""},
    {"12345678", ""},
    {"1a", ""},
};

// Amount_In_Words rounds to three decimals first, so 0.0004 is empty and 0.0005 is one dirham.
// 9999999.9995 rounds to eight whole digits and so returns the too-many-digits text instead of
// throwing. A minus adds a word before the rest, and an amount with no dirhams ends with a
// different closing phrase from one that has them.
const WordsCase kAmountCases[] = {
    {"", ""},
    {"0", ""},
    {"0.000", ""},
    {"0.0004", ""},
    {"-0.0004", ""},
    {"5", "خمسة دينار لاغير"},
    {"10", "عشرة دينار لاغير"},
    {"15", "خمسة عشر دينار لاغير"},
    {"25", "خمسة و عشرون دينار لاغير"},
    {"-3", "ناقص ثلاثة دينار لاغير"},
    {"1500", " الف  و خمسمائة دينار لاغير"},
    {"0001000", " الف  دينار لاغير"},
    {"10000", "عشرةآلاف دينار لاغير"},
    {"11000", "احدى عشر الف  دينار لاغير"},
    {"25000", "خمسة و عشرون الف  دينار لاغير"},
    {"0.250", "مائتان و خمسون درهم لا غير"},
    {"0.01", "عشرة درهم لا غير"},
    {"0.0005", "واحد درهم لا غير"},
    {"-0.005", "ناقص خمسة درهم لا غير"},
    {"-12.5", "ناقص اثنى عشر دينار و خمسمائة درهم لا غير"},
    {" 12.34 ", "اثنى عشر دينار و ثلاثمائة و اربعون درهم لا غير"},
    {"1000000.001", " مليون  دينار و واحد درهم لا غير"},
    {"9999999.999",
     "تسعة ملايين  و تسعمائة و تسعة و تسعون الف  و تسعمائة و تسعة و تسعون دينار و "
     "تسعمائة و تسعة و تسعون درهم لا غير"},
    {"10000000", "لا يمكن تفقيط اكثر من 7 ارقام صحيحة"},
    {"-10000000", "لا يمكن تفقيط اكثر من 7 ارقام صحيحة"},
    {"9999999.9995", "لا يمكن تفقيط اكثر من 7 ارقام صحيحة"},
    {"12345678901234567890", "لا يمكن تفقيط اكثر من 7 ارقام صحيحة"},
};

// Empty fixture; the four suites differ only in the function under test.
class TwoDigitWords : public testing::TestWithParam<WordsCase>
{
};
TEST_P(TwoDigitWords, Spelled)
{
    const QString input = QString::fromUtf8(GetParam().input);
    EXPECT_PRED_FORMAT2(Same_Text, Two_Digit_Words(input), QString::fromUtf8(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Digits, TwoDigitWords, testing::ValuesIn(kTwoDigitCases));

class ThreeDigitWords : public testing::TestWithParam<WordsCase>
{
};
TEST_P(ThreeDigitWords, Spelled)
{
    const QString input = QString::fromUtf8(GetParam().input);
    EXPECT_PRED_FORMAT2(Same_Text, Three_Digit_Words(input), QString::fromUtf8(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Digits, ThreeDigitWords, testing::ValuesIn(kThreeDigitCases));

class NumberWords : public testing::TestWithParam<WordsCase>
{
};
TEST_P(NumberWords, Spelled)
{
    const QString input = QString::fromUtf8(GetParam().input);
    EXPECT_PRED_FORMAT2(Same_Text, Number_Words(input), QString::fromUtf8(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Digits, NumberWords, testing::ValuesIn(kNumberCases));

class AmountInWords : public testing::TestWithParam<WordsCase>
{
};
TEST_P(AmountInWords, Spelled)
{
    const QString input = QString::fromUtf8(GetParam().input);
    EXPECT_PRED_FORMAT2(Same_Text, Amount_In_Words(input), QString::fromUtf8(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Amounts, AmountInWords, testing::ValuesIn(kAmountCases));

// Malformed text throws InputError, unlike numbers too long to spell, which come back as a
// message.
TEST(AmountInWordsInput, TextThatIsNotANumberIsRefused)
{
    for (const char *text : {"abc", "1,000", "1.2.3", "12 دينار", "-"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Amount_In_Words(QString::fromUtf8(text)), InputError);
    }
}

} // namespace
