/*
 * Checks the main window against a company test database: menus, shortcuts and toolbar built from
 * CommandMap, the screen each command opens, operator rights, the exit question, the caption and
 * status panels, and the working period kept in the thismonth table. SetUp opens a test
 * workstation into the shared AppContext and empties thismonth. Each test then builds its own
 * MainWindow over that context. Tests that change the operator, level or database in the context
 * afterwards call loadRights, showSignedIn or setUpPeriod so the window reads the new values.
 * setStoredPeriod seeds thismonth before a window reads it.
 */
#include "access/ui/tuser_rights.h"
#include "app/core/appcontext.h"
#include "app/core/commandmap.h"
#include "shell/ui/mainbackground.h"
#include "shell/ui/mainstatusbar.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/periodbar.h"
#include "shell/ui/screenfactories.h"
#include "store/query.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/workstation.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace {

class MainWindowTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base setup must succeed first; on a fatal failure nothing below runs, so no GUI or
        // workstation is opened over a database that failed to set up.
        CompanyDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The application object has to exist before any widget is built.
        Gui_Application();
        Open_Test_Workstation(m_context, db().settings());
        // With thismonth empty, every test starts on the fall-back-to-today path unless it seeds a
        // row itself.
        db().empty({QStringLiteral("thismonth")});
    }

    // Inserts a row and never replaces one, so a caller that wants exactly one stored period
    // empties thismonth first, as the per-case loop in the period test does.
    void setStoredPeriod(int month, int year)
    {
        Query q(conn());
        q.add(QStringLiteral("insert into thismonth (xmonth, xyear) values (:X1, :X2)"));
        q.bindInt(QStringLiteral("X1"), month).bindInt(QStringLiteral("X2"), year);
        q.exec();
    }

    // Shared by the window and the assertions: tests set operator and database fields here and
    // read back GenDate after the window writes it.
    AppContext m_context;
};

