/*
 * Drives DateField widgets on a shown, active window with key and mouse events. It then checks the
 * text shown, the date held, where the focus goes and which messages come up. The fixture builds
 * one screen with two date fields, a plain line edit after them and a save button. The second
 * field is built with DateField::Span::AnyDate, which accepts 1995 where the first reports a range
 * error. Every helper sends its events to whatever widget has the focus and then settles
 * activation, so each test can enter a field, type and try to leave in a fixed order.
 */
#include "app/widgets/datefield.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/screenkit.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/screentesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Each case first sets its field to this date, so the test can tell whether typing replaced it or
// a refusal kept it. Parts not typed also keep it: typing "15" gives 15/02/2026.
const QDate kShown(2026, 2, 20);

class DateFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gui_Application();
        screen = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(screen.get());
        working = ScreenKit::dateField(screen.get(), "E8");
        purchase = ScreenKit::dateField(screen.get(), "E4", DateField::Span::AnyDate);
        after = new QLineEdit(screen.get());
        save = ScreenKit::button(screen.get(), "B1", QStringLiteral("حفظ"));
        // The casts give the braced list a single element type. Qt's default Tab chain follows the
        // order the children were created: working, purchase, after, save. The Tab tests rely on
        // that order.
        for (QWidget *w : {static_cast<QWidget *>(working), static_cast<QWidget *>(purchase), static_cast<QWidget *>(after),
                           static_cast<QWidget *>(save)})
            layout->addWidget(w);
        QObject::connect(save, &QPushButton::clicked, [this] {
            // The save action goes through runAction rather than reading the date directly.
            // NoActionRunsOnADateTheFieldDoesNotHold relies on this, because runAction declines to
            // run while a field holds text it refuses.
            ScreenKit::runAction(screen.get(), [this] { saved.append(working->date()); });
        });
        working->setDate(kShown);
        purchase->setDate(kShown);
        screen->show();
        screen->activateWindow();
        QElapsedTimer timer;
        timer.start();
        // Polls every 20 ms for up to 3 s until the window system activates the screen. Without an
        // active window, focus and key events would not reach the fields, so the ASSERT below ends
        // the test at once.
        while (QApplication::activeWindow() != screen.get() && timer.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(QApplication::activeWindow(), screen.get());
    }

    void TearDown() override
    {
        screen.reset();
    }

    void key(int k, const QString &text = {})
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        // The text argument carries the character itself, so the widget gets input and not only a
        // key code.
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
        settle();
    }

    // A message box takes the activation away; the window system gives it back when it closes.
    void settle()
    {
        // Lets the key's effects run first, including any message box it opens, before activation
        // is checked. If focus was never taken, this returns without waiting.
        QApplication::processEvents();
        if (QApplication::activeWindow() == screen.get())
            return;
        screen->activateWindow();
        QElapsedTimer timer;
        timer.start();
        // Same polling as in SetUp, but at 10 ms steps for at most 2 s after asking for activation
        // back.
        while (QApplication::activeWindow() != screen.get() && timer.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    void type(const QString &text)
    {
        // Digits of any script map to Qt::Key_0 to Key_9 through digitValue, so '٥' becomes Key_5
        // while the text still carries '٥'. Other characters, such as '/', use their Unicode
        // value, which equals Qt's key code for printable ASCII.
        for (QChar c : text)
            key(c.isDigit() ? Qt::Key_0 + c.digitValue() : c.unicode(), QString(c));
    }

    // The field entered as the operator enters it: Tab from the field before, or a click.
    void enter(DateField *field, bool click = false)
    {
        // Focus is parked on `after` first, so the field gets a fresh focus-in each time, even
        // when it kept the focus from the case before.
        after->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        if (click) {
            // As the window system gives the focus to what is clicked.
            field->setFocus(Qt::MouseFocusReason);
            QLineEdit *edit = field->findChild<QLineEdit *>();
            // The point 8 px from the right edge falls on the year in left-to-right text. The
            // click case still expects typing to start at the day.
            const QPoint at(edit->width() - 8, edit->height() / 2);   // on the year
            QMouseEvent press(QEvent::MouseButtonPress, at, edit->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, edit->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &release);
        } else {
            field->setFocus(Qt::TabFocusReason);
        }
        settle();
        // The DateField itself must be the focus widget, not its inner line edit, for the focus
        // checks in the tests to hold.
        ASSERT_EQ(QApplication::focusWidget(), field);
    }

    // Reads the first QLineEdit child of the field, the same one the click in enter aims at.
    static QString shown(DateField *field) { return field->findChild<QLineEdit *>()->text(); }

    std::unique_ptr<QWidget> screen;
    DateField *working = nullptr;
    DateField *purchase = nullptr;
    QLineEdit *after = nullptr;
    QPushButton *save = nullptr;
    // Grows by one date each time the save action actually runs.
    QList<QDate> saved;
};

TEST_F(DateFieldTest, TypedDigitsFillDayMonthAndYearInOrder)
{
    const struct {
        const char *name;
        bool purchaseField;
        bool click;
        QString typed;
        QString text;
        QDate date;
    } cases[] = {
        {"a whole date over another", false, false, QStringLiteral("31122026"), QStringLiteral("31/12/2026"), {2026, 12, 31}},
        {"a click anywhere starts at the day", false, true, QStringLiteral("31122026"), QStringLiteral("31/12/2026"), {2026, 12, 31}},
        {"the day alone keeps month and year", false, false, QStringLiteral("15"), QStringLiteral("15/02/2026"), {2026, 2, 15}},
        {"day and month", false, false, QStringLiteral("0703"), QStringLiteral("07/03/2026"), {2026, 3, 7}},
        {"a part of one digit ended by a slash", false, false, QStringLiteral("1/3/2027"), QStringLiteral("01/03/2027"), {2027, 3, 1}},
        {"Arabic digits", false, false, QStringLiteral("١٥٠٤٢٠٢٦"), QStringLiteral("15/04/2026"), {2026, 4, 15}},
        {"a leap day", false, false, QStringLiteral("29022028"), QStringLiteral("29/02/2028"), {2028, 2, 29}},
        {"digits past the year are ignored", false, false, QStringLiteral("0101202699"), QStringLiteral("01/01/2026"), {2026, 1, 1}},
        {"a purchase long before the books", true, false, QStringLiteral("15031995"), QStringLiteral("15/03/1995"), {1995, 3, 15}},
    };
    // The field is reset and re-entered for each case, so every typed sequence starts from
    // 20/02/2026 with digits going to the day. With "0703", the day becomes 07, the month 03 and
    // the year stays 2026.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DateField *field = c.purchaseField ? purchase : working;
        field->setDate(kShown);
        enter(field, c.click);
        type(c.typed);
        EXPECT_EQ(shown(field), c.text);
        // The watcher is made after typing, so only messages raised by the Tab that leaves the
        // field are counted, and none are expected.
        MessageWatcher messages;
        key(Qt::Key_Tab);
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(field->date(), c.date);
    }
}

