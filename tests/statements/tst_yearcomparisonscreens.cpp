// "مقارنة بالسنة السابقة" on the trial balance and the final statements: the grid shows each
// year's own report, the other company is the one the next year was opened from, a refusal
// there leaves the screen as it was, and the spreadsheet carries the other year's columns.
#include "access/core/yearcompanies.h"
#include "app/core/appcontext.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/screenhost.h"
#include "reports/core/renderpdf.h"
#include "reports/spreadsheet/spreadsheetreader.h"
#include "statements/core/yearcomparison.h"
#include "statements/layouts/yearcomparisonreport.h"
#include "statements/ui/finalstatementscreen.h"
#include "statements/ui/tarbah_khasaer.h"
#include "statements/ui/tbalance_sheet.h"
#include "statements/ui/tfinal_mezania.h"
#include "statements/ui/tmotajra.h"
#include "statements/ui/yearcomparisonpanel.h"
#include "store/amountformat.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "tests/support/finishedyear.h"
#include "tests/support/gridrows.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/screentesting.h"
#include "tests/support/twoyears.h"
#include "tests/support/workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace {

// The year that was opened from the finished year; the screens in these tests work in it.
const int kNext = FinishedYear::kYear + 1;
// Shared by every test in the suite: it is built in SetUpTestSuite and freed in TearDownTestSuite.
TwoYears *years = nullptr;

// The grid's rows as the comparison's own rows read, formatted as the screen formats them.
QStringList expectedRows(const YearComparison::Result &r)
{
    // This is the number pattern the grid uses, so 5000 is shown as 5,000.000.
    const QString pattern = QStringLiteral("###,###,##0.000");
    QStringList rows;
    for (const YearComparison::Row &row : r.rows) {
        QStringList cells;
        // Only statement comparisons carry a side column in front of the account.
        if (r.report == YearComparison::Report::Statement)
            cells << YearComparisonReport::sideText(row.side);
        cells << row.accNo << row.accName;
        // The current year's shown amounts come first, then the previous year's, then the
        // difference. This order must match the grid's columns.
        for (const auto *amounts : {&row.shownCurrent, &row.shownPrevious})
            for (const Amount &a : *amounts)
                cells << Format_Amount(a, pattern);
        cells << Format_Amount(row.difference, pattern);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

class YearComparisonScreensTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { years = new TwoYears; }
    static void TearDownTestSuite()
    {
        delete years;
        years = nullptr;
    }

    void SetUp() override
    {
        (void)kDeviceListFirst;
        Gui_Application();
        // The workstation opens the current company of the two years and joins the central
        // database under the test group.
        Open_Test_Workstation(m_context, years->current->settings(),
                              Test_Workstation_Config(years->central.name(), TwoYears::kGroup));
        m_context.GenCompName = QStringLiteral("سنة 2026");
        // The working month is March of the later year, which is the year the screens report on.
        m_context.setWorkingMonth(QDate(kNext, 3, 1));
        // The central connection must be open before a screen builds the YearCompanies that reads
        // from it.
        m_context.centralConnection.open();
    }

    template <typename Screen>
    std::unique_ptr<Screen> screen()
    {
        std::unique_ptr<Screen> s;
        // Screens whose constructor takes a host get the stub host; the others take only the
        // context.
        if constexpr (std::is_constructible_v<Screen, AppContext &, ScreenHost &>)
            s = std::make_unique<Screen>(m_context, m_host);
        else
            s = std::make_unique<Screen>(m_context);
        // Gives the screen the list of companies it may compare with, found through the central
        // database for the test group.
        s->setComparedYears(
            std::make_unique<YearCompanies>(m_context.companyConnection, m_context.centralConnection, TwoYears::kGroup));
        // The fixed size and the settled events let the grids lay out before the test reads them
        // or takes a picture.
        s->resize(1340, 700);
        s->show();
        Settle_Events();
        return s;
    }

    static void compare(QWidget *screen)
    {
        // Ticking the box switches the screen into comparison mode before it computes anything.
        Screen_Child<QCheckBox>(screen, "chkCompare")->setChecked(true);
        Settle_Events();
    }

    // Under a display the picture of the screen as shown, for the docs.
    static void picture(const char *name)
    {
        const QString dir = qEnvironmentVariable("SIJALLAN_PICTURES");
        // With no picture directory set, nothing is captured and the test goes on.
        if (dir.isEmpty())
            return;
        // Waits so the screen is painted before the external import command grabs the root window
        // into a PNG.
        QTest::qWait(400);
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                      QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))});
    }

    // The statements here open no other screen.
    struct NoHost : ScreenHost
    {
        QWidget *openCommand(const QString &) override { return nullptr; }
        QWidget *showEntry(const QString &, const QDate &, EntryUse) override { return nullptr; }
        QWidget *openAccountPicker(QWidget *, AccountReceiver *) override { return nullptr; }
        void loadRights() override {}
    };

    // And the comparison as printed.
    void printed(const YearComparisonPanel &panel, const char *name)
    {
        const QString dir = qEnvironmentVariable("SIJALLAN_PICTURES");
        // Nothing is rendered without a comparison result to print.
        if (dir.isEmpty() || !panel.result())
            return;
        Render_Pdf(YearComparisonReport::definition(m_context.GenCompName, *panel.result()),
                   YearComparisonReport::rows(*panel.result()), QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".pdf")));
    }

    AppContext m_context;
    NoHost m_host;
};