TEST_F(MainWindowTest, MenusFollowTheCommandMapInOrderWithShortcuts)
{
    MainWindow w(m_context);
    const QList<QAction *> menus = w.menuBar()->actions();
    // Exactly seven top-level menus, with captions in the order CommandMap::menus() lists them.
    ASSERT_EQ(menus.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(menus[i]->text(), CommandMap::menus()[i]);

    // Separators carry no caption, so only real entries of the first menu are gathered; the list
    // must be exactly these two, in order.
    QStringList visible;
    for (QAction *a : menus[0]->menu()->actions())
        if (!a->isSeparator())
            visible.append(a->text());
    EXPECT_EQ(visible, (QStringList{QStringLiteral("قيــــود اليومية"), QStringLiteral("خـــــروج")}));

    // Each expected shortcut is parsed from portable text into a QKeySequence, so the comparison
    // does not depend on how the platform spells keys.
    const struct { const char *id; const char *keys; } shortcuts[] = {
        {"entries.journal", "Ctrl+C"}, {"app.exit", "Esc"}, {"accounts.chart", "F5"}, {"accounts.chartSearch", "F4"}};
    for (const auto &s : shortcuts)
        EXPECT_EQ(w.action(QString::fromLatin1(s.id))->shortcut(), QKeySequence(QString::fromLatin1(s.keys))) << s.id;

    // The toolbar's trial balance is left out of its menu; the trading account is reached from
    // the menu, and the menu's "ميزان المراجعة" is the trial balance too.
    const QList<QAction *> accounts = menus[3]->menu()->actions();
    EXPECT_FALSE(accounts.contains(w.action(QStringLiteral("statements.trialBalance"))));
    for (const char *id : {"statements.trading", "statements.trialBalanceMenu", "statements.generalTrial"})
        EXPECT_TRUE(accounts.contains(w.action(QString::fromLatin1(id)))) << id;
    // The menu's own id carries the same caption as the third toolbar button, which is the
    // toolbar's trial balance.
    EXPECT_EQ(w.action(QStringLiteral("statements.trialBalanceMenu"))->text(), QStringLiteral("ميزان المراجعة"));
}

TEST_F(MainWindowTest, TheStatementsMenuReachesTheTradingAccountAndTheTrialBalance)
{
    MainWindow w(m_context);
    // The menu and toolbar trial-balance ids must both open the same screen, told apart only by
    // objectName.
    const struct { const char *id; const char *screen; } cases[] = {
        {"statements.trading", "Motajra"},
        {"statements.trialBalanceMenu", "Balance_Sheet"},
        {"statements.trialBalance", "Balance_Sheet"},
    };
    for (const auto &c : cases) {
        QWidget *screen = w.openCommand(QString::fromLatin1(c.id));
        ASSERT_NE(screen, nullptr) << c.id;
        EXPECT_EQ(screen->objectName(), QLatin1String(c.screen)) << c.id;
    }
}

TEST_F(MainWindowTest, EveryCommandHasItsScreenAndEachClickOpensAnotherInstance)
{
    MainWindow w(m_context);
    // No command is left under construction.
    const auto &built = Screen_Factories();
    for (const CommandSpec &c : CommandMap::commands()) {
        // Commands of kind Action run something directly and have no screen; every other kind must
        // have a factory, be marked built on its action, and not carry the under-construction
        // tooltip.
        if (c.opens == CommandSpec::Opens::Action)
            continue;
        EXPECT_TRUE(built.contains(c.id)) << c.id.toStdString();
        EXPECT_TRUE(w.action(c.id)->property("built").toBool()) << c.id.toStdString();
        EXPECT_NE(w.action(c.id)->toolTip(), QStringLiteral("قيد الانشاء")) << c.id.toStdString();
    }
    EXPECT_TRUE(w.action(QStringLiteral("entries.journal"))->isEnabled());
    // A built screen: each click opens a further instance inside the window.
    auto *area = w.findChild<QMdiArea *>(QStringLiteral("MdiArea"));
    // Opening the same command twice must give two separate widgets in two MDI subwindows, and
    // lastOpened must report the newer one.
    QWidget *first = w.openCommand(QStringLiteral("accounts.types"));
    QWidget *second = w.openCommand(QStringLiteral("accounts.types"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(w.lastOpened(QStringLiteral("accounts.types")), second);
}

// A screen registered under a mistyped id would leave its command without a screen unnoticed.
TEST(ScreenTable, EveryCommandHasAScreen)
{
    // Screen_Table_Faults lists every mismatch it finds; only an empty list passes.
    EXPECT_EQ(Screen_Table_Faults(), QStringList{});
}

TEST_F(MainWindowTest, ToolbarHasTheTenButtonsInOrder)
{
    MainWindow w(m_context);
    const QStringList expected = {QStringLiteral("تسجيل قيد"), QStringLiteral("حركة حساب"), QStringLiteral("ميزان المراجعة"),
                                  QStringLiteral("بحث"), QStringLiteral("تجميعي"), QStringLiteral("تحليلي"),
                                  QStringLiteral("الدليل "), QStringLiteral("اليومية"), QStringLiteral("تسجيل خروج"),
                                  QStringLiteral("خروج")};
    QStringList captions;
    // Buttons are looked up by objectName ToolButton1 to ToolButton10. The captions are compared
    // as one ordered list, exactly, including the trailing space of the seventh. The absent
    // ToolButton11 makes ten the exact count.
    for (int i = 1; i <= 10; ++i) {
        auto *b = w.findChild<QToolButton *>(QStringLiteral("ToolButton%1").arg(i));
        ASSERT_NE(b, nullptr) << i;
        captions.append(b->text());
    }
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(w.findChild<QToolButton *>(QStringLiteral("ToolButton11")), nullptr);
}

TEST_F(MainWindowTest, RightsDisableOnlyTheCommandsTheyGovern)
{
    MainWindow w(m_context);
    // With the first argument false, only commands whose right is in the list stay enabled; M26 is
    // listed, M29 is not, and commands tied to no right are untouched.
    w.applyRights(false, {QStringLiteral("M26")});
    EXPECT_TRUE(w.action(QStringLiteral("access.newOperator"))->isEnabled());  // M26 granted
    EXPECT_FALSE(w.action(QStringLiteral("access.rights"))->isEnabled());     // M29 withheld
    EXPECT_TRUE(w.action(QStringLiteral("app.exit"))->isEnabled());           // no right
    // The about box and one's own password need none.
    EXPECT_TRUE(w.action(QStringLiteral("app.about"))->isEnabled());
    EXPECT_TRUE(w.action(QStringLiteral("access.changePassword"))->isEnabled());
    // A command disabled by rights opens nothing: openCommand gives nullptr.
    EXPECT_EQ(w.openCommand(QStringLiteral("access.rights")), nullptr);
    // True re-enables every command, even with an empty list.
    w.applyRights(true, {});
    EXPECT_TRUE(w.action(QStringLiteral("access.rights"))->isEnabled());
}

TEST_F(MainWindowTest, StoredRightsOfTheSignedInOperatorAreApplied)
{
    db().empty({QStringLiteral("rights")});
    // The clerk's row grants M32 only and leaves M29, the right behind access.rights, unset.
    conn().execute(QStringLiteral("insert into Rights (Name, M32) values ('clerk', 1)"));
    MainWindow w(m_context);
    // The context is filled after the window exists; loadRights reads the operator name and level
    // at the moment it is called.
    m_context.GenOpName = QStringLiteral("clerk");
    m_context.OperatorLevel = 1;
    w.loadRights();
    EXPECT_FALSE(w.action(QStringLiteral("access.rights"))->isEnabled());
    EXPECT_TRUE(w.action(QStringLiteral("app.about"))->isEnabled());
    m_context.OperatorLevel = 3;   // level 3 and above keep every command
    w.loadRights();
    EXPECT_TRUE(w.action(QStringLiteral("access.rights"))->isEnabled());
    // An operator with no Rights row at level 1 ends with access.rights enabled, unlike the clerk
    // whose row withholds it.
    m_context.GenOpName = QStringLiteral("nobody-has-a-row");
    m_context.OperatorLevel = 1;
    w.loadRights();
    EXPECT_TRUE(w.action(QStringLiteral("access.rights"))->isEnabled());
}

// The window follows rights saved in the rights screen, not only those read at sign-in.
TEST_F(MainWindowTest, RightsSavedInTheRightsScreenReachTheCommands)
{
    db().empty({QStringLiteral("rights")});
    // The clerk starts with both M26 and M29, so the rights screen can be opened and
    // access.newOperator is enabled.
    conn().execute(QStringLiteral("insert into Rights (Name, M26, M29) values ('clerk', 1, 1)"));
    m_context.GenOpName = QStringLiteral("clerk");
    m_context.OperatorLevel = 1;
    MainWindow w(m_context);
    w.loadRights();
    MessageWatcher watcher;   // the operator list needs the central database, absent here
    auto *screen = qobject_cast<TUser_Rights *>(w.openCommand(QStringLiteral("access.rights")));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(w.action(QStringLiteral("access.newOperator"))->isEnabled());
    // Changing the row alone does not reach the window; only the rightsSaved signal makes it
    // reread, which turns access.newOperator off.
    conn().execute(QStringLiteral("update Rights set M26 = 0 where Name = 'clerk'"));
    emit screen->rightsSaved();
    EXPECT_FALSE(w.action(QStringLiteral("access.newOperator"))->isEnabled());
}

TEST_F(MainWindowTest, ExitAsksAndNoLeavesEverythingAsItWas)
{
    MainWindow w(m_context);
    w.show();
    {
        // The watcher answers the one question with No: close() returns false and the window stays
        // shown. The block ends this watcher before the Yes watcher is made.
        MessageWatcher no({QStringLiteral("No")});
        EXPECT_FALSE(w.close());
        ASSERT_EQ(no.texts().size(), 1);
        EXPECT_EQ(no.texts().first(), QStringLiteral("هل ترغب فعلاً في إنهاء عمل البرنامج"));
    }
    EXPECT_TRUE(w.isVisible());
    MessageWatcher yes({QStringLiteral("Yes")});
    // The exit command goes through the same question; answered Yes, the window hides.
    w.action(QStringLiteral("app.exit"))->trigger();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindowTest, SignedInCaptionAndStatusPanels)
{
    MainWindow w(m_context);
    // Before sign-in the caption is the fixed program title. showSignedIn replaces it with
    // GenDataBase and fills the status panels: 6 the operator, 9 the level, 1 the date caption, 0
    // today as dd/MM/yyyy.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("سجلان للحسابات العامة "));
    m_context.GenDataBase = db().name();
    m_context.GenOpName = QStringLiteral("مدير");
    m_context.OperatorLevel = 3;
    w.showSignedIn();
    EXPECT_EQ(w.windowTitle(), db().name());
    EXPECT_EQ(w.statusPanels()->panelText(6), QStringLiteral("مدير"));
    EXPECT_EQ(w.statusPanels()->panelText(9), QStringLiteral("3"));
    EXPECT_EQ(w.statusPanels()->panelText(1), QStringLiteral("التاريخ"));
    EXPECT_EQ(w.statusPanels()->panelText(0), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(w.background()->versionLabel()->text().isEmpty());
}

TEST_F(MainWindowTest, PeriodSetUpFromTheStoredPeriod)
{
    // The month box index is always month − 1 and GenDate is the first of the month. Years outside
    // 2000–2099 are expected at the nearer bound: 7/1999 shows 2000 and sets 2000-07-01, 12/2150
    // shows 2099 and sets 2099-12-01.
    const struct { int month; int year; int shownYear; QDate date; } cases[] = {
        {3, 2019, 2019, QDate(2019, 3, 1)},
        {7, 1999, 2000, QDate(2000, 7, 1)},
        {12, 2150, 2099, QDate(2099, 12, 1)},
    };
    for (const auto &c : cases) {
        // Each case empties thismonth and builds a fresh window so only its own row is read.
        db().empty({QStringLiteral("thismonth")});
        setStoredPeriod(c.month, c.year);
        MainWindow w(m_context);
        w.setUpPeriod();
        EXPECT_EQ(w.periodBar()->yearBox()->value(), c.shownYear);
        EXPECT_EQ(w.periodBar()->monthBox()->currentIndex(), c.month - 1);
        EXPECT_EQ(m_context.GenDate, c.date);
    }
}

TEST_F(MainWindowTest, EmptyPeriodTableFallsBackToTodayAndUpdateChangesThisRunOnly)
{
    MainWindow w(m_context);
    w.setUpPeriod();
    const QDate today = QDate::currentDate();
    // With no stored row the period falls back to the first of the current month.
    EXPECT_EQ(m_context.GenDate, QDate(today.year(), today.month(), 1));

    // Index 1 is February, so the update should set 2024-02-01. The only message is the
    // confirmation, and thismonth is still empty afterwards: with no stored row the update changes
    // only the running context.
    w.periodBar()->monthBox()->setCurrentIndex(1);
    w.periodBar()->yearBox()->setValue(2024);
    MessageWatcher ok;
    w.periodBar()->findChild<QPushButton *>(QStringLiteral("UpdateDate"))->click();
    EXPECT_EQ(ok.texts(), QStringList{QStringLiteral("تم ضبط التاريخ بصورة صحيحة")});
    EXPECT_EQ(m_context.GenDate, QDate(2024, 2, 1));
    Query q(conn());
    q.add(QStringLiteral("select count(*) as n from thismonth"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("n")).toInt(), 0);
}

TEST_F(MainWindowTest, UpdateStoresThePeriodInEveryRow)
{
    // With a row stored, updatePeriod writes index 10 + 1 = 11 and year 2031 to the table as well
    // as to GenDate.
    setStoredPeriod(1, 2020);
    MainWindow w(m_context);
    w.setUpPeriod();
    w.periodBar()->monthBox()->setCurrentIndex(10);
    w.periodBar()->yearBox()->setValue(2031);
    MessageWatcher ok;
    w.periodBar()->updatePeriod();
    Query q(conn());
    q.add(QStringLiteral("select xmonth, xyear from thismonth"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("xmonth")).toInt(), 11);
    EXPECT_EQ(q.field(QStringLiteral("xyear")).toInt(), 2031);
    EXPECT_EQ(m_context.GenDate, QDate(2031, 11, 1));
}

} // namespace
