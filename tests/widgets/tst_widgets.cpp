/*
 * Drives the application's input widgets with synthetic key events and checks what the operator
 * would see. The widgets are the Enter navigator, the digit and amount fields, the balance
 * colouring of totals, the result grid, the lookup field that shows a name beside its key, and the
 * F4/F5 chart shortcuts. pressKey imitates the window system: the shortcut map first, then the
 * focused widget, so it needs an active window with the focus set. activate and focusOn provide
 * that. typeInto sends characters straight to one widget and needs neither. The database-backed
 * fixtures refill their tables in SetUp so each test starts from known rows.
 */
#include "app/widgets/amountedit.h"
#include "app/widgets/balancecolours.h"
#include "app/widgets/chartshortcuts.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "store/amountformat.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/ledger/entrybuffer.h"
#include "store/query.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <ostream>

// gtest finds this overload for QColor, so a failed colour comparison prints the red, green and
// blue parts instead of raw bytes. Alpha is not printed.
inline void PrintTo(const QColor &c, std::ostream *os)
{
    *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}

// The same entry point QtTest uses to let the shortcut map see a key before the focused widget.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                              const QString &text, bool autorep, ushort count);

namespace {

// Key events register the primary keyboard in a device list that Qt builds on first use. Built
// after the test application (a function-local static), the list is gone at exit before the
// application deletes the keyboard, which then crashes; touching it first keeps the order right.
const bool kDeviceListFirst = (QInputDevice::devices(), true);

int keyFor(QChar c)
{
    // Qt's key codes for Latin letters equal their upper-case code points, so 'a' gives 0x41,
    // which is Qt::Key_A. Digits and Arabic characters keep their own code points, and the text
    // argument still carries the real character.
    return c.toUpper().unicode();
}

// A key as the window system delivers it: the shortcut map first, then the focused widget.
void pressKey(int key, const QString &text = {})
{
    QWidget *target = QApplication::focusWidget();
    // ASSERT inside a helper leaves only this helper, so the calling test goes on and fails at its
    // next check.
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    // A true result means a shortcut claimed the key, so the focused widget must not also receive
    // it, just as on a real keyboard.
    if (qt_sendShortcutOverrideEvent(target, 0, key, Qt::NoModifier, text, false, 1))
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Typing straight into one field; the window need not be active.
void typeInto(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        // Events go straight to the given widget, bypassing the shortcut map and focus handling,
        // so this works on fields that are never shown.
        QKeyEvent press(QEvent::KeyPress, keyFor(c), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, keyFor(c), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

void sendKey(QWidget *w, int key)
{
    // Only the press is sent, since line edits act on the press of editing keys such as Backspace,
    // Home and End.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Shows a top-level window and waits until it is the active one, so focus and shortcuts act
// as on a workstation.
bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QElapsedTimer timer;
    timer.start();
    // The loop gives up after three seconds, polling in 20 ms slices. The caller sees false and
    // fails its ASSERT instead of hanging.
    while (QApplication::activeWindow() != window && timer.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return QApplication::activeWindow() == window;
}

bool focusOn(QWidget *w)
{
    w->setFocus(Qt::OtherFocusReason);
    // Processing events lets the focus change reach the application. The check then passes only
    // once the window holding the widget is active.
    QApplication::processEvents();
    return QApplication::focusWidget() == w;
}

// --- Enter moves through the declared fields -------------------------------------------

class EnterNavigatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gui_Application();
        screen = std::make_unique<QWidget>();
        screen->setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(screen.get());
        auto make = [&](QWidget *w, const char *name) {
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
            return w;
        };
        E1 = static_cast<QLineEdit *>(make(new QLineEdit, "E1"));
        E2 = static_cast<AmountEdit *>(make(new AmountEdit, "E2"));
        CB1 = static_cast<QComboBox *>(make(new QComboBox, "CB1"));
        CB1->addItems({QStringLiteral("الاول"), QStringLiteral("الثاني")});
        CB2 = static_cast<QComboBox *>(make(new QComboBox, "CB2"));
        CB2->setEditable(true);
        E8 = static_cast<QDateEdit *>(make(new QDateEdit, "E8"));
        SP1 = static_cast<QSpinBox *>(make(new QSpinBox, "SP1"));
        Edit5 = static_cast<QLineEdit *>(make(new QLineEdit, "Edit5"));
        Edit3 = static_cast<QLineEdit *>(make(new QLineEdit, "Edit3"));
        // The eight fields are passed in Enter order. Making the screen the parent ties the
        // navigator's lifetime to the screen.
        navigator = new EnterNavigator({E1, E2, CB1, CB2, E8, SP1, Edit5, Edit3}, screen.get());
        // Each run of the final action is counted, so tests can tell whether Enter on the last
        // usable field ran it.
        navigator->setFinalAction([this] { ++finalRuns; });
        // The screen must be active for pressKey, since it sends its events to the application's
        // focus widget.
        ASSERT_TRUE(activate(screen.get()));
    }

    // Presses Enter from the first field on and names the focused field after each press.
    QStringList walk(int presses)
    {
        QStringList visited;
        if (!focusOn(E1))
            return {QStringLiteral("E1 refused the focus")};
        for (int i = 0; i < presses; ++i) {
            pressKey(Qt::Key_Return);
            // An empty name is recorded if nothing holds the focus, keeping one entry per press.
            visited.append(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        return visited;
    }

    std::unique_ptr<QWidget> screen;
    QLineEdit *E1 = nullptr;
    AmountEdit *E2 = nullptr;
    QComboBox *CB1 = nullptr;
    QComboBox *CB2 = nullptr;
    QDateEdit *E8 = nullptr;
    QSpinBox *SP1 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit3 = nullptr;
    EnterNavigator *navigator = nullptr;
    int finalRuns = 0;
};

TEST_F(EnterNavigatorTest, EnterVisitsEveryKindOfFieldInDeclaredOrderThenRunsTheFinalAction)
{
    // Seven presses from E1 reach each of the other seven fields once, in the order given to the
    // navigator.
    EXPECT_EQ(walk(7), (QStringList{"E2", "CB1", "CB2", "E8", "SP1", "Edit5", "Edit3"}));
    EXPECT_EQ(finalRuns, 0);
    pressKey(Qt::Key_Enter);   // the keypad's Enter as well
    // On the last field, Enter no longer moves the focus and runs the final action instead.
    EXPECT_EQ(finalRuns, 1);
    EXPECT_EQ(QApplication::focusWidget(), Edit3);
}

TEST_F(EnterNavigatorTest, HiddenAndDisabledFieldsArePassedOver)
{
    E2->setEnabled(false);
    CB2->hide();
    SP1->setEnabled(false);
    // E2 and SP1 are disabled and CB2 is hidden, so E1 leads to CB1, CB1 to E8, and E8 to Edit5.
    EXPECT_EQ(walk(3), (QStringList{"CB1", "E8", "Edit5"}));
}

TEST_F(EnterNavigatorTest, FinalActionRunsWhenNoUsableFieldIsLeft)
{
    Edit5->setEnabled(false);
    Edit3->hide();
    // Edit5 is disabled and Edit3 is hidden, so SP1 is the last usable field in the list.
    ASSERT_TRUE(focusOn(SP1));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(finalRuns, 1);
    EXPECT_EQ(QApplication::focusWidget(), SP1);
}

TEST_F(EnterNavigatorTest, EditableComboKeepsItsItemsWhenEnterMovesOn)
{
    ASSERT_TRUE(focusOn(CB2));
    typeInto(QApplication::focusWidget(), QStringLiteral("جديد"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), E8);
    // The typed text stays as the current text, but no item is added, so Return is expected not to
    // work as the combo's own insert key.
    EXPECT_EQ(CB2->count(), 0);
    EXPECT_EQ(CB2->currentText(), QStringLiteral("جديد"));
}

TEST_F(EnterNavigatorTest, StepRunsFirstAndCanKeepTheFocus)
{
    // As the entry screen looks the account name up on Enter and stays when it fails.
    QStringList seen;
    bool allow = false;
    // The step sees the field's text each time Enter is pressed on E2. Returning false keeps the
    // focus there; returning true lets it move on.
    navigator->setStep(E2, [&] {
        seen.append(E2->text());
        return allow;
    });
    ASSERT_TRUE(focusOn(E2));
    typeInto(E2, QStringLiteral("12.5"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), E2);
    allow = true;
    pressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), CB1);
    // The step ran on both presses, including the one it refused, and read the same text each
    // time.
    EXPECT_EQ(seen, (QStringList{"12.5", "12.5"}));
}

TEST(EnterNavigatorDialog, LastFieldWithoutFinalActionLeavesEnterToTheDialog)
{
    Gui_Application();
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *first = new QLineEdit;
    auto *last = new QLineEdit;
    auto *ok = new QPushButton(QStringLiteral("موافق"));
    ok->setDefault(true);
    layout->addWidget(first);
    layout->addWidget(last);
    layout->addWidget(ok);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    // No final action is set, so Enter on the last field is left for the dialog. The dialog passes
    // it to its default button.
    new EnterNavigator({first, last}, &dialog);
    ASSERT_TRUE(activate(&dialog));

    ASSERT_TRUE(focusOn(first));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), last);
    EXPECT_EQ(clicks, 0);
    pressKey(Qt::Key_Return);
    // The first Enter only moved the focus. The second, on the last field, clicked the default
    // button once.
    EXPECT_EQ(clicks, 1);
}

// --- Number fields ---------------------------------------------------------------------

enum class NumberField { Digits, Amount };

// Both field types are returned as QLineEdit, so one table of cases can drive either kind.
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
    // Some traces: "1.2.3" keeps the first point and drops the second, giving "1.23". "12.3456"
    // drops the 6 as a fourth decimal. "-7 " keeps only the digit. Arabic-Indic digits and the
    // Arabic decimal separator arrive as their ASCII forms.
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
        // A fresh field for each case keeps earlier typing from affecting the next case.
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
    // Trace: "1.23" becomes "1.2" after Backspace. Home and "5" give "51.2". End and "34" give
    // "51.234", which has three decimals.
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
    // A paste is kept or refused as a whole. "7" with "12.3456" stays "7" because four decimals
    // are too many, and "1.5" with ".5" stays "1.5" because a second point would appear.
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
        // end(false) puts the cursor after the existing text without selecting it, so the paste is
        // appended rather than replacing the text.
        field->end(false);
        // The system clipboard is overwritten, and each case sets it again before pasting.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        field->paste();
        EXPECT_EQ(field->text(), QString::fromUtf8(c.expected)) << "pasted " << c.pasted << " after " << c.before;
    }
}

