// The main window as an operator meets it: shown, active, with its work area, keys and rights.
#include "access/core/operatorrights.h"
#include "accounts/ui/ttvacc_chart.h"
#include "app/core/appcontext.h"
#include "app/core/commandmap.h"
#include "shell/ui/aboutbox.h"
#include "shell/ui/mainbackground.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/screenfactories.h"
#include "app/widgets/amountedit.h"
#include "reports/spreadsheet/spreadsheetwriter.h"
#include "entries/core/entryregistration.h"
#include "entries/ui/tcomplex_entity.h"
#include "entries/ui/tunbalanceentity.h"
#include "store/inputerror.h"
#include "store/rightsgate.h"
#include "store/query.h"
#include "tests/support/mainwindowshown.h"
#include "tests/support/screentesting.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/testcentral.h"
#include "tests/support/workstation.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgerseed.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The exact message text that a MessageWatcher must capture when a command or screen is refused
// for lack of a right. The tests compare whole message lists against it, so a change in the shown
// wording has to be made here too.
const QString kNoRight = QStringLiteral("لا تملك صلاحية استخدام هذا الامر");

// Each test gets a company database with the listed tables emptied, its own central database for
// operators, and a shown, active main window for operator clerk at level 1 working in March 2019.
// The fixture helpers read the window and its work area as they are at the moment of the call.
class ShellTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        // If the base setup fails fatally, db() and conn() cannot be used, so nothing after it may
        // run.
        CompanyDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The application object must exist before any widget is built.
        Gui_Application();
        // Rights is emptied here, before the window is shown, so the rights the window loads come
        // from this test alone. Emptying details means the unbalanced check starts with nothing to
        // find.
        db().empty({QStringLiteral("thismonth"), QStringLiteral("details"), QStringLiteral("Rights"),
                    QStringLiteral("tempentity"), QStringLiteral("tempentity2")});
        Open_Test_Workstation(m_context, db().settings());
        // The central connection points at this test's central database, so operators added
        // through m_central are the ones the rights screen lists.
        ConnectionSettings central = Test_Server_Settings();
        central.database = m_central.name();
        m_context.centralConnection.setSettings(central);
        m_context.GenOpName = QStringLiteral("clerk");
        m_context.OperatorLevel = 1;
        // March 2019 matches every row the tests seed (mon '03', yr '2019', dated 2019-03-10).
        m_context.setWorkingMonth(QDate(2019, 3, 1));

        m_window = Show_Main_Window(m_context);
        // Key clicks go to the focus widget, so a window that never becomes active would leave
        // every key test meaningless.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        settle();
    }

    // Runs even after a failed assertion, so a window left over from one test cannot take keys or
    // focus in the next.
    void TearDown() override { Close_Main_Window(m_window); }

    // Lets queued calls and deferred deletions run, as the event loop would between keys.
    static void settle() { Settle_Events(); }

    MainBackground *area() const { return m_window->background(); }
    int frames() const { return area()->subWindowList().size(); }
    static QWidget *focused() { return QApplication::focusWidget(); }

    // Writes the operator's rights row and then reloads, because the window keeps the rights it
    // read when it was shown until loadRights is called. An empty set still saves a row that
    // grants nothing. That differs from having no row at all, which leaves an operator unbound.
    void grantOnly(const QSet<QString> &rights)
    {
        OperatorRights(conn()).save(m_context.GenOpName, rights);
        m_window->loadRights();
    }

    // Every rights column, so that removing one name gives all but that right.
    static QSet<QString> allRights()
    {
        return QSet<QString>(OperatorRights::columns().begin(), OperatorRights::columns().end());
    }

    // Entry 7 gets a single debit line of 10 and no credit, so it cannot balance: 10 debit against
    // 0 credit.
    void seedUnbalancedEntry()
    {
        conn().execute(QStringLiteral("insert into details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen, description) "
                                      "values ('MJ', 'MJ', 7, '03', '2019', '2019-03-10', '111', 10, 0, 'x')"));
    }

    TestCentralDatabase m_central;
    AppContext m_context;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(ShellTest, EscClosesTheScreenInFrontAndWithNoneOpenAsksToExit)
{
    // Four screens are opened in a row, and the last one, entries.journal, ends up in front.
    for (const char *id : {"accounts.types", "accounts.chart", "entries.unbalanced", "entries.journal"})
        ASSERT_NE(m_window->openCommand(QString::fromLatin1(id)), nullptr) << id;
    settle();
    // Inside the screen in front, where its own Esc and the window's met and neither fired.
    QWidget *front = area()->currentSubWindow()->widget();
    ASSERT_TRUE(focused() && front->isAncestorOf(focused()));
    // Counts down from 4, and each Esc must close exactly one frame. After each settle, focus
    // passes to the next screen; when nothing holds focus, the key goes to the work area.
    for (int open = 4; open > 0; --open) {
        ASSERT_EQ(frames(), open);
        QTest::keyClick(focused() ? focused() : area(), Qt::Key_Escape);
        settle();
    }
    EXPECT_EQ(frames(), 0);

    // With no screen left, Esc reaches the window and asks one question. The watcher is given the
    // answer No, so the window must still be visible afterwards.
    MessageWatcher no({QStringLiteral("No")});
    QTest::keyClick(focused() ? focused() : m_window.get(), Qt::Key_Escape);
    EXPECT_EQ(no.texts(), QStringList{QStringLiteral("هل ترغب فعلاً في إنهاء عمل البرنامج")});
    EXPECT_TRUE(m_window->isVisible());
}

