/*
 * Drives the entry screens and the period-lock screen against a seeded company database to check
 * how each one reacts to the period lock. SetUp clears the ledger tables and seeds a chart and two
 * entries, 3 on 15 March 2019 and 4 on 20 March. It then sets the lock to 15 March. Each test
 * builds one screen, fills its named child widgets, and compares notice labels, button states,
 * message texts and stored rows with the texts PeriodLock builds. host() creates one MainWindow on
 * demand for the screens that need a host.
 */
#include "app/core/appcontext.h"
#include "books/core/periodlock.h"
#include "entries/ui/tcomplex_entity.h"
#include "entries/ui/tcomplex_entity2.h"
#include "entries/ui/tdelete_entry.h"
#include "entries/ui/tmodify_entry.h"
#include "entries/ui/tperiodlock.h"
#include "shell/ui/mainwindow.h"
#include "store/actingoperator.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgerseed.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/screentesting.h"
#include "tests/support/workstation.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <memory>
#include <tuple>

namespace {


class PeriodLockScreensTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // If the base setup failed fatally, the steps below would act on an unusable database, so
        // setup stops here.
        if (HasFatalFailure())
            return;
        (void)kDeviceListFirst;
        Gui_Application();
        Open_Test_Workstation(context, db().settings());
        context.GenOpName = QStringLiteral("ali");
        // March 2019 is the month of both seeded entries and of every date the tests type.
        context.setWorkingMonth(QDate(2019, 3, 1));
        // Emptying these tables means each test starts from only the rows seeded below, so counts
        // such as entry 3's two lines are exact.
        db().empty({QStringLiteral("details"), QStringLiteral("analysis"), QStringLiteral("balancesheet"),
                    QStringLiteral("entitydesc"), QStringLiteral("tempentity"), QStringLiteral("tempentity2"),
                    QStringLiteral("sermethod"), QStringLiteral("periodlock"), QStringLiteral("audittrail")});
        Seed_Chart(conn());
        // Entry 3 falls on the lock date and the tests expect it locked, so the lock covers its
        // own day. Entry 4, five days later, stays open.
        Seed_Entry(conn(), 3, QDate(2019, 3, 15), {{"111", "100", "0"}, {"411", "0", "100"}}, QStringLiteral("مقفل"));
        Seed_Entry(conn(), 4, QDate(2019, 3, 20), {{"111", "7", "0"}, {"411", "0", "7"}}, QStringLiteral("مفتوح"));
        PeriodLock::set(conn(), lockDate, false);
    }

    template <typename W>
    static W *child(QWidget *screen, const char *name) { return Screen_Child<W>(screen, name); }
    static void type(QWidget *screen, const char *name, const QString &value) { child<QLineEdit>(screen, name)->setText(value); }
    static void click(QWidget *screen, const char *name) { child<QPushButton>(screen, name)->click(); }

    // The window is built only when a screen asks for a host, so the deletion and lock-screen
    // tests never create one. The fixture owns it, so it outlives the screen each test makes.
    ScreenHost &host()
    {
        if (!m_window)
            m_window = std::make_unique<MainWindow>(context);
        return *m_window;
    }

    // This is the lock every test starts from, and the expected notice and refusal texts are built
    // from it.
    const QDate lockDate{2019, 3, 15};
    AppContext context;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(PeriodLockScreensTest, TheModificationScreenShowsALockedEntryWithoutLettingItChange)
{
    TModify_Entry screen(context, host());
    screen.show();
    auto *notice = child<QLabel>(&screen, "LockNotice");
    for (const auto &[number, locked] : {std::pair{"3", true}, std::pair{"4", false}}) {
        SCOPED_TRACE(number);
        type(&screen, "E1", QString::fromLatin1(number));
        // Pressing Enter in E1 is what makes the screen load the typed entry number.
        Press_Enter(child<QLineEdit>(&screen, "E1"));
        EXPECT_EQ(notice->isVisible(), locked);
        if (locked)
            EXPECT_EQ(notice->text(), PeriodLock::readOnlyNotice(lockDate));
        // On a locked entry both buttons must be disabled, and on an open one both enabled.
        for (const char *button : {"B1", "B2"})
            EXPECT_EQ(child<QPushButton>(&screen, button)->isEnabled(), !locked) << button;
    }
}

TEST_F(PeriodLockScreensTest, TheJournalLoadsALockedEntryForViewingOnly)
{
    TComplex_Entity screen(context, host());
    screen.show();
    // RB2 is chosen before loading. The journal looks an entry up by number and date, so E8 is set
    // before the number is typed.
    child<QRadioButton>(&screen, "RB2")->setChecked(true);
    auto *notice = child<QLabel>(&screen, "LockNotice");
    for (const auto &[number, date, locked] : {std::tuple{"3", QDate(2019, 3, 15), true}, std::tuple{"4", QDate(2019, 3, 20), false}}) {
        SCOPED_TRACE(number);
        child<QDateEdit>(&screen, "E8")->setDate(date);
        type(&screen, "E1", QString::fromLatin1(number));
        Press_Enter(child<QLineEdit>(&screen, "E1"));
        EXPECT_EQ(notice->isVisible(), locked);
        EXPECT_EQ(child<QPushButton>(&screen, "B1")->isEnabled(), !locked);
    }
    // A new entry is offered again.
    child<QRadioButton>(&screen, "RB1")->setChecked(true);
    // Going back to RB1 must hide the notice and enable B1 again, even though the last loaded
    // entry was open.
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(child<QPushButton>(&screen, "B1")->isEnabled());
}