TEST(NumberFields, AmountReadsOnlyACompleteNumber)
{
    Gui_Application();
    AmountEdit edit;
    // Amounts are held as whole thousandths: "12.5" gives 12500, "1500" gives 1500000, and ".75"
    // gives 750.
    const std::pair<const char *, std::int64_t> good[] = {{"12.5", 12500}, {"0.001", 1}, {"1500", 1500000}, {".75", 750}};
    for (const auto &[text, thousandths] : good) {
        edit.setText(QString::fromUtf8(text));
        EXPECT_EQ(edit.amount().thousandths(), thousandths) << text;
    }
    // Neither an empty text nor a lone point is a complete number, so reading the amount throws
    // InputError instead of returning zero.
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
    // A parent's direction is passed down to children that have not set their own, so the fields
    // must keep left-to-right even then.
    screen.setLayoutDirection(Qt::RightToLeft);   // after the fields exist, as a screen does
    EXPECT_EQ(digits->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(amount->layoutDirection(), Qt::LeftToRight);
}

// --- Balance colours -------------------------------------------------------------------

struct Colours
{
    QColor background;
    QColor text;
};

Colours coloursOf(const QLineEdit &field)
{
    // Base and Text are the palette roles a line edit uses for its background and its characters.
    return {field.palette().color(QPalette::Base), field.palette().color(QPalette::Text)};
}

// The colour the operator sees just inside the frame, above the text.
QColor paintedBackground(QLineEdit &field)
{
    // A fixed size makes the sampled point land inside the frame regardless of the field's default
    // size.
    field.resize(160, 26);
    const QImage image = field.grab().toImage();
    // The palette is checked in the painted image as well, because a style might not use it when
    // drawing.
    return image.pixelColor(image.width() / 2, 3);
}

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
    // The texts are compared as written, so "0.000" and ".000" count as unequal even though both
    // are zero. The last case shows the colours return to green after a difference.
    const Case cases[] = {
        {"1,500.000", "1,500.000", true},
        {"1,500.000", "1,500.001", false},
        {".000", ".000", true},
        {"0.000", ".000", false},   // the texts are compared, as the screens show them
        {"1,500.000", "1,500.000", true},   // back to equal after a difference
    };
    QWidget screen;
    screen.setLayoutDirection(Qt::RightToLeft);
    auto *a = new QLineEdit(&screen);
    auto *b = new QLineEdit(&screen);
    for (const Case &c : cases) {
        a->setText(QString::fromUtf8(c.a));
        b->setText(QString::fromUtf8(c.b));
        // The result is the equality of the two texts. Both fields then show green on blue when
        // equal, or red with yellow text when not.
        EXPECT_EQ(applyBalanceColours(a, b), c.equal) << c.a << " / " << c.b;
        const QColor background = c.equal ? kGreen : kRed;
        const QColor text = c.equal ? kBlue : kYellow;
        for (QLineEdit *field : {a, b}) {
            EXPECT_EQ(coloursOf(*field).background, background) << c.a << " / " << c.b;
            EXPECT_EQ(coloursOf(*field).text, text) << c.a << " / " << c.b;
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
    // Entry totals turn green only when equal and non-zero. ".000" and "0.000" against themselves,
    // and two empty texts, all stay ordinary.
    const Case cases[] = {
        {"100.000", "100.000", true},     {".000", ".000", false},   {"0.000", "0.000", false},
        {"", "", false},                  {"1,500.250", "1,500.250", true},
        {"100.000", "99.000", false},     {".500", ".500", true},
    };
    const QLineEdit untouched;
    // A fresh, never-shown line edit supplies the ordinary palette that unbalanced totals are
    // expected to return to.
    const Colours ordinary = coloursOf(untouched);
    QLineEdit debit;
    QLineEdit credit;
    for (const Case &c : cases) {
        // Every case starts from green, so a return to the ordinary colours is seen.
        debit.setText(QStringLiteral("1.000"));
        credit.setText(QStringLiteral("1.000"));
        ASSERT_TRUE(applyEntryBalanceColours(&debit, &credit));
        debit.setText(QString::fromUtf8(c.debit));
        credit.setText(QString::fromUtf8(c.credit));
        EXPECT_EQ(applyEntryBalanceColours(&debit, &credit), c.balanced) << c.debit << " / " << c.credit;
        const Colours expected = c.balanced ? Colours{kGreen, kBlue} : ordinary;
        for (QLineEdit *field : {&debit, &credit}) {
            EXPECT_EQ(coloursOf(*field).background, expected.background) << c.debit << " / " << c.credit;
            EXPECT_EQ(coloursOf(*field).text, expected.text) << c.debit << " / " << c.credit;
        }
    }
}

// --- Grids over query results ----------------------------------------------------------

class ResultGridTest : public CompanyDatabaseTest
{
protected:
    // The lines are emptied and refilled for every test, so all tests here see the same five rows
    // of TempEntity.
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // If the database fixture failed, there is no connection to fill, so SetUp stops early.
        if (HasFatalFailure())
            return;
        Gui_Application();
        db().empty({QStringLiteral("tempentity"), QStringLiteral("acclist")});
        addLine(true, "1500.250", "1101", "الصندوق");
        addLine(false, "0.5", "2101", "الموردون");
        addLine(false, "1234567.5", "3101", "رأس المال");
        addLine(true, "0", "1102", "المصرف");   // a debit line of nothing is no debit row
        Query q(conn());
        // A row with NULL amounts and date, so the grid's handling of NULL as empty text can be
        // checked.
        q.add(QStringLiteral("insert into TempEntity (entityno, madeen, daeen, xdate) values (9, NULL, NULL, NULL)"));
        q.exec();
    }

    static void addLine(bool debit, const char *amount, const char *accNo, const char *name)
    {
        BufferLine line;
        line.entityNo = QStringLiteral("7");
        line.mon = QStringLiteral("03");
        line.yr = QStringLiteral("2024");
        line.description = QStringLiteral("قيد افتتاحي");
        line.moreDesc = QStringLiteral("رصيد");
        line.docNo = QStringLiteral("15");
        line.amount = Amount::parse(QString::fromUtf8(amount));
        line.accNo = QString::fromUtf8(accNo);
        line.aName = QString::fromUtf8(name);
        line.date = QDate(2024, 3, 5);
        // The flag puts the amount in the debit or the credit column. The other column is left at
        // zero, as the expected ".000" texts show.
        Insert_TempEntity_Line(conn(), line, debit);
    }

    // The statement names its columns in other letters than the screen declares them.
    static ResultSet lines()
    {
        Query q(conn());
        q.add(QStringLiteral("SELECT SN, MADEEN, Daeen, AccNo, ANAME, XDATE From TempEntity order by sn"));
        q.open();
        return q.result();
    }

    static QList<ResultTableModel::Column> columns()
    {
        using C = ResultTableModel::Column;
        // The credit column's '#' pattern writes zero as ".000" where the default format writes
        // "0.000". The text widths 70 and 160 are checked as pixel column widths on screen.
        return {C::amount(QStringLiteral("madeen"), QStringLiteral("مدين")),
                C::amount(QStringLiteral("daeen"), QStringLiteral("دائن"), QStringLiteral("###,###,###.000")),
                C::text(QStringLiteral("accno"), QStringLiteral("ر.الحساب"), 70),
                C::text(QStringLiteral("Aname"), QStringLiteral("اسم الحســــــــاب"), 160),
                C::date(QStringLiteral("xDate"), QStringLiteral("التاريخ"))};
    }

    static QStringList rowTexts(const ResultTableModel &model, int row)
    {
        QStringList texts;
        for (int c = 0; c < model.columnCount(); ++c)
            texts.append(model.index(row, c).data().toString());
        return texts;
    }
};

TEST_F(ResultGridTest, ShowsDeclaredColumnsWithCaptionsAndFormats)
{
    ResultTableModel model(columns());
    model.setResult(lines());
    ASSERT_EQ(model.rowCount(), 5);
    QStringList captions;
    for (int c = 0; c < model.columnCount(); ++c)
        captions.append(model.headerData(c, Qt::Horizontal).toString());
    EXPECT_EQ(captions, (QStringList{"مدين", "دائن", "ر.الحساب", "اسم الحســــــــاب", "التاريخ"}));

    // For example, 1234567.5 in the credit column becomes "1,234,567.500", and 0.5 becomes ".500"
    // because '#' forces no leading zero.
    const QList<QStringList> expected = {
        {"1,500.250", ".000", "1101", "الصندوق", "05/03/2024"},
        {"0.000", ".500", "2101", "الموردون", "05/03/2024"},
        {"0.000", "1,234,567.500", "3101", "رأس المال", "05/03/2024"},
        {"0.000", ".000", "1102", "المصرف", "05/03/2024"},
        {"", "", "", "", ""},   // NULLs show as nothing, not as zero
    };
    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ(rowTexts(model, row), expected.at(row)) << "row " << row;
}

TEST_F(ResultGridTest, DebitRowsArePinkWithBlueText)
{
    ResultTableModel model(columns());
    model.setDebitField(QStringLiteral("MaDeEn"));
    model.setResult(lines());
    // Row 3 has a zero debit and row 4 a NULL debit, so only row 0 is coloured.
    const bool debit[] = {true, false, false, false, false};
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QVariant background = model.index(row, c).data(Qt::BackgroundRole);
            const QVariant text = model.index(row, c).data(Qt::ForegroundRole);
            if (debit[row]) {
                EXPECT_EQ(background.value<QColor>(), QColor(255, 204, 204)) << "row " << row;
                EXPECT_EQ(text.value<QColor>(), QColor(0, 0, 255)) << "row " << row;
            } else {
                EXPECT_FALSE(background.isValid()) << "row " << row;
                EXPECT_FALSE(text.isValid()) << "row " << row;
            }
        }
    }
}

