// The ledger screens as an operator meets them in the main window, against a known ledger.
#include "app/core/appcontext.h"
#include "ledgers/core/accountmovement.h"
#include "ledgers/core/accountstatement.h"
#include "ledgers/core/analyticalledger.h"
#include "ledgers/core/balancesummary.h"
#include "ledgers/core/monthlyjournal.h"
#include "ledgers/core/trialbalanceatdate.h"
#include "ledgers/core/yearjournal.h"
#include "ledgers/ui/ledgertablemodel.h"
#include "reports/ui/reportpreview.h"
#include "shell/ui/mainbackground.h"
#include "shell/ui/mainwindow.h"
#include "tests/ledgers/ledgerfixture.h"
#include "tests/support/screentesting.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/testcentral.h"
#include "tests/support/workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {


// Fixture that puts a main window over the ledger fixture's database. It uses a workstation
// context, a separate test central database, an operator, a company name and February 2024 as the
// working month. Tests open screens by command id and drive their widgets by object name.
class LedgerScreens : public LedgerFixture
{
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        // Stops when the base fixture failed fatally, because every later step uses its database.
        if (HasFatalFailure())
            return;
        (void)kDeviceListFirst;
        Gui_Application();
        Open_Test_Workstation(m_context, db().settings());
        // The central connection takes the usual test server settings but points at m_central's
        // own database.
        ConnectionSettings central = Test_Server_Settings();
        central.database = m_central.name();
        m_context.centralConnection.setSettings(central);
        m_context.GenOpName = QStringLiteral("clerk");
        // This company name comes back in printed reports, and the print test below looks for it
        // among the page texts.
        m_context.GenCompName = QStringLiteral("شركة التجربة");
        m_context.setWorkingMonth(QDate(2024, 2, 1));
        // The window is built only after the context is filled in. It is then shown and settled,
        // so commands can open screens straight away.
        m_window = std::make_unique<MainWindow>(m_context);
        m_window->resize(1400, 900);
        m_window->show();
        settle();
    }

    void TearDown() override { Close_Main_Window(m_window); }

    // Runs pending events so that slots and queued updates finish before a test reads widgets.
    static void settle() { Settle_Events(); }

    // Returns the widget of the screen the command opened.
    QWidget *open(const char *id) { return Open_Command(*m_window, id); }

    template <typename W>
    static W *child(QWidget *screen, const char *name) { return Screen_Child<W>(screen, name); }
    // Clicks and then settles, so the screen has finished responding when the test looks at it.
    // setText and setDate do not settle, because they only stage inputs for the next click.
    static void click(QWidget *screen, const char *button)
    {
        child<QPushButton>(screen, button)->click();
        settle();
    }
    static void setText(QWidget *screen, const char *name, const QString &text)
    {
        auto *edit = child<QLineEdit>(screen, name);
        edit->setText(text);
    }
    static void setDate(QWidget *screen, const char *name, const char *iso) { child<QDateEdit>(screen, name)->setDate(day(iso)); }
    // qobject_cast yields null when the grid holds another model type, and expectRows asserts
    // against that.
    static LedgerTableModel *model(QWidget *screen, const char *grid)
    {
        return qobject_cast<LedgerTableModel *>(child<QTableView>(screen, grid)->model());
    }
    static QList<ReportPreview *> previews(QWidget *screen) { return screen->findChildren<ReportPreview *>(); }
    // The texts of every page of the one preview the screen opened.
    static QStringList printed(QWidget *screen)
    {
        const QList<ReportPreview *> open = previews(screen);
        // With any count other than one, no texts are read, so the caller's content checks fail as
        // well.
        EXPECT_EQ(open.size(), 1);
        QStringList texts;
        if (open.size() == 1) {
            for (const ReportPage &page : open.first()->document().pages)
                texts << page.texts();
        }
        // Every preview found is deleted, so a later print on the same screen is judged by its own
        // preview alone.
        for (ReportPreview *p : open)
            delete p;
        return texts;
    }

    // Every shown field of every grid row against the core's own rows.
    static void expectRows(const LedgerTableModel *shown, const LedgerRows &expected, const char *screen)
    {
        ASSERT_NE(shown, nullptr) << screen;
        ASSERT_EQ(shown->rowCount(), expected.rowCount()) << screen;
        for (int r = 0; r < expected.rowCount(); ++r) {
            for (const LedgerTableModel::Column &c : shown->columns()) {
                EXPECT_EQ(LedgerRows::plainText(shown->value(r, c.field)), LedgerRows::plainText(expected.value(r, c.field)))
                    << screen << " row " << r << " " << c.field.toStdString();
            }
        }
    }

    // Database named in the central connection's settings during SetUp.
    TestCentralDatabase m_central;
    AppContext m_context;
    std::unique_ptr<MainWindow> m_window;
};