TEST_F(YearComparisonScreensTest, TrialBalanceShowsEachYearsOwnBalances)
{
    auto s = screen<TBalance_Sheet>();
    // Level 5 with a full year of dates.
    Screen_Child<QSpinBox>(s.get(), "se1")->setValue(5);
    Screen_Child<QDateEdit>(s.get(), "dtp1")->setDate(QDate(kNext, 1, 1));
    Screen_Child<QDateEdit>(s.get(), "dtp2")->setDate(QDate(kNext, 12, 31));
    compare(s.get());
    // The year it was opened from is offered first.
    EXPECT_EQ(Screen_Child<QComboBox>(s.get(), "cbbCompareWith")->currentData().toString(), years->last.name());
    MessageWatcher messages;
    s->showResult();
    Settle_Events();
    // Any message here would mean the comparison was refused or failed.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();

    const TrialBalance::Inputs in{5, true, QDate(kNext, 1, 1), QDate(kNext, 12, 31)};
    // The same comparison computed without the screen; the grid must show exactly these rows.
    const YearComparison::Result own =
        YearComparison::trialBalance(*years->current, years->last.connection(), in, QStringLiteral("سنة 2025"));
    const QStringList rows = Grid_Rows(*Screen_Child<ResultGrid>(s.get(), "DBGridCompare")->resultModel());
    // The other year's figures come from its own company, not from the current books.
    EXPECT_EQ(rows, expectedRows(own));
    // Sales: 5000 this year against 6000.500 the year before, a credit balance smaller by 1000.500.
    EXPECT_TRUE(rows.contains(QStringLiteral("410101001|مبيعات|0.000|5,000.000|0.000|6,000.500|1,000.500"))) << rows.join('\n').toStdString();
    picture("trial-balance-compared");
    printed(s->comparison(), "trial-balance-compared-report");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tb.xlsx"));
    s->comparison().writeSpreadsheet(path, m_context.GenCompName);
    const std::vector<QStringList> sheet = SpreadsheetReader::read(path);
    // Four rows come before the header row at index 4, and one row follows it for each comparison
    // row.
    ASSERT_GE(sheet.size(), 5u + own.rows.size());
    EXPECT_TRUE(sheet[4].contains(QStringLiteral("رصيد مدين سابق")) && sheet[4].contains(QStringLiteral("الفرق")))
        << sheet[4].join('|').toStdString();

    // Off again, the screen's own grid is the one shown.
    Screen_Child<QCheckBox>(s.get(), "chkCompare")->setChecked(false);
    Settle_Events();
    // Unticking the box hides the comparison grid and brings back the screen's own grid.
    EXPECT_TRUE(Screen_Child<ResultGrid>(s.get(), "DBGrid2")->isVisible());
}