TEST_F(ResultGridTest, FieldsAreReadInAnyLetterCase)
{
    ResultTableModel model(columns());
    model.setResult(lines());
    EXPECT_EQ(model.field(0, QStringLiteral("aname")).toString(), QStringLiteral("الصندوق"));
    EXPECT_EQ(model.field(2, QStringLiteral("DAEEN")).toAmount(), Amount::parse(QStringLiteral("1234567.5")));
    // Rows come back ordered by sn, so row 1 has the larger value, whatever letter case the field
    // name is written in.
    EXPECT_GT(model.field(1, QStringLiteral("sn")).toInt(), model.field(0, QStringLiteral("Sn")).toInt());
    EXPECT_THROW(model.field(0, QStringLiteral("nosuch")), DbError);
}

TEST_F(ResultGridTest, ResultWithoutADeclaredFieldIsRefusedAndTheGridKeepsItsRows)
{
    ResultTableModel model(columns());
    model.setResult(lines());
    Query q(conn());
    q.add(QStringLiteral("SELECT AccNo, Aname From TempEntity"));
    q.open();
    // A result missing any declared field is refused as a whole, and the checks below show the
    // previous five rows still displayed.
    EXPECT_THROW(model.setResult(q.result()), DbError);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("الصندوق"));
    EXPECT_THROW(model.setDebitField(QStringLiteral("madeen_x")), DbError);
}