TEST_F(ShellTest, AScreenClosedByItsOwnButtonTakesItsFrameAlong)
{
    // Each case pairs a command with the button name its screen uses to close itself.
    const struct { const char *id; const char *button; } cases[] = {
        {"accounts.types", "B4"}, {"accounts.chart", "btnExit"}, {"entries.unbalanced", "B4"},
        {"access.rights", "CloseButton"}, {"search.byDate", "B3"}, {"search.byNumber", "B3"},
    };
    for (const auto &c : cases) {
        QWidget *screen = m_window->openCommand(QString::fromLatin1(c.id));
        ASSERT_NE(screen, nullptr) << c.id;
        settle();
        auto *button = screen->findChild<QPushButton *>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr) << c.id;
        button->click();
        settle();
        // Every case must end at 0 frames. A screen that closed but left its frame behind would
        // show here as 1 and would also start the next case at 1.
        EXPECT_EQ(frames(), 0) << c.id;
    }
}

TEST_F(ShellTest, EveryToolbarButtonOfABuiltCommandOpensItsScreen)
{
    const auto &built = Screen_Factories();
    int pressed = 0;
    // Buttons ToolButton1 to ToolButton10 match CommandMap::toolbar() by position: button i shows
    // entry i-1.
    for (int i = 1; i <= 10; ++i) {
        auto *button = m_window->findChild<QToolButton *>(QStringLiteral("ToolButton%1").arg(i));
        ASSERT_NE(button, nullptr) << i;
        const ToolbarSpec &spec = CommandMap::toolbar().at(i - 1);
        EXPECT_EQ(button->text(), spec.caption);
        // Empty entries open nothing, and app.exit would end the session, so neither is pressed.
        if (spec.commandId.isEmpty() || spec.commandId == QLatin1String("app.exit"))
            continue;
        if (!built.contains(spec.commandId)) {
            // Not built yet: the button stays off until its screen exists.
            EXPECT_FALSE(button->isEnabled()) << i;
            continue;
        }
        const int before = frames();
        button->click();
        settle();
        // lastOpened names the screen this button's command produced. Checking the frame count as
        // well proves the click added exactly one frame.
        QWidget *screen = m_window->lastOpened(spec.commandId);
        ASSERT_NE(screen, nullptr) << spec.commandId.toStdString();
        EXPECT_EQ(frames(), before + 1) << spec.commandId.toStdString();
        EXPECT_TRUE(screen->isVisible()) << spec.commandId.toStdString();
        ++pressed;
    }
    // Guards against the test passing with nothing pressed if most commands were still unbuilt.
    EXPECT_GE(pressed, 3);

    // Commands the map hides stay out of their menus but are not hidden actions, which Qt
    // would disable: the toolbar reaches them as soon as their screens exist.
    for (const CommandSpec &c : CommandMap::commands()) {
        if (!c.hidden)
            continue;
        QAction *a = m_window->action(c.id);
        EXPECT_TRUE(a->isVisible()) << c.id.toStdString();
        // A hidden command is enabled exactly when its screen is built, as for any other action.
        EXPECT_EQ(a->isEnabled(), a->property("built").toBool()) << c.id.toStdString();
        for (QAction *menu : m_window->menuBar()->actions())
            EXPECT_FALSE(menu->menu()->actions().contains(a)) << c.id.toStdString();
    }
}