// For each screen: fill its inputs, press B1, then ask the core class for the same inputs on the
// same connection and compare the grid with those rows cell by cell.
TEST_F(LedgerScreens, EachScreenShowsTheCoreRowsOfItsInputs)
{
    Connection &c = conn();
    const struct Case
    {
        const char *id;
        const char *grid;
        std::function<void(QWidget *)> fill;
        std::function<LedgerRows()> expected;
        int rows;
    } cases[] = {
        {"ledgers.accountMovement", "DBGrid2",
         [](QWidget *s) { setText(s, "E1", QStringLiteral("12")); setDate(s, "DTP33", "2024-01-15"); setDate(s, "DTP44", "2025-01-31"); },
         [&] { return AccountMovement(c).show({QStringLiteral("12"), day("2024-01-15"), day("2025-01-31")}).rows; }, 5},
        {"ledgers.analytical", "DBGrid2",
         [](QWidget *s) { setText(s, "E1", QStringLiteral("12")); child<QCheckBox>(s, "CheckBox1")->setChecked(false); },
         [&] { return AnalyticalLedger(c).show(AnalyticalLedger::Listing::Lines, {QStringLiteral("12"), false, {}, {}, {}}).allRows(); }, 9},
        {"ledgers.accountSummary", "DBGrid1",
         [](QWidget *s) { setText(s, "E1", QStringLiteral("1")); setDate(s, "DTP1", "2024-01-01"); setDate(s, "DTP2", "2024-12-31"); },
         [&] { return BalanceSummary(c).show({QStringLiteral("1"), day("2024-01-01"), day("2024-12-31")}).rows; }, 4},
        {"ledgers.byBalances", "DBGrid1",
         [](QWidget *s) { setText(s, "E1", QStringLiteral("121")); child<QRadioButton>(s, "RadioButton2")->setChecked(true); },
         [&] { return AccountStatement(c).show({QStringLiteral("121"), false, day("2024-02-01"), day("2024-03-02")}).rows; }, 4},
        {"ledgers.journalBooks", "DBGrid1",
         [](QWidget *s) { child<QComboBox>(s, "CB1")->setCurrentIndex(1); child<QSpinBox>(s, "SE2")->setValue(2024); },
         [&] { return MonthlyJournal(c).show({2, 2024, {}}).rows; }, 3},
        {"ledgers.yearEntries", "DBGrid2", [](QWidget *s) { child<QSpinBox>(s, "SE2")->setValue(2024); },
         [&] { return YearJournal(c).show({2024}).rows; }, 16},
        {"statements.generalTrial", "DBGrid1", [](QWidget *s) { setDate(s, "DTP2", "2024-05-15"); },
         [&] { return TrialBalanceAtDate(c).show({day("2024-05-15")}).rows; }, 3},
    };
    for (const Case &k : cases) {
        QWidget *screen = open(k.id);
        ASSERT_NE(screen, nullptr);
        k.fill(screen);
        click(screen, "B1");
        const LedgerRows expected = k.expected();
        // The fixed counts tie each case to the known ledger, so an empty or short core result
        // cannot pass just by matching an equally empty grid.
        EXPECT_EQ(expected.rowCount(), k.rows) << k.id;
        expectRows(model(screen, k.grid), expected, k.id);
    }
}