TEST_F(ResultGridTest, GridPaintsDebitRowsAndTheirCurrentCell)
{
    QWidget screen;
    screen.setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(&screen);
    auto *grid = new ResultGrid;
    grid->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(grid);
    ResultTableModel model(columns(), grid);
    model.setDebitField(QStringLiteral("madeen"));
    grid->setResultModel(&model);
    model.setResult(lines());
    screen.resize(700, 260);
    // The window must be shown and active for the viewport to paint and for the grid to take the
    // focus.
    ASSERT_TRUE(activate(&screen));

    EXPECT_EQ(grid->columnWidth(2), 70);
    EXPECT_EQ(grid->columnWidth(3), 160);
    grid->clearSelection();
    // With no current cell and no selection, each row paints only its own colour.
    grid->setCurrentIndex(QModelIndex());
    // The account-number column is narrow text at the right; its left end shows the row colour.
    auto rowColour = [&](int row) {
        const QRect cell = grid->visualRect(model.index(row, 2));
        const QImage image = grid->viewport()->grab().toImage();
        return image.pixelColor(cell.left() + 8, cell.center().y());
    };
    EXPECT_EQ(rowColour(0), QColor(255, 204, 204));
    EXPECT_NE(rowColour(1), QColor(255, 204, 204));
    EXPECT_NE(rowColour(3), QColor(255, 204, 204));

    ASSERT_TRUE(focusOn(grid));
    grid->setCurrentIndex(model.index(0, 2));
    EXPECT_EQ(grid->currentRow(), 0);
    // With the focus in the grid and the current cell in the debit row, that cell is expected to
    // be painted black at the sampled point.
    EXPECT_EQ(rowColour(0), QColor(Qt::black));
}