// Which right governs each command that had none of its own.
TEST_F(ShellTest, CommandsWithoutARightOfTheirOwnFollowTheirGroupsRight)
{
    // Each row pairs a command with the right it now follows. For search.byNumber, for example,
    // every right except M3 must refuse it, and M3 alone must open it.
    const struct { const char *id; const char *right; } decisions[] = {
        {"search.byNumber", "M3"}, {"search.byDate", "M3"}, {"search.byAccount", "M3"}, {"search.byAmount", "M3"},
        {"entries.unbalanced", "M3"}, {"entries.adjusting", "M3"}, {"entries.delete", "M25"},
        {"entries.numbering", "M25"}, {"entries.renumber", "M25"}, {"accounts.types", "M16"},
    };
    for (const auto &d : decisions) {
        const QString id = QString::fromLatin1(d.id);
        EXPECT_EQ(CommandMap::find(id)->right, QString::fromLatin1(d.right)) << d.id;
        QSet<QString> all = allRights();
        all.remove(QString::fromLatin1(d.right));
        grantOnly(all);
        EXPECT_EQ(m_window->openCommand(id), nullptr) << d.id;
        grantOnly({QString::fromLatin1(d.right)});
        EXPECT_NE(m_window->openCommand(id), nullptr) << d.id;
        // Clears the work area so each case starts with no frames.
        area()->closeAllSubWindows();
        settle();
    }
}

TEST_F(ShellTest, TheChartOpenedFromOtherScreensAsksTheChartsRights)
{
    // The journal's picker opens without the chart's rights, but changes nothing.
    grantOnly({QStringLiteral("M3")});
    QWidget *journal = m_window->openCommand(QStringLiteral("entries.journal"));
    ASSERT_NE(journal, nullptr);
    settle();
    // F5 in the journal's E2 field opens the chart as a modal picker.
    QTest::keyClick(journal->findChild<QLineEdit *>(QStringLiteral("E2")), Qt::Key_F5);
    settle();
    auto *picker = qobject_cast<TtvAcc_Chart *>(QApplication::activeModalWidget());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->mode(), TtvAcc_Chart::Mode::Pick);
    EXPECT_FALSE(picker->mayChange());
    for (const char *change : {"btnAdd", "btnUpdate", "btnDelete", "btnimportExcel"})
        EXPECT_FALSE(picker->findChild<QPushButton *>(QString::fromLatin1(change))->isEnabled()) << change;
    // Over the main window, not in a corner of the desktop.
    EXPECT_LT((picker->frameGeometry().center() - m_window->frameGeometry().center()).manhattanLength(), 80);
    picker->close();
    settle();

    // Browsing from a search screen needs one of the chart's rights.
    QWidget *search = m_window->openCommand(QStringLiteral("search.byNumber"));
    ASSERT_NE(search, nullptr);
    settle();
    auto *searchNumber = search->findChild<QLineEdit *>(QStringLiteral("E1"));
    searchNumber->setFocus();
    {
        MessageWatcher refused;
        // Without M17 the F4 key only shows the refusal message, and no modal dialog appears.
        QTest::keyClick(searchNumber, Qt::Key_F4);
        settle();
        EXPECT_EQ(refused.texts(), QStringList{kNoRight});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // Adding M17 to M3 lets the same F4 key open the chart, still unable to change anything.
    grantOnly({QStringLiteral("M3"), QStringLiteral("M17")});
    searchNumber->setFocus();
    QTest::keyClick(searchNumber, Qt::Key_F4);
    settle();
    auto *browser = qobject_cast<TtvAcc_Chart *>(QApplication::activeModalWidget());
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->mayChange());
    browser->close();
    settle();
}