TEST_F(DateFieldTest, ADateThatIsNotThereIsRefusedAndTheFocusStays)
{
    const struct {
        const char *name;
        bool purchaseField;
        QString typed;
        int leaveBy;   // the key that tries to leave
        QString message;
    } cases[] = {
        {"31 February", false, QStringLiteral("31022026"), Qt::Key_Return,
         QStringLiteral("التاريخ 31/02/2026 غير صحيح، يكتب اليوم ثم الشهر ثم السنة")},
        {"29 February of a common year", false, QStringLiteral("29022026"), Qt::Key_Tab,
         QStringLiteral("التاريخ 29/02/2026 غير صحيح، يكتب اليوم ثم الشهر ثم السنة")},
        {"month 13", false, QStringLiteral("0113"), Qt::Key_Return,
         QStringLiteral("التاريخ 01/13/2026 غير صحيح، يكتب اليوم ثم الشهر ثم السنة")},
        {"a working date before the books", false, QStringLiteral("15031995"), Qt::Key_Tab,
         QStringLiteral("التاريخ 15/03/1995 غير مقبول، يجب ان يكون بين 01/01/2000 و 31/12/2099")},
        {"day 00 of a purchase", true, QStringLiteral("00"), Qt::Key_Return,
         QStringLiteral("التاريخ 00/02/2026 غير صحيح، يكتب اليوم ثم الشهر ثم السنة")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The purchase case uses the any-date field, so only day 00 fails there, and it fails with
        // the same wording as the impossible dates.
        DateField *field = c.purchaseField ? purchase : working;
        field->setDate(kShown);
        enter(field);
        type(c.typed);
        MessageWatcher messages;
        // Return and Tab are both tried as the leaving key. Each must raise exactly one message
        // and keep the focus on the field.
        key(c.leaveBy);
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), field);
        // Nothing corrected: the text stays to be put right, the date is the one held before.
        EXPECT_TRUE(c.message.contains(shown(field))) << shown(field).toStdString();
        EXPECT_EQ(field->date(), kShown);
        // Put right where it stands, it is taken.
        type(QStringLiteral("28022026"));
        // The digits were typed without re-entering the field, yet they replace the whole refused
        // text starting from the day. The Tab then leaves with 28/02/2026.
        key(Qt::Key_Tab);
        EXPECT_EQ(field->date(), QDate(2026, 2, 28));
        // Still one message: the corrected date is taken without another.
        EXPECT_EQ(messages.texts().size(), 1);
    }
}