TEST_F(YearComparisonScreensTest, StatementsShowEachYearsOwnLines)
{
    const struct
    {
        const char *what;
        // Each case returns the shared statement base type, so the loop can drive trading, profit
        // and loss and the balance sheet the same way.
        std::function<std::unique_ptr<FinalStatementScreen>(YearComparisonScreensTest &)> open;
        StatementKind kind;
    } cases[] = {
        {"trading", [](YearComparisonScreensTest &t) -> std::unique_ptr<FinalStatementScreen> { return t.screen<TMotajra>(); },
         StatementKind::Trading},
        {"profit and loss of March",
         [](YearComparisonScreensTest &t) -> std::unique_ptr<FinalStatementScreen> { return t.screen<TArbah_Khasaer>(); },
         StatementKind::ProfitLoss},
        {"balance sheet",
         [](YearComparisonScreensTest &t) -> std::unique_ptr<FinalStatementScreen> { return t.screen<TFinal_Mezania>(); },
         StatementKind::BalanceSheet},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto s = c.open(*this);
        compare(s.get());
        MessageWatcher messages;
        // showStatement returns false on a refusal; the watcher's last message then explains the
        // failed assertion.
        ASSERT_TRUE(s->showStatement()) << messages.last().toStdString();
        // Uses the inputs the screen actually used, so the direct computation matches the screen's
        // request.
        const YearComparison::Result own = YearComparison::statement(*years->current, years->last.connection(),
                                                                     s->currentInputs(), QStringLiteral("سنة 2025"));
        ASSERT_FALSE(own.rows.empty());
        EXPECT_EQ(Grid_Rows(*Screen_Child<ResultGrid>(s.get(), "DBGridCompare")->resultModel()), expectedRows(own));
        // Profit and loss is printed but not pictured.
        if (c.kind != StatementKind::ProfitLoss)
            picture(c.kind == StatementKind::Trading ? "trading-account-compared" : "balance-sheet-compared");
        printed(s->comparison(), c.what);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.xlsx"));
        // The statement's own export writes the comparison sheet while comparing.
        ASSERT_TRUE(s->exportTo(path));
        const std::vector<QStringList> sheet = SpreadsheetReader::read(path);
        ASSERT_GE(sheet.size(), 5u + own.rows.size());
        EXPECT_TRUE(sheet[4].contains(QStringLiteral("السنة السابقة"))) << sheet[4].join('|').toStdString();
    }
}

// Without the report's right in the other company the comparison is refused and the screen
// keeps what it showed.
TEST_F(YearComparisonScreensTest, WithoutTheRightThereTheScreenKeepsItsFigures)
{
    const QString name = QStringLiteral("مشغل الشاشة");
    // Clears this operator's rights in both companies, so the only right left is the one granted
    // next.
    for (Connection *c : {years->current.get(), &years->last.connection()}) {
        Query q(*c);
        q.add(QStringLiteral("Delete From Rights Where Name = :n")).bindText(QStringLiteral("n"), name);
        q.exec();
    }
    Query grant(*years->current);
    // M9 is granted only in the current company; the other year's company has no right for this
    // operator.
    grant.add(QStringLiteral("Insert Into Rights (Name, M9) Values (:n, 1)")).bindText(QStringLiteral("n"), name);
    grant.exec();
    m_context.actFor(ActingOperator::signedIn(name, 1, false, years->next));

    auto s = screen<TBalance_Sheet>();
    Screen_Child<QDateEdit>(s.get(), "dtp1")->setDate(QDate(kNext, 1, 1));
    Screen_Child<QDateEdit>(s.get(), "dtp2")->setDate(QDate(kNext, 12, 31));
    // Shown before comparing, so there are figures for the refusal to leave in place.
    s->showResult();
    const QStringList before = Grid_Rows(*Screen_Child<ResultGrid>(s.get(), "DBGrid2")->resultModel());
    ASSERT_FALSE(before.isEmpty());

    compare(s.get());
    // The level is changed together with the comparison, so an applied change would show in the
    // result below.
    Screen_Child<QSpinBox>(s.get(), "se1")->setValue(2);
    MessageWatcher messages;
    s->showResult();
    Settle_Events();
    // The refusal message names the other year's company.
    EXPECT_TRUE(messages.last().contains(years->last.name())) << messages.last().toStdString();
    EXPECT_FALSE(s->comparison().result().has_value());
    EXPECT_EQ(Grid_Rows(*Screen_Child<ResultGrid>(s.get(), "DBGrid2")->resultModel()), before);
    // The screen's result still holds level 1 from the first run, so the refused run with level 2
    // replaced nothing.
    EXPECT_EQ(s->result()->inputs.level, 1);
}

} // namespace