TEST_F(ShellTest, TheUnbalancedCheckOpensTheJournalOnlyWithItsRight)
{
    seedUnbalancedEntry();
    auto *check = qobject_cast<TUnBalanceEntity *>(m_window->openCommand(QStringLiteral("entries.unbalanced")));
    ASSERT_NE(check, nullptr);
    // With rb1 chosen and CheckBox1 cleared, showResult lists entry 7 from the seeded row, so row
    // 0 exists for openEntry.
    check->findChild<QRadioButton *>(QStringLiteral("rb1"))->setChecked(true);
    check->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(false);
    check->showResult();
    // Rights saved meanwhile take the journal away.
    grantOnly({});
    MessageWatcher refused;
    EXPECT_EQ(check->openEntry(0), nullptr);
    EXPECT_EQ(refused.texts(), QStringList{kNoRight});
    // Only the check screen's own frame remains, so the refused journal left no empty frame
    // behind.
    EXPECT_EQ(frames(), 1);
}

// Opened for viewing from a ledger by an operator without the journal's right, the journal
// screen shows the entry and nothing of it writes: not its mode switch (button or F2), not its
// save, not a new line; and the registration itself refuses him whatever screen calls it.
TEST_F(ShellTest, AJournalOpenedForViewingByAnOperatorWithoutItsRightCannotWrite)
{
    const QDate date(2019, 3, 10);
    // A balanced entry 7 of 10 debit and 10 credit dated in the working month.
    Seed_Entry(conn(), 7, date, {{"110101001", "10", "0"}, {"411", "0", "10"}}, QStringLiteral("قيد البيع"));
    m_context.actFor(ActingOperator::signedIn(m_context.GenOpName, 1, true, db().name()));
    // Neither granted right is the journal's right, so the journal can only open for viewing.
    grantOnly({Right::JournalBooks, Right::AnalyticalLedger});
    // This snapshot of the details rows is compared after every attempt to write, so any row
    // changed, added or removed shows up as a difference.
    const QStringList books = Rows_Of(conn(), QStringLiteral("select entityno, description, madeen, daeen from details order by sn"));

    auto *journal = qobject_cast<TComplex_Entity *>(m_window->showEntry(QStringLiteral("7"), date, ScreenHost::EntryUse::View));
    ASSERT_NE(journal, nullptr);
    settle();
    EXPECT_EQ(journal->mode(), TComplex_Entity::Mode::View);
    // The mode buttons, the save button and the new-line button must all be disabled.
    for (const char *name : {"RB1", "RB2", "B1", "BitBtn3"})
        EXPECT_FALSE(journal->findChild<QWidget *>(QString::fromLatin1(name))->isEnabled()) << name;
    auto *description = journal->findChild<QLineEdit *>(QStringLiteral("E7"));
    description->setFocus();
    // F2 and switchMode are each tried, because either could change the mode on its own.
    QTest::keyClick(description, Qt::Key_F2);
    EXPECT_EQ(journal->mode(), TComplex_Entity::Mode::View);
    journal->switchMode();
    EXPECT_EQ(journal->mode(), TComplex_Entity::Mode::View);
    description->setText(QStringLiteral("معدل"));
    MessageWatcher nothing;
    // F12, registerEntry and addLine are each tried in turn. None may show a message or touch a
    // row.
    QTest::keyClick(description, Qt::Key_F12);
    journal->registerEntry();
    journal->addLine(true);
    EXPECT_TRUE(nothing.texts().isEmpty());
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, description, madeen, daeen from details order by sn")), books);

    EntryRegistration registration(m_context.companyConnection, m_context.GenOpName);
    const EntryRegistration::LoadedEntry loaded = registration.load(QStringLiteral("7"), date);
    // Called without any screen, registration must still refuse this operator by throwing
    // InputError.
    EXPECT_THROW(registration.registerModified(QStringLiteral("7"), loaded.date, loaded.date, loaded.description,
                                               QStringLiteral("معدل")),
                 InputError);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, description, madeen, daeen from details order by sn")), books);
}

TEST_F(ShellTest, TheUnbalancedCheckSaysWhenItFindsNothing)
{
    // details was emptied in SetUp, so the check has nothing to find and must show exactly one
    // message.
    QWidget *check = m_window->openCommand(QStringLiteral("entries.unbalanced"));
    check->findChild<QRadioButton *>(QStringLiteral("rb1"))->setChecked(true);
    MessageWatcher watcher;
    check->findChild<QPushButton *>(QStringLiteral("B1"))->click();
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("لم يتم العثور على اي بيانات")});
}