// --- Name looked up beside its key -----------------------------------------------------

class LookupFieldTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        Gui_Application();
        db().empty({QStringLiteral("acclist")});
        Query q(conn());
        // One account is inserted with bound values, so each test knows exactly which key has a
        // name.
        q.add(QStringLiteral("insert into AccList (ano, aname, acclevel) values (:x1, :x2, 4)"));
        q.bindText(QStringLiteral("x1"), QStringLiteral("1101"));
        q.bindText(QStringLiteral("x2"), QStringLiteral("الصندوق الرئيسي"));
        q.exec();

        screen = std::make_unique<QWidget>();
        screen->setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QHBoxLayout(screen.get());
        E3 = new DigitsEdit;
        E3->setObjectName(QStringLiteral("E3"));
        // The lookup counts each call before passing the key to the account-name lookup. The tests
        // can then tell a real lookup from a name set directly.
        E4 = new LookupField([this](const QString &key) {
            ++lookups;
            return LookupField::accountNames(conn())(key);
        });
        E4->setObjectName(QStringLiteral("E4"));
        // Linking E3 as the key lets E4 react to edits and focus changes in E3.
        E4->setKeyEdit(E3);
        Edit5 = new QLineEdit;
        layout->addWidget(E3);
        layout->addWidget(E4);
        layout->addWidget(Edit5);
    }

    std::unique_ptr<QWidget> screen;
    DigitsEdit *E3 = nullptr;
    LookupField *E4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    int lookups = 0;
};

