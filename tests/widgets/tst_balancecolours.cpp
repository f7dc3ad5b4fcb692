/*
 * Checks the two colouring helpers by both the palette they set and, for the first, the pixel
 * actually drawn. applyBalanceColours compares two totals' texts and paints both fields green on
 * blue or red on yellow. applyEntryBalanceColours paints green only for equal, non-zero totals and
 * otherwise puts back the ordinary colours. Each case is applied in turn to the same fields, so
 * leftover colour from a previous case would show.
 */
#include "app/widgets/balancecolours.h"
#include "tests/support/guiapplication.h"
#include "tests/support/qtprinters.h"
#include "tests/support/screentesting.h"
#include "tests/widgets/widgettesting.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// The background and text colours a field's palette holds.
struct Colours
{
    QColor background;
    QColor text;
};

// Reads the Base role as the background and the Text role as the text colour.
Colours coloursOf(const QLineEdit &field)
{
    return {field.palette().color(QPalette::Base), field.palette().color(QPalette::Text)};
}

// The colour the operator sees just inside the frame, above the text.
QColor paintedBackground(QLineEdit &field)
{
    // A fixed size puts pixel row 3 inside the frame and above the text before grab renders the
    // field.
    field.resize(160, 26);
    const QImage image = field.grab().toImage();
    return image.pixelColor(image.width() / 2, 3);
}

// The exact colours the helpers are expected to set.
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

TEST(BalanceColours, EqualTotalsGreenUnequalRed)
{
    Gui_Application();
    struct Case
    {
        const char *a, *b;
        bool equal;
    };
    const Case cases[] = {
        {"1,500.000", "1,500.000", true},
        {"1,500.000", "1,500.001", false},
        {".000", ".000", true},
        {"0.000", ".000", false},   // the texts are compared, as the screens show them
        {"1,500.000", "1,500.000", true},   // back to equal after a difference
    };
    // The fields sit on a right-to-left parent, as on the program's screens.
    QWidget screen;
    screen.setLayoutDirection(Qt::RightToLeft);
    auto *a = new QLineEdit(&screen);
    auto *b = new QLineEdit(&screen);
    for (const Case &c : cases) {
        a->setText(QString::fromUtf8(c.a));
        b->setText(QString::fromUtf8(c.b));
        EXPECT_EQ(applyBalanceColours(a, b), c.equal) << c.a << " / " << c.b;
        const QColor background = c.equal ? kGreen : kRed;
        const QColor text = c.equal ? kBlue : kYellow;
        for (QLineEdit *field : {a, b}) {
            EXPECT_EQ(coloursOf(*field).background, background) << c.a << " / " << c.b;
            EXPECT_EQ(coloursOf(*field).text, text) << c.a << " / " << c.b;
            // The painted pixel is checked too, since a palette value alone does not show what is
            // drawn.
            EXPECT_EQ(paintedBackground(*field), background) << c.a << " / " << c.b;
        }
    }
}

TEST(BalanceColours, EntryTotalsGreenOnlyWhenEqualAndNotZero)
{
    Gui_Application();
    struct Case
    {
        const char *debit, *credit;
        bool balanced;
    };
    // Equal zero or empty totals are not balanced, while ".500" on both sides is.
    const Case cases[] = {
        {"100.000", "100.000", true},     {".000", ".000", false},   {"0.000", "0.000", false},
        {"", "", false},                  {"1,500.250", "1,500.250", true},
        {"100.000", "99.000", false},     {".500", ".500", true},
    };
    // A field never coloured gives the ordinary palette that unbalanced cases must return to.
    const QLineEdit untouched;
    const Colours ordinary = coloursOf(untouched);
    QLineEdit debit;
    QLineEdit credit;
    for (const Case &c : cases) {
        // Every case starts from green, so a return to the ordinary colours is seen.
        debit.setText(QStringLiteral("1.000"));
        credit.setText(QStringLiteral("1.000"));
        // A preset of 1.000 on both sides must turn green first.
        ASSERT_TRUE(applyEntryBalanceColours(&debit, &credit));
        debit.setText(QString::fromUtf8(c.debit));
        credit.setText(QString::fromUtf8(c.credit));
        EXPECT_EQ(applyEntryBalanceColours(&debit, &credit), c.balanced) << c.debit << " / " << c.credit;
        // An unbalanced case expects both roles back at the untouched field's colours.
        const Colours expected = c.balanced ? Colours{kGreen, kBlue} : ordinary;
        for (QLineEdit *field : {&debit, &credit}) {
            EXPECT_EQ(coloursOf(*field).background, expected.background) << c.debit << " / " << c.credit;
            EXPECT_EQ(coloursOf(*field).text, expected.text) << c.debit << " / " << c.credit;
        }
    }
}

} // namespace
