/*
 * Runs the real main window against a test company database, opens journal screens through its
 * entries.journal command and types lines with synthetic key events. The fixture empties the
 * ledger, buffer and numbering tables, seeds the chart, sets the operator name and working month,
 * and waits until the main window is active. A second connection to the same database lets an
 * EntryRegistration for the same operator change the shared new-entry buffer outside the window.
 * Checks compare the grid DBGrid1 with the buffer table tempentity and the ledger table details.
 */
#include "app/core/appcontext.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "entries/core/entryregistration.h"
#include "entries/ui/tcomplex_entity.h"
#include "shell/ui/mainbackground.h"
#include "shell/ui/mainwindow.h"
#include "tests/entries/entrytestdata.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/mainwindowshown.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/screentesting.h"
#include "tests/support/workstation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QThread>

#include <memory>

namespace {


// Two journal windows of one operator, opened from the main window as he opens them: they share
// his new-entry buffer, and neither registers a line it has not shown.
class JournalWindowsTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        Gui_Application();
        db().empty({QStringLiteral("details"), QStringLiteral("analysis"), QStringLiteral("balancesheet"),
                    QStringLiteral("entitydesc"), QStringLiteral("tempentity"), QStringLiteral("tempentity2"),
                    QStringLiteral("sermethod")});
        Seed_Chart(conn());
        Open_Test_Workstation(m_context, db().settings());
        m_context.GenOpName = QStringLiteral("علي");
        m_context.setWorkingMonth(QDate(2019, 3, 1));
        m_window = Show_Main_Window(m_context);
        // Polls up to 200 times with 10 ms sleeps, about two seconds, until the main window is
        // active; the assert stops the test if it never is.
        for (int i = 0; i < 200 && !m_window->isActiveWindow(); ++i) {
            Settle_Events();
            QThread::msleep(10);
        }
        ASSERT_TRUE(m_window->isActiveWindow());
        m_context.setWorkingMonth(QDate(2019, 3, 1));
    }

    void TearDown() override { Close_Main_Window(m_window); }

    TComplex_Entity *open()
    {
        // A failed cast only records a failure and returns null, so callers assert on the result
        // before using it.
        auto *screen = qobject_cast<TComplex_Entity *>(Open_Command(*m_window, "entries.journal"));
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    void activate(TComplex_Entity *screen)
    {
        // Each screen sits in an MDI subwindow, so its parent widget is the one to bring forward;
        // settling events lets the screen react to the activation.
        m_window->background()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(screen->parentWidget()));
        Settle_Events();
    }

    static void press(QWidget *w, int key)
    {
        // Press and release are sent straight to the widget, so the key reaches it whatever holds
        // the focus.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(w, &up);
    }

    // One line typed field by field, added with F8 (debit) or F9 (credit).
    static void typeLine(TComplex_Entity *screen, const char *amount, const char *account, int key)
    {
        const auto edit = [screen](const char *name) { return Screen_Child<QLineEdit>(screen, name); };
        // Return moves on from amount to account to description, and the final key chooses the
        // side.
        edit("E2")->setFocus();
        edit("E2")->setText(QLatin1String(amount));
        press(edit("E2"), Qt::Key_Return);
        edit("E3")->setText(QLatin1String(account));
        press(edit("E3"), Qt::Key_Return);
        edit("Edit3")->setText(QStringLiteral("بيان"));
        press(edit("Edit3"), key);
    }

    static void registerEntry(TComplex_Entity *screen, const QString &description)
    {
        Screen_Child<QLineEdit>(screen, "E7")->setText(description);
        Screen_Child<QPushButton>(screen, "B1")->click();
        Settle_Events();
    }

    // The lines a window shows, as "account|debit|credit".
    static QStringList shown(TComplex_Entity *screen)
    {
        const ResultTableModel *model = Screen_Child<ResultGrid>(screen, "DBGrid1")->resultModel();
        QStringList rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            // Amounts read back with three decimals: 10 typed shows as 10.000.
            rows << QStringLiteral("%1|%2|%3").arg(model->field(r, QStringLiteral("accno")).toString(),
                                                   model->field(r, QStringLiteral("madeen")).toString(),
                                                   model->field(r, QStringLiteral("daeen")).toString());
        }
        return rows;
    }

    QStringList ledger()
    {
        // Ordering by sn lists the ledger rows in the order they were stored.
        return Rows_Of(conn(), QStringLiteral("select entityno, accno, madeen, daeen, description from details order by sn"));
    }

    AppContext m_context;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(JournalWindowsTest, AWindowAtTheFrontShowsEveryLineOfTheOperatorsBuffer)
{
    TComplex_Entity *first = open();
    TComplex_Entity *second = open();
    ASSERT_TRUE(first && second);
    // The second window opens empty because nothing is in the buffer yet.
    EXPECT_TRUE(shown(second).isEmpty());
    activate(first);
    typeLine(first, "10", "111", Qt::Key_F8);
    typeLine(first, "10", "411", Qt::Key_F9);
    activate(second);
    // Bringing the second window forward reloads it, so it shows both lines typed in the first.
    EXPECT_EQ(shown(second), (QStringList{QStringLiteral("111|10.000|0.000"), QStringLiteral("411|0.000|10.000")}));
    // Removed here, gone there too once the first window is back at the front.
    MessageWatcher yes({QStringLiteral("Yes")});
    second->selectLine(0);
    Settle_Events();
    activate(first);
    EXPECT_EQ(shown(first), QStringList{QStringLiteral("411|0.000|10.000")});
}