TEST_F(LookupFieldTest, NameFollowsTheKey)
{
    struct Case
    {
        const char *key;
        const char *name;
    };
    // An unknown key and an empty key both leave an empty name while refresh still reports
    // success. Going back to "1101" shows the name again.
    const Case cases[] = {{"1101", "الصندوق الرئيسي"}, {"9999", ""}, {"", ""}, {"1101", "الصندوق الرئيسي"}};
    for (const Case &c : cases) {
        E3->setText(QString::fromUtf8(c.key));
        EXPECT_TRUE(E4->refresh());
        EXPECT_EQ(E4->text(), QString::fromUtf8(c.name)) << c.key;
    }
    EXPECT_TRUE(E4->isReadOnly());
}

TEST_F(LookupFieldTest, ChangingTheKeyDropsTheOldNameAtOnce)
{
    // Otherwise F8 in the number field would add a line under the previous account's name.
    E3->setText(QStringLiteral("1101"));
    E4->refresh();
    ASSERT_FALSE(E4->text().isEmpty());
    // Typing a single digit is enough to clear the previous name at once, without waiting for a
    // lookup.
    typeInto(E3, QStringLiteral("5"));
    EXPECT_EQ(E4->text(), QString());
}

TEST_F(LookupFieldTest, LeavingTheKeyLooksTheNameUpOnce)
{
    ASSERT_TRUE(activate(screen.get()));
    ASSERT_TRUE(focusOn(E3));
    typeInto(E3, QStringLiteral("1101"));
    // Typing alone asks for no lookup; the lookup happens when the key field loses the focus.
    EXPECT_EQ(lookups, 0);
    ASSERT_TRUE(focusOn(Edit5));
    EXPECT_EQ(E4->text(), QStringLiteral("الصندوق الرئيسي"));
    // Coming back and leaving again without a change asks the server nothing more.
    ASSERT_TRUE(focusOn(E3));
    ASSERT_TRUE(focusOn(Edit5));
    EXPECT_EQ(lookups, 1);
}