TEST_F(DateFieldTest, TabAndShiftTabLeaveTheFieldAndDigitsStartAgainAtTheDay)
{
    // Shift+Tab is sent as Key_Backtab with the Shift modifier, which key() cannot send because it
    // always uses NoModifier.
    const auto shiftTab = [this] {
        QWidget *target = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::sendEvent(target, &release);
        settle();
    };
    const struct {
        const char *name;
        DateField *from;
        QString typed;      // before leaving
        bool backwards;
        QWidget *to;
        QDate taken;        // what `from` holds afterwards
    } cases[] = {
        {"Tab on a date left as shown", working, {}, false, purchase, kShown},
        {"Tab after the day alone", working, QStringLiteral("15"), false, purchase, {2026, 2, 15}},
        {"Tab after day and month", working, QStringLiteral("0703"), false, purchase, {2026, 3, 7}},
        {"Tab after a whole date", purchase, QStringLiteral("01011999"), false, after, {1999, 1, 1}},
        {"Shift+Tab back to the field before", purchase, QStringLiteral("09"), true, working, {2026, 2, 9}},
    };
    // Both fields are reset each round, so `taken` shows how Tab completes partial input. "09" on
    // purchase gives 09/02/2026 before focus moves back to working.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        working->setDate(kShown);
        purchase->setDate(kShown);
        enter(c.from);
        type(c.typed);
        MessageWatcher messages;
        if (c.backwards)
            shiftTab();
        else
            key(Qt::Key_Tab);
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(QApplication::focusWidget(), c.to);
        EXPECT_EQ(c.from->date(), c.taken);
    }
    // Come back by Shift+Tab, the digits fill the day first, then the month and the year.
    working->setDate(kShown);
    // Entering purchase and going back by Shift+Tab checks that a field reached backwards still
    // starts at the day, not the year. "31122027" becomes 31/12/2027.
    enter(purchase);
    shiftTab();
    ASSERT_EQ(QApplication::focusWidget(), working);
    type(QStringLiteral("31122027"));
    key(Qt::Key_Tab);
    EXPECT_EQ(working->date(), QDate(2027, 12, 31));
    EXPECT_EQ(QApplication::focusWidget(), purchase);
}

TEST_F(DateFieldTest, NoActionRunsOnADateTheFieldDoesNotHold)
{
    enter(working);
    type(QStringLiteral("31022026"));
    MessageWatcher messages;
    // F12, a button's shortcut or a click: the action reads the dates through runAction.
    ScreenKit::runAction(screen.get(), [this] { saved.append(working->date()); });
    // The action did not run, one message was shown and the focus stayed, with 31/02/2026 still
    // typed.
    settle();
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), working);
    type(QStringLiteral("27022026"));
    // Typing again replaces the refused text. The click then runs the action once, with the
    // corrected date.
    save->click();
    EXPECT_EQ(saved, QList<QDate>{QDate(2026, 2, 27)});
}

TEST_F(DateFieldTest, EnterOnAButtonPressesIt)
{
    save->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Return and the keypad's Enter each click the focused button, and each click appends one
    // date.
    key(Qt::Key_Return);
    key(Qt::Key_Enter);
    EXPECT_EQ(saved.size(), 2);
}

TEST_F(DateFieldTest, StepsGoADayAtATime)
{
    working->setDate(QDate(2026, 1, 31));
    enter(working);
    // Up from 31 January crosses into the next month, giving 1 February.
    key(Qt::Key_Up);
    EXPECT_EQ(working->date(), QDate(2026, 2, 1));
    working->setDate(QDate(2026, 3, 1));
    // Down from 1 March 2026 gives 28 February, since 2026 is not a leap year.
    key(Qt::Key_Down);
    EXPECT_EQ(working->date(), QDate(2026, 2, 28));
}

} // namespace