// Lines the same operator adds or removes elsewhere (another window or workstation) while a
// window is at the front: its save refuses, says why, writes nothing and shows the buffer as
// it is; only then may the lines go in together.
TEST_F(JournalWindowsTest, ASaveNeverRegistersALineTheWindowHasNotShown)
{
    const struct {
        const char *what;
        std::vector<std::pair<bool, const char *>> elsewhere;   // debit?, amount on 111
        QString after;                                          // the second attempt's answer
    } cases[] = {
        {"half an entry added elsewhere", {{true, "10"}}, QStringLiteral("الجانب الدائن لا يساوي الجانب المدين")},
        {"a whole entry added elsewhere", {{true, "10"}, {false, "10"}}, QStringLiteral("تم تسجيل القيد بنجاح")},
    };
    auto other = db().openSecondConnection();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case clears buffer and ledger so the counts below start at zero.
        conn().execute(QStringLiteral("delete from tempentity"));
        conn().execute(QStringLiteral("delete from details"));
        TComplex_Entity *screen = open();
        ASSERT_TRUE(screen);
        typeLine(screen, "5", "1101", Qt::Key_F8);
        typeLine(screen, "5", "411", Qt::Key_F9);
        EntryRegistration elsewhere(*other, QStringLiteral("علي"));
        for (const auto &[debit, amount] : c.elsewhere)
            elsewhere.addLine(EntryRegistration::Buffer::New, debit, Entry_Line("1", QDate::currentDate(), QStringLiteral("111"), amount));
        ASSERT_EQ(shown(screen).size(), 2);

        MessageWatcher watcher;
        registerEntry(screen, QStringLiteral("قيدي"));
        // The first save finds lines it has not shown, so it refuses, writes nothing and reloads:
        // 2 typed lines plus the 1 or 2 added elsewhere.
        EXPECT_EQ(watcher.texts(), QStringList{EntryRegistration::kLinesAddedElsewhere});
        EXPECT_TRUE(ledger().isEmpty());
        EXPECT_EQ(shown(screen).size(), 2 + c.elsewhere.size());

        watcher.clear();
        // Half an entry added leaves 15 debit against 5 credit, refused with nothing written; a
        // whole entry gives 15 against 15, and all 4 lines register.
        registerEntry(screen, QStringLiteral("معاً"));
        EXPECT_EQ(watcher.texts(), QStringList{c.after});
        EXPECT_EQ(ledger().size(), c.elsewhere.size() == 2 ? 4 : 0);
        // Closing every subwindow lets the next case open a fresh screen.
        m_window->background()->closeAllSubWindows();
        Settle_Events();
    }

    // A line removed elsewhere is not registered either, nor is the rest without it.
    conn().execute(QStringLiteral("delete from tempentity"));
    conn().execute(QStringLiteral("delete from details"));
    TComplex_Entity *screen = open();
    typeLine(screen, "7", "111", Qt::Key_F8);
    typeLine(screen, "7", "411", Qt::Key_F9);
    EntryRegistration elsewhere(*other, QStringLiteral("علي"));
    // min(sn) is the first line typed, the 111 debit, so only the 411 credit is left in the
    // buffer.
    elsewhere.deleteLine(EntryRegistration::Buffer::New,
                         Rows_Of(conn(), QStringLiteral("select min(sn) from tempentity")).value(0).toInt());
    MessageWatcher watcher;
    registerEntry(screen, QStringLiteral("قيد"));
    EXPECT_EQ(watcher.texts(), QStringList{EntryRegistration::kLinesRemovedElsewhere});
    EXPECT_TRUE(ledger().isEmpty());
    // After refusing, the window reloads and shows only the remaining credit line.
    EXPECT_EQ(shown(screen), QStringList{QStringLiteral("411|0.000|7.000")});
}

// "تراجع" throws away the lines the window shows; a line the operator added elsewhere meanwhile
// stays in the buffer, and the window shows it.
TEST_F(JournalWindowsTest, DiscardingThrowsAwayOnlyTheLinesTheWindowShows)
{
    TComplex_Entity *screen = open();
    typeLine(screen, "7", "111", Qt::Key_F8);
    typeLine(screen, "7", "411", Qt::Key_F9);
    auto other = db().openSecondConnection();
    // This line comes in after the window last refreshed, so the window has never shown it.
    EntryRegistration(*other, QStringLiteral("علي"))
        .addLine(EntryRegistration::Buffer::New, true, Entry_Line("1", QDate::currentDate(), QStringLiteral("1101"), "3"));

    MessageWatcher yes({QStringLiteral("Yes")});
    // BitBtn3 discards after a confirmation, which the watcher answers Yes.
    Screen_Child<QPushButton>(screen, "BitBtn3")->click();
    Settle_Events();
    // Only the 1101 line from the other connection remains in tempentity, and the window reloads
    // to show it.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen from tempentity")), QStringList{QStringLiteral("1101|3.000")});
    EXPECT_EQ(shown(screen), QStringList{QStringLiteral("1101|3.000|0.000")});
}

} // namespace