TEST_F(LookupFieldTest, PickedAccountIsShownWithoutALookup)
{
    // setResult fills both the key field and the name from a picked account, so no lookup is
    // counted.
    E4->setResult(QStringLiteral("1101"), QStringLiteral("الصندوق الرئيسي"));
    EXPECT_EQ(E3->text(), QStringLiteral("1101"));
    EXPECT_EQ(E4->text(), QStringLiteral("الصندوق الرئيسي"));
    EXPECT_EQ(lookups, 0);
}

TEST_F(LookupFieldTest, ServerErrorIsReportedAndLeavesNoName)
{
    // The replacement lookup always throws, imitating a server error for a missing table.
    E4->setLookup([](const QString &) -> QString { throw DbError(QStringLiteral("Table 'acclist' doesn't exist"), 1146); });
    E3->setText(QStringLiteral("1101"));
    MessageWatcher watcher;
    EXPECT_FALSE(E4->refresh());
    // The watcher collects the texts of messages shown to the operator. The server's message must
    // appear once, as it was thrown.
    EXPECT_EQ(watcher.texts(), (QStringList{"Table 'acclist' doesn't exist"}));
    EXPECT_EQ(E4->text(), QString());
}

// --- F4 and F5 open the chart ----------------------------------------------------------

class ChartShortcutsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gui_Application();
        main = std::make_unique<QMainWindow>();
        main->setLayoutDirection(Qt::RightToLeft);
        // The main window's own chart commands, as its menus declare them.
        for (int key : {Qt::Key_F4, Qt::Key_F5}) {
            auto *command = new QAction(main.get());
            command->setShortcut(QKeySequence(key));
            command->setShortcutContext(Qt::WindowShortcut);
            QObject::connect(command, &QAction::triggered, [this] { ++windowCommands; });
            main->addAction(command);
        }
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        outside = new QLineEdit;
        layout->addWidget(outside);
        screen = new QWidget;
        auto *fields = new QVBoxLayout(screen);
        E3 = new QLineEdit;
        CB1 = new QComboBox;
        CB1->addItems({QStringLiteral("نقدي"), QStringLiteral("آجل")});
        E8 = new QDateEdit;
        E8->setCalendarPopup(true);
        fields->addWidget(E3);
        fields->addWidget(CB1);
        fields->addWidget(E8);
        layout->addWidget(screen);
        main->setCentralWidget(central);
        // The shortcuts are installed on the inner screen only, so fields outside it, such as
        // outside, keep the window's commands.
        shortcuts = installChartShortcuts(screen, [this] { ++chartOpenings; });
        // The main window must be active for pressKey and focusOn to reach its fields.
        ASSERT_TRUE(activate(main.get()));
    }

    std::unique_ptr<QMainWindow> main;
    QLineEdit *outside = nullptr;
    QWidget *screen = nullptr;
    QLineEdit *E3 = nullptr;
    QComboBox *CB1 = nullptr;
    QDateEdit *E8 = nullptr;
    ChartShortcuts *shortcuts = nullptr;
    int chartOpenings = 0;
    int windowCommands = 0;
};