TEST_F(ShellTest, RightsSavedOnTheRightsScreenTakeEffectAtOnce)
{
    m_central.addOperator(QStringLiteral("clerk"), QStringLiteral("x"), 1);
    // removed is added with an extra trailing 0 and must not be listed. later is given no rights
    // row at all.
    m_central.addOperator(QStringLiteral("removed"), QStringLiteral("x"), 1, 0);
    m_central.addOperator(QStringLiteral("later"), QStringLiteral("x"), 2);
    // M29 is granted alongside M3 so that access.rights opens.
    grantOnly({QStringLiteral("M3"), QStringLiteral("M29")});
    QWidget *screen = m_window->openCommand(QStringLiteral("access.rights"));
    ASSERT_NE(screen, nullptr);
    settle();

    // Every active operator, the ones added after set-up too; listing writes no row.
    auto *chooser = screen->findChild<QComboBox *>(QStringLiteral("CBOX"));
    QStringList listed;
    for (int i = 0; i < chooser->count(); ++i)
        listed.append(chooser->itemText(i));
    // An operator of an older release without a row is bound by nothing, and says so.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("clerk"), QStringLiteral("later  (غير مقيد)")}));
    EXPECT_FALSE(OperatorRights(conn()).read(QStringLiteral("later")).has_value());

    EXPECT_TRUE(m_window->action(QStringLiteral("entries.journal"))->isEnabled());
    chooser->setCurrentIndex(0);
    screen->findChild<QPushButton *>(QStringLiteral("ShowButton"))->click();
    // ShowButton loads the rights of the chosen operator, clerk at index 0, into the check boxes.
    EXPECT_TRUE(screen->findChild<QCheckBox *>(QStringLiteral("CB3"))->isChecked());
    screen->findChild<QCheckBox *>(QStringLiteral("CB3"))->setChecked(false);
    MessageWatcher ok;
    screen->findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
    // After saving with CB3 cleared, the journal action is disabled at once, with no loadRights
    // call from the test. access.rights stays enabled.
    EXPECT_FALSE(m_window->action(QStringLiteral("entries.journal"))->isEnabled());
    EXPECT_TRUE(m_window->action(QStringLiteral("access.rights"))->isEnabled());
}

TEST_F(ShellTest, RightsThatCannotBeReadCloseEveryGovernedCommand)
{
    grantOnly(allRights());
    ConnectionSettings broken = db().settings();
    // A company database that does not exist, so reading the rights fails.
    broken.database = QStringLiteral("tst_no_such_company");
    m_context.companyConnection.close();
    m_context.companyConnection.setSettings(broken);
    MessageWatcher warned;
    m_window->loadRights();
    // A failed read warns exactly once.
    ASSERT_EQ(warned.texts().size(), 1);
    // Each command that has a right is disabled. A command with no right stays enabled only when
    // its screen is built.
    for (const CommandSpec &c : CommandMap::commands())
        EXPECT_EQ(m_window->action(c.id)->isEnabled(), c.right.isEmpty() && m_window->action(c.id)->property("built").toBool())
            << c.id.toStdString();
    EXPECT_FALSE(m_context.allows(QStringLiteral("M16")));
    // Restores the working settings before the fixture tears down.
    m_context.companyConnection.setSettings(db().settings());
}

TEST_F(ShellTest, ScreensOpenAtTheSizeOfTheirContentInsideA1366By768Desktop)
{
    // Some screens open for level 3 only; sizes are what this test is about.
    m_context.OperatorLevel = 3;
    const QRect room = area()->viewport()->rect();
    for (auto it = Screen_Factories().begin(); it != Screen_Factories().end(); ++it) {
        const CommandSpec *spec = CommandMap::find(it.key());
        // Only commands that open inside the work area are measured.
        if (spec->opens != CommandSpec::Opens::Child)
            continue;
        QWidget *screen = m_window->openCommand(it.key());
        ASSERT_NE(screen, nullptr) << it.key().toStdString();
        settle();
        QMdiSubWindow *frame = area()->currentSubWindow();
        // The frame must fit inside the work area's viewport, which the test's name places inside
        // a 1366 by 768 desktop.
        EXPECT_TRUE(room.contains(frame->geometry())) << it.key().toStdString();
        const bool scrolls = qobject_cast<QScrollArea *>(frame->widget()) != nullptr;
        // A screen wrapped in a scroll area may be smaller than its size hint. Any other screen
        // must be at least as large as its hint in both directions.
        if (!scrolls) {
            EXPECT_GE(screen->width(), screen->sizeHint().width()) << it.key().toStdString();
            EXPECT_GE(screen->height(), screen->sizeHint().height()) << it.key().toStdString();
        }
        // Every button can be reached: on the screen, or by scrolling to it.
        for (QPushButton *b : screen->findChildren<QPushButton *>()) {
            // Hidden buttons are skipped. Each visible button must lie wholly inside the screen's
            // rectangle.
            if (!b->isVisibleTo(screen))
                continue;
            const QRect at(b->mapTo(screen, QPoint()), b->size());
            EXPECT_TRUE(screen->rect().contains(at)) << it.key().toStdString() << " " << b->text().toStdString();
        }
        area()->closeAllSubWindows();
        settle();
    }
    // The chart shows its numbers: it opens at its full width.
    QWidget *chart = m_window->openCommand(QStringLiteral("accounts.chart"));
    settle();
    EXPECT_GE(chart->width(), 1000);
}