TEST_F(PeriodLockScreensTest, TheAdjustingEntrySaysItsDateIsLockedAndDoesNotSave)
{
    TComplex_Entity2 screen(context, host());
    screen.show();
    auto *notice = child<QLabel>(&screen, "LockNotice");
    // 15 March is the last locked day and 16 March the first free one.
    for (const auto &[date, locked] : {std::pair{QDate(2019, 3, 15), true}, std::pair{QDate(2019, 3, 16), false}}) {
        child<QDateEdit>(&screen, "E8")->setDate(date);
        EXPECT_EQ(notice->isVisible(), locked);
        EXPECT_EQ(child<QPushButton>(&screen, "B1")->isEnabled(), !locked);
    }
    // The comma operator sets the date first and then reads the notice. 1 March lies before the 15
    // March lock, so the refusal names both dates.
    EXPECT_EQ((child<QDateEdit>(&screen, "E8")->setDate(QDate(2019, 3, 1)), notice->text()),
              PeriodLock::refusal(lockDate, QDate(2019, 3, 1)));
}

TEST_F(PeriodLockScreensTest, TheDeletionScreenSaysTheEntryIsLockedBeforeAskingAnything)
{
    TDelete_Entry screen(context);
    screen.show();
    // The watcher would answer Yes to any question. Since its only text is the refusal and entry 3
    // still has two lines, the lock is reported before any question is asked.
    MessageWatcher watcher({QStringLiteral("Yes")});
    type(&screen, "E1", QStringLiteral("3"));
    click(&screen, "B1");
    EXPECT_EQ(watcher.texts(), QStringList{PeriodLock::refusal(lockDate, lockDate)});
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from details where entityno = 3")),
              QStringList{QStringLiteral("2")});
}

TEST_F(PeriodLockScreensTest, TheLockScreenRaisesAndAsksBeforeLowering)
{
    TPeriodLock screen(context);
    screen.show();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("قفل الفترة"));
    EXPECT_EQ(child<QLabel>(&screen, "LCurrent")->text(), QStringLiteral("15/03/2019"));

    auto *through = child<QDateEdit>(&screen, "E1");
    through->setDate(QDate(2019, 6, 30));
    {
        // This watcher is scoped so it ends before the watcher with queued answers is created for
        // the lowering steps.
        MessageWatcher raised;
        click(&screen, "B1");
        EXPECT_EQ(raised.texts(), QStringList{QStringLiteral("تم قفل الفترة حتى 30/06/2019")});
    }
    EXPECT_EQ(PeriodLock::read(conn()), QDate(2019, 6, 30));

    // Lowering: declined once, then agreed to.
    MessageWatcher watcher({QStringLiteral("No"), QStringLiteral("Yes")});
    through->setDate(QDate(2019, 1, 31));
    // The first question is answered No, so the lock stays at 30 June. The second press is
    // answered Yes and lowers it to 31 January.
    click(&screen, "B1");
    EXPECT_EQ(PeriodLock::read(conn()), QDate(2019, 6, 30));
    click(&screen, "B1");
    EXPECT_EQ(PeriodLock::read(conn()), QDate(2019, 1, 31));
    // The two questions and one further message make three texts. Only the opening of the first
    // question is checked.
    ASSERT_EQ(watcher.texts().size(), 3);
    EXPECT_TRUE(watcher.texts().at(0).startsWith(QStringLiteral("الفترة مقفلة حتى 30/06/2019، وتخفيض تاريخ القفل الى 31/01/2019")));
    EXPECT_EQ(child<QLabel>(&screen, "LCurrent")->text(), QStringLiteral("31/01/2019"));
}

TEST_F(PeriodLockScreensTest, BelowLevelThreeTheLockScreenOnlyShowsTheDate)
{
    // The operator now acts at level 2, one below the level the test name requires.
    context.companyConnection.actFor(ActingOperator::signedIn(QStringLiteral("سالم"), 2, true, {}));
    TPeriodLock screen(context);
    screen.show();
    EXPECT_EQ(child<QLabel>(&screen, "LCurrent")->text(), QStringLiteral("15/03/2019"));
    EXPECT_EQ(child<QLabel>(&screen, "LNotice")->text(), PeriodLock::levelRefusal());
    for (const char *control : {"E1", "B1", "B2"})
        EXPECT_FALSE(child<QWidget>(&screen, control)->isEnabled()) << control;
}

} // namespace