TEST_F(LedgerScreens, TotalsAndTheGeneralBalanceUnderTheGrid)
{
    // Account 13 over the whole of 2024.
    QWidget *movement = open("ledgers.accountMovement");
    setText(movement, "E1", QStringLiteral("13"));
    setDate(movement, "DTP33", "2024-01-01");
    setDate(movement, "DTP44", "2024-12-31");
    click(movement, "B1");
    // 30.500 debit in February, 3.000 credit in May: a debit balance of 27.500.
    EXPECT_EQ(child<QLineEdit>(movement, "EE1")->text(), QStringLiteral("30.500"));
    EXPECT_EQ(child<QLineEdit>(movement, "EE2")->text(), QStringLiteral("3.000"));
    EXPECT_EQ(child<QLineEdit>(movement, "EE5")->text(), QStringLiteral("27.500"));
    // The caption states a debit general balance and the balance is drawn in red. Edit4 shows the
    // account's name.
    EXPECT_EQ(child<QLabel>(movement, "Label6")->text(), QStringLiteral("الرصيد العام مدين"));
    EXPECT_EQ(child<QLineEdit>(movement, "EE5")->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(child<QLineEdit>(movement, "Edit4")->text(), QStringLiteral("المدينون"));

    // Balanced: black zero, the caption as the last balance left it.
    setText(movement, "E1", QStringLiteral("41"));
    setDate(movement, "DTP33", "2024-06-01");
    setDate(movement, "DTP44", "2024-06-30");
    click(movement, "B1");
    // Account 41 over June comes to 0.000.
    EXPECT_EQ(child<QLineEdit>(movement, "EE5")->text(), QStringLiteral("0.000"));
    EXPECT_EQ(child<QLineEdit>(movement, "EE5")->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(child<QLabel>(movement, "Label6")->text(), QStringLiteral("الرصيد العام مدين"));   // balanced: kept

    // The one-account screen shows credit minus debit.
    QWidget *statement = open("ledgers.byBalances");
    setText(statement, "E1", QStringLiteral("41"));
    child<QRadioButton>(statement, "RadioButton2")->setChecked(true);
    click(statement, "B1");
    // Edit1 holds the debit 5.000 and Edit2 the credit 174.345, so Edit3 shows 174.345 − 5.000 =
    // 169.345.
    EXPECT_EQ(child<QLineEdit>(statement, "Edit1")->text(), QStringLiteral("5.000"));
    EXPECT_EQ(child<QLineEdit>(statement, "Edit2")->text(), QStringLiteral("174.345"));
    EXPECT_EQ(child<QLineEdit>(statement, "Edit3")->text(), QStringLiteral("169.345"));
}

TEST_F(LedgerScreens, EnterWalksTheFieldsToShowAndShows)
{
    // Sends Return straight to the given widget, bypassing focus, and settles so the screen's
    // reaction to each key is complete.
    const auto enter = [](QWidget *w) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        settle();
    };
    QWidget *summary = open("ledgers.accountSummary");
    setText(summary, "E1", QStringLiteral("1"));
    setDate(summary, "DTP1", "2024-01-01");
    setDate(summary, "DTP2", "2024-12-31");
    // Return in E1, DTP1 and DTP2 in turn, then on B1, must end in a show: four rows, with the
    // name of account 1 in Edit4.
    for (const char *field : {"E1", "DTP1", "DTP2"})
        enter(summary->findChild<QWidget *>(QString::fromLatin1(field)));
    enter(child<QPushButton>(summary, "B1"));
    EXPECT_EQ(model(summary, "DBGrid1")->rowCount(), 4);
    EXPECT_EQ(child<QLineEdit>(summary, "Edit4")->text(), QStringLiteral("الاصول"));
}

TEST_F(LedgerScreens, NothingPrintsBeforeAShowAndAnUnknownAccountClearsTheRows)
{
    // The print button of each screen is B3, except on the general trial screen, where it is B2.
    const struct { const char *id; const char *print; } screens[] = {
        {"ledgers.accountMovement", "B3"}, {"ledgers.analytical", "B3"},   {"ledgers.accountSummary", "B3"},
        {"ledgers.byBalances", "B3"},      {"ledgers.journalBooks", "B3"}, {"ledgers.yearEntries", "B3"},
        {"statements.generalTrial", "B2"},
    };
    for (const auto &s : screens) {
        QWidget *screen = open(s.id);
        // A new watcher per screen collects the messages raised while it lives. Printing before
        // any show and then clicking BitBtn2 must raise two messages between them and open no
        // preview.
        MessageWatcher ok;
        click(screen, s.print);
        click(screen, "BitBtn2");
        EXPECT_EQ(ok.texts().size(), 2) << s.id;
        EXPECT_TRUE(previews(screen).isEmpty()) << s.id;
    }

    // A show of account 121 with CheckBox1 cleared gives 4 rows. The unknown account 999 must then
    // give one message naming it, an empty grid and 0.000 in Edit1. A print after that must open
    // no preview, so the earlier show's rows are not printed.
    QWidget *analytical = open("ledgers.analytical");
    setText(analytical, "E1", QStringLiteral("121"));
    child<QCheckBox>(analytical, "CheckBox1")->setChecked(false);
    click(analytical, "B1");
    ASSERT_EQ(model(analytical, "DBGrid2")->rowCount(), 4);
    setText(analytical, "E1", QStringLiteral("999"));
    MessageWatcher ok;
    click(analytical, "B1");
    EXPECT_EQ(ok.texts(), QStringList{QStringLiteral("الحساب «999» غير موجود في الدليل")});
    EXPECT_EQ(model(analytical, "DBGrid2")->rowCount(), 0);
    EXPECT_EQ(child<QLineEdit>(analytical, "Edit1")->text(), QStringLiteral("0.000"));
    click(analytical, "B3");
    EXPECT_TRUE(previews(analytical).isEmpty());
}

TEST_F(LedgerScreens, EachScreenPrintsTheRowsAndInputsOfItsOwnShow)
{
    // Two screens of the same command and one trial screen each keep their own show: the first
    // covers account 12 over 2024, the second covers 41 over January.
    QWidget *first = open("ledgers.accountMovement");
    setText(first, "E1", QStringLiteral("12"));
    setDate(first, "DTP33", "2024-01-01");
    setDate(first, "DTP44", "2024-12-31");
    click(first, "B1");
    QWidget *second = open("ledgers.accountMovement");
    setText(second, "E1", QStringLiteral("41"));
    setDate(second, "DTP33", "2024-01-01");
    setDate(second, "DTP44", "2024-01-31");
    click(second, "B1");
    QWidget *trial = open("statements.generalTrial");
    setDate(trial, "DTP2", "2024-05-15");
    click(trial, "B1");

    // The first screen's fields now name another account; its report still follows its Show.
    setText(first, "E1", QStringLiteral("41"));
    click(first, "B3");
    const QStringList texts = printed(first);
    // The title carries account 12's name and a May total appears, although E1 now reads 41. The
    // trial balance title stays out of this print, and the grid still holds its 5 rows.
    EXPECT_TRUE(texts.contains(QStringLiteral("حساب الاستاذ العام - حساب المتداولة"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("اجمالي شهر  مايو")));
    EXPECT_TRUE(texts.contains(QStringLiteral("شركة التجربة")));
    EXPECT_FALSE(texts.contains(QStringLiteral("ميزان المراجعة العام حتى تاريخ")));
    EXPECT_EQ(model(first, "DBGrid2")->rowCount(), 5);

    // The second screen prints its January total only.
    click(second, "B3");
    const QStringList secondTexts = printed(second);
    EXPECT_TRUE(secondTexts.contains(QStringLiteral("حساب الاستاذ العام - حساب المبيعات")));
    EXPECT_TRUE(secondTexts.contains(QStringLiteral("اجمالي شهر  يناير")));
    EXPECT_FALSE(secondTexts.contains(QStringLiteral("اجمالي شهر  مايو")));

    // The trial screen prints with B2, and its title appears in its own print.
    click(trial, "B2");
    EXPECT_TRUE(printed(trial).contains(QStringLiteral("ميزان المراجعة العام حتى تاريخ")));
}

TEST_F(LedgerScreens, AnotherWorkstationsLinesStayOutOfThePrintOfAnEarlierShow)
{
    QWidget *movement = open("ledgers.accountMovement");
    setText(movement, "E1", QStringLiteral("13"));
    setDate(movement, "DTP33", "2024-01-01");
    setDate(movement, "DTP44", "2024-12-31");
    click(movement, "B1");
    // Account 13 over 2024 shows two lines before the other connection writes.
    ASSERT_EQ(model(movement, "DBGrid2")->rowCount(), 2);

    // A second connection adds a March line on 13 after the show, as another workstation would.
    Connection other(db().settings());
    other.open();
    other.execute(QStringLiteral("INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen, "
                                 "description) VALUES ('MJ', '', 9, '03', '2024', '2024-03-20', '13', 4, 0, 'من محطة اخرى')"));
    // The print follows the rows of the earlier show: the February total is there and the March
    // total is not. Only a new B1 brings in the third row.
    click(movement, "B3");
    const QStringList texts = printed(movement);
    EXPECT_TRUE(texts.contains(QStringLiteral("اجمالي شهر  فبراير")));
    EXPECT_FALSE(texts.contains(QStringLiteral("اجمالي شهر  مارس")));
    click(movement, "B1");
    EXPECT_EQ(model(movement, "DBGrid2")->rowCount(), 3);
    // Removes the line again, so the ledger is back as the fixture left it.
    other.execute(QStringLiteral("DELETE FROM details WHERE entityno = 9 AND description = 'من محطة اخرى'"));
}

TEST_F(LedgerScreens, ADoubleClickOpensTheLinesEntryAndATitleClickSorts)
{
    QWidget *journal = open("ledgers.journalBooks");
    child<QComboBox>(journal, "CB1")->setCurrentIndex(1);
    child<QSpinBox>(journal, "SE2")->setValue(2024);
    // The journal of February 2024 (CB1 index 1, year 2024) has three lines.
    click(journal, "B1");
    auto *grid = child<QTableView>(journal, "DBGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // Entry 2 of February: the third line.
    const int frames = int(m_window->background()->subWindowList().size());
    emit grid->doubleClicked(grid->model()->index(2, 0));
    settle();
    ASSERT_EQ(m_window->background()->subWindowList().size(), frames + 1);
    QWidget *entry = m_window->background()->subWindowList().last()->widget();
    EXPECT_EQ(child<QLineEdit>(entry, "E1")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QDateEdit>(entry, "E8")->date(), day("2024-02-15"));

    QWidget *analytical = open("ledgers.analytical");
    setText(analytical, "E1", QStringLiteral("12"));
    child<QCheckBox>(analytical, "CheckBox1")->setChecked(false);
    // BitBtn1 fills DBGrid1 with account 12's nine lines; B1 fills DBGrid2 instead.
    click(analytical, "BitBtn1");
    auto *balances = child<QTableView>(analytical, "DBGrid1");
    LedgerTableModel *rows = model(analytical, "DBGrid1");
    ASSERT_EQ(rows->rowCount(), 9);
    QHeaderView *titles = balances->horizontalHeader();
    const int madeen = rows->columnOf(QStringLiteral("Madeen"));
    // Clicks on the header viewport, 5 pixels inside the left edge of the Madeen section and 5
    // pixels down.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionViewportPosition(madeen) + 5, 5));
    settle();
    EXPECT_EQ(rows->highlightedColumn(), madeen);
    // After the sort, debits must not decrease from row to row, and Balance must be re-accumulated
    // in the new order: each row equals the sum of debit minus credit over the rows up to it.
    // std::get throws if a cell does not hold an Amount.
    Amount running;
    Amount previous;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const Amount debit = std::get<Amount>(rows->value(r, QStringLiteral("Madeen")));
        EXPECT_GE(debit, previous) << r;
        previous = debit;
        running += debit - std::get<Amount>(rows->value(r, QStringLiteral("Daeen")));
        EXPECT_EQ(std::get<Amount>(rows->value(r, QStringLiteral("Balance"))), running) << r;
    }
}

} // namespace