TEST_F(ShellTest, AfterSignInTheWorkAreaHasTheFocusAndCtrlCOpensTheJournal)
{
    // Right after showing, focus rests on the work area itself.
    EXPECT_EQ(focused(), area());
    const int year = m_window->findChild<QSpinBox *>(QStringLiteral("YearBox"))->value();
    // Typing 7 with the work area focused must leave YearBox unchanged.
    QTest::keyClicks(focused(), QStringLiteral("7"));
    EXPECT_EQ(m_window->findChild<QSpinBox *>(QStringLiteral("YearBox"))->value(), year);

    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier);
    settle();
    QWidget *first = m_window->lastOpened(QStringLiteral("entries.journal"));
    ASSERT_NE(first, nullptr);

    // From a field with nothing selected, the journal again; with a selection, Copy.
    auto *description = first->findChild<QLineEdit *>(QStringLiteral("E7"));
    description->setFocus();
    description->setText(QStringLiteral("شرح"));
    description->deselect();
    // With no selection in the field, Ctrl+C opens a second journal, so lastOpened must name a new
    // screen.
    QTest::keyClick(description, Qt::Key_C, Qt::ControlModifier);
    settle();
    QWidget *second = m_window->lastOpened(QStringLiteral("entries.journal"));
    EXPECT_NE(second, first);
    auto *secondDescription = second->findChild<QLineEdit *>(QStringLiteral("E7"));
    secondDescription->setFocus();
    secondDescription->setText(QStringLiteral("شرح"));
    secondDescription->selectAll();
    // With text selected, Ctrl+C copies, and the last journal opened stays the second one.
    QTest::keyClick(secondDescription, Qt::Key_C, Qt::ControlModifier);
    settle();
    EXPECT_EQ(m_window->lastOpened(QStringLiteral("entries.journal")), second);
}

TEST_F(ShellTest, AZeroAmountIsReplacedByTheFirstDigitTyped)
{
    QWidget *journal = m_window->openCommand(QStringLiteral("entries.journal"));
    settle();
    auto *amount = journal->findChild<AmountEdit *>(QStringLiteral("E2"));
    ASSERT_NE(amount, nullptr);
    amount->setText(QStringLiteral("0.000"));
    // Focus is moved away first, so the click on the amount field is a fresh entry into it.
    journal->findChild<QLineEdit *>(QStringLiteral("Edit3"))->setFocus();
    // The click lands 4 pixels from the field's right edge.
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(amount->width() - 4, amount->height() / 2));
    settle();
    QTest::keyClicks(amount, QStringLiteral("250"));
    // The result must be exactly 250, so the zero was replaced and not added to.
    EXPECT_EQ(amount->text(), QStringLiteral("250"));
}

TEST_F(ShellTest, ChartSearchOpensWithTheCursorInTheSearchBox)
{
    ASSERT_NE(m_window->openCommand(QStringLiteral("accounts.chartSearch")), nullptr);
    settle();
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("lbledtSrch"));
}

