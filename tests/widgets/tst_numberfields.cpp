/*
 * Tests the DigitsEdit and AmountEdit line edits: what they keep of typed and pasted text, that
 * editing keys still work, how AmountEdit reads its text as thousandths, and that both stay left
 * to right in a right-to-left parent. makeField lets one case table drive either kind through the
 * shared QLineEdit interface. Each case builds a fresh field, so no earlier text is carried over.
 */
#include "app/widgets/amountedit.h"
#include "app/widgets/digitsedit.h"
#include "store/amountformat.h"
#include "store/inputerror.h"
#include "tests/support/guiapplication.h"
#include "tests/support/qtprinters.h"
#include "tests/support/screentesting.h"
#include "tests/widgets/widgettesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <ostream>

namespace {

enum class NumberField { Digits, Amount };

std::unique_ptr<QLineEdit> makeField(NumberField kind)
{
    if (kind == NumberField::Digits)
        return std::make_unique<DigitsEdit>();
    return std::make_unique<AmountEdit>();
}

struct TypingCase
{
    NumberField field;
    const char *typed;
    const char *expected;
};

TEST(NumberFields, TypedCharactersAreFiltered)
{
    Gui_Application();
    // DigitsEdit keeps only digits and turns Arabic-Indic ones into ASCII. AmountEdit also keeps
    // one point and at most three decimals, and drops grouping commas, signs and letters. In
    // "1.2.3" the second point is dropped but the 3 is kept, giving "1.23".
    const TypingCase cases[] = {
        {NumberField::Digits, "1101", "1101"},
        {NumberField::Digits, "12a3", "123"},
        {NumberField::Digits, "1.5", "15"},
        {NumberField::Digits, "-7 ", "7"},
        {NumberField::Digits, "١٢٣", "123"},        // Arabic-Indic digits from an Arabic layout
        {NumberField::Amount, "12.345", "12.345"},
        {NumberField::Amount, "12.3456", "12.345"},  // a fourth decimal is refused
        {NumberField::Amount, "1.2.3", "1.23"},      // so is a second point
        {NumberField::Amount, "ab1c.5", "1.5"},
        {NumberField::Amount, "1,500", "1500"},
        {NumberField::Amount, "-5", "5"},
        {NumberField::Amount, "١٢٫٥", "12.5"},       // Arabic digits and decimal separator
        {NumberField::Amount, ".5", ".5"},
    };
    for (const TypingCase &c : cases) {
        auto field = makeField(c.field);
        typeInto(field.get(), QString::fromUtf8(c.typed));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.expected)) << "typed " << c.typed;
    }
}

TEST(NumberFields, EditingKeysStillWork)
{
    Gui_Application();
    AmountEdit edit;
    typeInto(&edit, QStringLiteral("1.23"));
    sendKey(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("1.2"));
    sendKey(&edit, Qt::Key_Home);
    typeInto(&edit, QStringLiteral("5"));
    EXPECT_EQ(edit.text(), QStringLiteral("51.2"));
    sendKey(&edit, Qt::Key_End);
    typeInto(&edit, QStringLiteral("34"));
    EXPECT_EQ(edit.text(), QStringLiteral("51.234"));
    // A digit squeezed in among three decimals would push the last one out: refused instead.
    edit.setCursorPosition(3);
    typeInto(&edit, QStringLiteral("9"));
    EXPECT_EQ(edit.text(), QStringLiteral("51.234"));
    // The cursor stays where the operator left it when a letter is dropped.
    edit.setCursorPosition(2);
    // At position 2, between "51" and ".", the x is dropped and the 7 lands where x would have
    // gone.
    typeInto(&edit, QStringLiteral("x7"));
    EXPECT_EQ(edit.text(), QStringLiteral("517.234"));
}

struct PasteCase
{
    NumberField field;
    const char *before;
    const char *pasted;
    const char *expected;
};

TEST(NumberFields, PastedTextIsFilteredTheSameWay)
{
    Gui_Application();
    // A paste that would break a rule is refused whole. "12.3456" would give four decimals, and
    // ".5" after "1.5" would add a second point. The Arabic thousands and decimal separators
    // become nothing and '.'.
    const PasteCase cases[] = {
        {NumberField::Digits, "", "12-34 56", "123456"},
        {NumberField::Digits, "9", "abc", "9"},
        {NumberField::Amount, "", "1,234.5", "1234.5"},
        {NumberField::Amount, "", "  250.750 دينار", "250.750"},
        {NumberField::Amount, "7", "12.3456", "7"},   // refused whole, not cut to three decimals
        {NumberField::Amount, "1.5", ".5", "1.5"},
        {NumberField::Amount, "", "١٬٢٣٤٫٥", "1234.5"},
    };
    for (const PasteCase &c : cases) {
        auto field = makeField(c.field);
        field->setText(QString::fromUtf8(c.before));
        // Moves the cursor to the end without selecting, so the paste appends to the existing
        // text.
        field->end(false);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        field->paste();
        EXPECT_EQ(field->text(), QString::fromUtf8(c.expected)) << "pasted " << c.pasted << " after " << c.before;
    }
}

TEST(NumberFields, AmountReadsOnlyACompleteNumber)
{
    Gui_Application();
    AmountEdit edit;
    // Thousandths are the text times 1000: "12.5" gives 12500, "0.001" gives 1 and ".75" gives
    // 750.
    const std::pair<const char *, std::int64_t> good[] = {{"12.5", 12500}, {"0.001", 1}, {"1500", 1500000}, {".75", 750}};
    for (const auto &[text, thousandths] : good) {
        edit.setText(QString::fromUtf8(text));
        EXPECT_EQ(edit.amount().thousandths(), thousandths) << text;
    }
    // Text with no digit is not a number, so amount() throws InputError rather than returning
    // zero.
    for (const char *text : {"", "."}) {
        edit.setText(QString::fromUtf8(text));
        EXPECT_THROW(edit.amount(), InputError) << "«" << text << "»";
    }
}

TEST(NumberFields, NumbersStayLeftToRightInARightToLeftScreen)
{
    Gui_Application();
    QWidget screen;
    auto *digits = new DigitsEdit(&screen);
    auto *amount = new AmountEdit(&screen);
    // Qt passes a parent's new direction on to children that have not set their own. So the fields
    // must keep left to right even when the screen changes after they exist.
    screen.setLayoutDirection(Qt::RightToLeft);   // after the fields exist, as a screen does
    EXPECT_EQ(digits->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(amount->layoutDirection(), Qt::LeftToRight);
}

} // namespace