TEST_F(ChartShortcutsTest, KeysInsideTheScreenOpenTheChartFromEveryField)
{
    for (QWidget *field : {static_cast<QWidget *>(E3), static_cast<QWidget *>(CB1), static_cast<QWidget *>(E8)}) {
        for (int key : {Qt::Key_F4, Qt::Key_F5}) {
            // Both counters are reset for each field and key, so each press must open the chart
            // exactly once and run no window command.
            chartOpenings = 0;
            windowCommands = 0;
            ASSERT_TRUE(focusOn(field));
            pressKey(key);
            // Extra events are processed so that any work queued by the key press has run before
            // the counters are read.
            QApplication::processEvents();
            EXPECT_EQ(chartOpenings, 1) << field->metaObject()->className() << " " << QKeySequence(key).toString().toStdString();
            EXPECT_EQ(windowCommands, 0) << field->metaObject()->className() << " " << QKeySequence(key).toString().toStdString();
        }
    }
    // F4 is also the drop-down key of these boxes; it must not open them under the chart.
    EXPECT_FALSE(CB1->view()->isVisible());
    EXPECT_FALSE(E8->calendarWidget()->isVisible());
}

TEST_F(ChartShortcutsTest, KeysOutsideTheScreenAreLeftToTheWindow)
{
    ASSERT_TRUE(focusOn(outside));
    pressKey(Qt::Key_F4);
    EXPECT_EQ(chartOpenings, 0);
    // With the focus outside the screen, F4 runs the window's own command and leaves the chart
    // alone.
    EXPECT_EQ(windowCommands, 1);

    // A dialog the screen opens is a window of its own.
    QDialog dialog(screen);
    auto *field = new QLineEdit(&dialog);
    ASSERT_TRUE(activate(&dialog));
    ASSERT_TRUE(focusOn(field));
    pressKey(Qt::Key_F5);
    EXPECT_EQ(chartOpenings, 0);
}

TEST_F(ChartShortcutsTest, ContextMenuOffersTheChart)
{
    EXPECT_EQ(screen->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList entries;
    for (QAction *action : screen->actions())
        entries.append(action->text() + QLatin1Char(' ') + action->shortcut().toString());
    // The menu lists the entries in this order, each as its caption followed by the text of its
    // key.
    EXPECT_EQ(entries, (QStringList{"دليل الحسابات F5", "بحث في الدليل F4"}));
    // Triggering both actions directly, without keys, opens the chart once for each.
    for (QAction *action : shortcuts->actions())
        action->trigger();
    EXPECT_EQ(chartOpenings, 2);
}

TEST_F(ChartShortcutsTest, ScreenChoosesItsOwnEntries)
{
    QWidget other;
    auto *field = new QLineEdit(&other);
    int openings = 0;
    // Only an F4 entry is given here, so F5 on this screen does nothing while F4 opens its chart
    // once.
    installChartShortcuts(&other, [&] { ++openings; },
                            {{QKeySequence(Qt::Key_F4), QStringLiteral("بحث في الدليل")}});
    ASSERT_TRUE(activate(&other));
    ASSERT_TRUE(focusOn(field));
    pressKey(Qt::Key_F5);
    pressKey(Qt::Key_F4);
    EXPECT_EQ(openings, 1);
    // The fixture's own screen belongs to another window, so its counter stays at zero.
    EXPECT_EQ(chartOpenings, 0);
}

} // namespace