TEST_F(ShellTest, TheDescriptionMemoReadsFromTheRightAndRefusesWhatPassesItsColumn)
{
    QWidget *adjusting = m_window->openCommand(QStringLiteral("entries.adjusting"));
    ASSERT_NE(adjusting, nullptr);
    settle();
    auto *memo = adjusting->findChild<QPlainTextEdit *>(QStringLiteral("E7"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->document()->defaultTextOption().alignment() & Qt::AlignRight);
    memo->setFocus();
    // 120 characters: 119 letters a and a closing z, which must all be accepted.
    const QString full = QString(119, QLatin1Char('a')) + QLatin1Char('z');
    QTest::keyClicks(memo, full);
    ASSERT_EQ(memo->toPlainText(), full);
    QTextCursor start = memo->textCursor();
    // The cursor is moved to the start, so the extra letter would push the text past 120
    // characters.
    start.setPosition(0);
    memo->setTextCursor(start);
    QTest::keyClicks(memo, QStringLiteral("b"));
    // Nothing typed before is lost; the extra letter is what is refused.
    EXPECT_EQ(memo->toPlainText(), full);
}

TEST_F(ShellTest, TheBackgroundGradientSpansTheWholeWorkArea)
{
    // The work area's brush must carry a gradient before it is cast below.
    ASSERT_NE(area()->background().gradient(), nullptr);
    const auto *gradient = static_cast<const QLinearGradient *>(area()->background().gradient());
    EXPECT_EQ(gradient->coordinateMode(), QGradient::LogicalMode);
    // A logical-mode gradient whose final stop lies at the viewport's height covers the whole area
    // from top to bottom.
    EXPECT_EQ(gradient->finalStop().y(), area()->viewport()->height());
}

TEST_F(ShellTest, TheAboutBoxKeepsTheServerVersionInItsOwnOrder)
{
    // The connection is opened first so that serverVersion can be read.
    m_context.companyConnection.open();
    TAboutBox box(m_context, m_window.get());
    const QString text = box.findChild<QLabel *>(QStringLiteral("ServerVersion"))->text();
    const QString version = m_context.companyConnection.serverVersion();
    // The version must appear between U+2066 (left-to-right isolate) and U+2069 (pop directional
    // isolate), so its characters keep their own order inside right-to-left text.
    EXPECT_TRUE(text.contains(QChar(0x2066) + version + QChar(0x2069))) << text.toStdString();
}

TEST_F(ShellTest, ReplacingTheChartFromAFileAsksFirst)
{
    db().empty({QStringLiteral("acclist")});
    // The chart starts with one account, 5, which the first import must leave in place.
    conn().execute(QStringLiteral("insert into acclist (ano, aname, acclevel) values ('5', 'المصروفات', 1)"));
    QTemporaryDir dir;
    SpreadsheetWriter writer(dir.filePath(QStringLiteral("chart.xlsx")));
    writer.writeHeader(1, 1, {QStringLiteral("المستوى"), QStringLiteral("الرقم"), QStringLiteral("الاسم")});
    // Two accounts starting at row 2: 1 at level 1 and 11 at level 2, under a header row at row 1.
    writer.writeRows(2, 1, {{1, QStringLiteral("1"), QStringLiteral("الأصول")}, {2, QStringLiteral("11"), QStringLiteral("ثابتة")}});
    writer.save();
    // Lists the account numbers in order, joined by commas, so the chart reads back as 5 before
    // the import and 1,11 after it.
    const auto accounts = [] {
        Query q(conn());
        q.add(QStringLiteral("select group_concat(ano order by ano) as list from acclist")).open();
        return q.field(QStringLiteral("list")).toString();
    };

    auto *chart = qobject_cast<TtvAcc_Chart *>(m_window->openCommand(QStringLiteral("accounts.chart")));
    ASSERT_NE(chart, nullptr);
    {
        MessageWatcher no({QStringLiteral("No")});
        chart->importChartFile(writer.path());
        // The first import must ask exactly one question and name the 2 accounts in the file. The
        // answer No must leave account 5 alone.
        ASSERT_EQ(no.texts().size(), 1);
        EXPECT_TRUE(no.texts().first().startsWith(QStringLiteral("سيتم استبدال دليل الحسابات كاملاً بحسابات الملف (2 حساباً)")));
    }
    EXPECT_EQ(accounts(), QStringLiteral("5"));
    // Answers Yes to the question and OK to what follows, after which the chart holds exactly the
    // file's accounts.
    MessageWatcher yes({QStringLiteral("Yes"), QStringLiteral("OK")});
    chart->importChartFile(writer.path());
    EXPECT_EQ(accounts(), QStringLiteral("1,11"));
}

} // namespace
