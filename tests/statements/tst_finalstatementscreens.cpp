/*
 * Tests the statement screens that the main window opens by command, checking them against the
 * core's figures. Each screen takes its period from a year spin box and a month combo and computes
 * on B1. It then fills its grids, total boxes and result box, and colours the result. SetUp seeds
 * 2024 and 2025 books, assigns 31 and 41 to the lists and sets the working month to May 2024.
 * Message watchers record what each screen says and answer its questions with given buttons. That
 * lets transfer, print and export be driven from the buttons down to the rows and files they
 * write.
 */
#include "app/core/appcontext.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "reports/spreadsheet/spreadsheetreader.h"
#include "reports/ui/reportpreview.h"
#include "shell/ui/mainwindow.h"
#include "statements/core/finalstatement.h"
#include "statements/core/statementassignment.h"
#include "statements/ui/sidebysidestatementscreen.h"
#include "statements/ui/statementlistscreen.h"
#include "statements/ui/tfinal_mezania.h"
#include "statements/ui/tmotajra.h"
#include "tests/statements/statementstest.h"
#include "tests/support/screentesting.h"
#include "tests/support/gridrows.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/workstation.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

using Side = StatementAssignment::Side;

class StatementScreensTest : public StatementsTest
{
protected:
    void SetUp() override
    {
        StatementsTest::SetUp();
        if (HasFatalFailure())
            return;
        Gui_Application();
        Open_Test_Workstation(context, db().settings());
        context.GenOpName = QStringLiteral("ali");
        context.GenCompName = QStringLiteral("شركة التجربة");
        context.setWorkingMonth(QDate(2024, 5, 1));
        window = std::make_unique<MainWindow>(context);

        // Purchases and sales of 2024 give a gross profit, those of 2025 a gross loss.
        Seed_Entry(conn(), 1, QDate(2024, 5, 10), {{"31", "600", "0"}, {"121", "0", "600"}}, QStringLiteral("شراء"));
        Seed_Entry(conn(), 2, QDate(2024, 5, 20), {{"121", "1000.005", "0"}, {"41", "0", "1000.005"}}, QStringLiteral("بيع"));
        Seed_Entry(conn(), 1, QDate(2024, 6, 15), {{"31", "80", "0"}, {"121", "0", "80"}}, QStringLiteral("شراء"));
        Seed_Entry(conn(), 1, QDate(2025, 2, 1), {{"31", "900", "0"}, {"121", "0", "900"}}, QStringLiteral("شراء"));
        Seed_Entry(conn(), 2, QDate(2025, 2, 2), {{"121", "100.5", "0"}, {"41", "0", "100.5"}}, QStringLiteral("بيع"));
        // TAKALEEF gets only the debit account, so its credit side stays empty.
        for (const char *code : {"MOTAJ", "ERAD", "ARBAH", "TAKALEEF"}) {
            StatementAssignment a(conn(), QLatin1String(code));
            a.add(Side::Debit, QStringLiteral("31"));
            if (QLatin1String(code) != QLatin1String("TAKALEEF"))
                a.add(Side::Credit, QStringLiteral("41"));
        }
    }

    template <typename W>
    static W *child(QWidget *screen, const char *name) { return Screen_Child<W>(screen, name); }
    static QString text(QWidget *screen, const char *name) { return child<QLineEdit>(screen, name)->text(); }
    static void click(QWidget *screen, const char *name) { child<QPushButton>(screen, name)->click(); }
    static QColor base(QWidget *screen, const char *name) { return child<QLineEdit>(screen, name)->palette().color(QPalette::Base); }
    static QStringList gridText(QWidget *screen, const char *name) { return Grid_Rows(*child<ResultGrid>(screen, name)->resultModel()); }
    // Month 0 leaves the month combo as it is. Month m selects index m - 1, so months run from 1
    // to 12.
    static void setPeriod(QWidget *screen, const char *yearName, int year, int month = 0)
    {
        child<QSpinBox>(screen, yearName)->setValue(year);
        if (month)
            child<QComboBox>(screen, "cbbMonth")->setCurrentIndex(month - 1);
    }
    // Lists only lines with applyx 1, the mark that transfers write.
    QStringList transfers() { return Rows_Of(conn(), QStringLiteral("select entityno, accno, xdate, madeen, daeen from details where applyx= 1 order by sn")); }

    AppContext context;
    std::unique_ptr<MainWindow> window;
};

// Each statement screen against the core's figures, with a profit and with a loss: lines,
// totals, result, its label and colour.
TEST_F(StatementScreensTest, StatementsShowTheCoresFiguresWithProfitAndLoss)
{
    const QColor green(0, 255, 0), red(255, 0, 0);
    struct Case
    {
        const char *command, *yearName;
        FinalStatement::Inputs inputs;
        const char *grid;
        QStringList rows;
        const char *result, *label;
        QColor colour;
    };
    // The trading grids split each amount into its thousandths and its whole part: 1000.005 shows
    // as 5|1000 and 100.5 as 500|100. The revenues grid shows grouped amounts with the account
    // number.
    const Case cases[] = {
        {"statements.trading", "SE2", {StatementKind::Trading, {2024, 0}}, "DBGrid1", {"5|1000|المبيعات"}, "320.005",
         "مجمل الربح", green},
        {"statements.trading", "SE2", {StatementKind::Trading, {2025, 0}}, "DBGrid2", {"0|900|المشتريات"}, "-799.500",
         "مجمل الخسارة", red},
        {"statements.operatingCost", "SE2", {StatementKind::OperatingCost, {2025, 0}}, "DBGrid1", {"500|100|المبيعات"},
         "-799.500", "مجمل الخسارة", red},
        {"statements.revenuesExpenses", "seYear", {StatementKind::RevenuesExpenses, {2024, 5}}, "dbgrd2",
         {"600.000||المشتريات|31", "|1,000.005|المبيعات|41"}, "400.005", "صافي الربح", green},
        // The profit and loss account shows a loss by its size.
        {"statements.profitLoss", "SE2", {StatementKind::ProfitLoss, {2024, 6}}, "dbgrd2", {"80.000||المشتريات"}, "80.000",
         "صافي الخسارة", red},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        QWidget *screen = window->openCommand(QString::fromLatin1(c.command));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(child<QSpinBox>(screen, c.yearName)->value(), 2024);   // the working year
        EXPECT_EQ(screen->layoutDirection(), Qt::RightToLeft);
        setPeriod(screen, c.yearName, c.inputs.period.year, c.inputs.period.month);
        click(screen, "B1");
        // The core is computed on the same inputs, so the total boxes are compared with the core's
        // own formatting.
        const FinalStatement::Result core = FinalStatement::compute(conn(), c.inputs);
        EXPECT_EQ(gridText(screen, c.grid), c.rows);
        EXPECT_EQ(text(screen, "Edit1"), core.totalText(core.totalDebit));
        EXPECT_EQ(text(screen, "Edit2"), core.totalText(core.totalCredit));
        EXPECT_EQ(text(screen, "Edit3"), QLatin1String(c.result));
        EXPECT_EQ(child<QLabel>(screen, "Label7")->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(base(screen, "Edit3"), c.colour);
        screen->close();
    }
}

TEST_F(StatementScreensTest, TransferAsksFirstAndIsRefusedWithoutAComputation)
{
    auto *screen = qobject_cast<TMotajra *>(window->openCommand(QStringLiteral("statements.trading")));
    ASSERT_NE(screen, nullptr);
    // The target account is set, but the transfer is refused because nothing has been shown yet.
    child<QLineEdit>(screen, "E3")->setText(QStringLiteral("22"));
    {
        MessageWatcher refused;
        click(screen, "SpeedButton1");
        EXPECT_EQ(refused.last(), QStringLiteral("يجب عرض القائمة قبل التحويل"));
    }
    setPeriod(screen, "SE2", 2024);
    click(screen, "B1");
    // After Show, E1 holds the proposed number 1.
    EXPECT_EQ(text(screen, "E1"), QStringLiteral("1"));
    {
        // The year changed since the Show: the shown result is not the one of these inputs.
        MessageWatcher refused;
        setPeriod(screen, "SE2", 2025);
        click(screen, "SpeedButton1");
        EXPECT_EQ(refused.last(), QStringLiteral("يجب عرض القائمة قبل التحويل"));
        setPeriod(screen, "SE2", 2024);
    }
    {
        // Answering No gives exactly one question, which quotes the date and the amount, and books
        // nothing.
        MessageWatcher no({QStringLiteral("No")});
        click(screen, "SpeedButton1");
        ASSERT_EQ(no.texts().size(), 1);
        EXPECT_TRUE(no.last().contains(QStringLiteral("31/12/2024"))) << no.last().toStdString();
        EXPECT_TRUE(no.last().contains(QStringLiteral("320.005")));
    }
    EXPECT_TRUE(transfers().isEmpty());

    // Answering Yes and then OK books entry 1 on 22 and clears E3 and E4, while E1 still reads 1.
    MessageWatcher yes({QStringLiteral("Yes"), QStringLiteral("OK")});
    click(screen, "SpeedButton1");
    EXPECT_EQ(transfers(), QStringList{QStringLiteral("1|22|2024-12-31|320.005|0.000")});
    EXPECT_EQ(text(screen, "E1"), QStringLiteral("1"));
    EXPECT_TRUE(text(screen, "E3").isEmpty());
    EXPECT_TRUE(text(screen, "E4").isEmpty());
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, rep from daeen where accno='22'")), QStringList{"22|ARBAH"});

    // An unknown account is refused before anything is asked.
    yes.clear();
    // An account missing from the chart gets only the refusal message, and no second line is
    // booked.
    child<QLineEdit>(screen, "E3")->setText(QStringLiteral("777"));
    click(screen, "SpeedButton1");
    EXPECT_EQ(yes.texts(), QStringList{QStringLiteral("يجب تحديد الحساب")});
    EXPECT_EQ(transfers().size(), 1);
}

TEST_F(StatementScreensTest, BalanceSheetShowsPrintsAndExportsItsOwnSides)
{
    auto *screen = qobject_cast<TFinal_Mezania *>(window->openCommand(QStringLiteral("statements.balanceSheet")));
    ASSERT_NE(screen, nullptr);
    {
        MessageWatcher refused;
        // Printing before any Show is refused and opens no preview. Show without MEZANIA
        // assignments fails with the core's message and keeps no result, so export also fails.
        click(screen, "B3");
        EXPECT_EQ(refused.last(), QStringLiteral("يجب عرض القائمة أولاً"));
        EXPECT_EQ(screen->findChild<ReportPreview *>(), nullptr);
        click(screen, "B1");
        EXPECT_EQ(refused.last(), QStringLiteral("لم يتم تحديد بنود الميزانية"));
        EXPECT_EQ(screen->lastResult(), nullptr);
        QTemporaryDir dir;
        EXPECT_FALSE(screen->exportTo(dir.filePath(QStringLiteral("none.xlsx"))));
    }
    StatementAssignment sheet(conn(), QStringLiteral("MEZANIA"));
    sheet.add(Side::Debit, QStringLiteral("121"));
    sheet.add(Side::Debit, QStringLiteral("31"));
    sheet.add(Side::Credit, QStringLiteral("41"));
    click(screen, "B1");
    // 121's 2024 balance of 320.005 and 31's 680 appear on the debit grid, and sales appear on the
    // credit grid.
    EXPECT_EQ(gridText(screen, "DBG2"), (QStringList{"320.005|الصندوق", "680.000|المشتريات"}));
    EXPECT_EQ(gridText(screen, "DBG1"), QStringList{"1,000.005|المبيعات"});
    // The totals grouped by thousands as the lines above them.
    EXPECT_EQ(text(screen, "Edit1"), QStringLiteral("1,000.005"));
    EXPECT_EQ(text(screen, "Edit2"), QStringLiteral("1,000.005"));
    // A balance sheet has no result to colour, so Edit1 keeps the screen's own base colour.
    EXPECT_EQ(child<QLineEdit>(screen, "Edit1")->palette().color(QPalette::Base),
              screen->palette().color(QPalette::Base));

    click(screen, "B3");
    auto *preview = screen->findChild<ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->document().pageCount(), 1);
    preview->close();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.xlsx"));
    ASSERT_TRUE(screen->exportTo(path));
    // Rows 5 and 6 of the file hold the debit lines in columns 1 and 2 and the credit line in
    // columns 4 and 5. The numbers are plain, such as 680 and 1000.005, not the grouped text.
    const std::vector<QStringList> cells = SpreadsheetReader::read(path);
    ASSERT_GE(cells.size(), 7u);
    EXPECT_EQ(cells[5].mid(1, 2), (QStringList{"320.005", "الصندوق"}));
    EXPECT_EQ(cells[6].mid(1, 2), (QStringList{"680", "المشتريات"}));
    EXPECT_EQ(cells[5].mid(4, 2), (QStringList{"1000.005", "المبيعات"}));
}

// Two screens of one operator share its connection, never their rows.
TEST_F(StatementScreensTest, TwoScreensOfOneOperatorKeepTheirOwnRows)
{
    // One command opened twice gives two separate screens. Each Show fills its own grid, result
    // and last inputs.
    auto *first = qobject_cast<TMotajra *>(window->openCommand(QStringLiteral("statements.trading")));
    auto *second = qobject_cast<TMotajra *>(window->openCommand(QStringLiteral("statements.trading")));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    setPeriod(first, "SE2", 2024);
    click(first, "B1");
    setPeriod(second, "SE2", 2025);
    click(second, "B1");

    EXPECT_EQ(text(first, "Edit3"), QStringLiteral("320.005"));
    EXPECT_EQ(gridText(first, "DBGrid2"), QStringList{"0|680|المشتريات"});
    EXPECT_EQ(text(second, "Edit3"), QStringLiteral("-799.500"));
    ASSERT_NE(first->lastResult(), nullptr);
    EXPECT_EQ(first->lastResult()->inputs.period.year, 2024);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("first.xlsx"));
    ASSERT_TRUE(first->exportTo(path));
    const std::vector<QStringList> cells = SpreadsheetReader::read(path);
    ASSERT_GE(cells.size(), 5u);
    // The export's first row carries 2024, the year of this screen's own result, not the second
    // screen's 2025.
    EXPECT_TRUE(cells[0].join(QString()).contains(QStringLiteral("2024")));
    // Row 4 holds the debit account beside the credit account, with amounts as plain numbers.
    EXPECT_EQ(cells[4], (QStringList{"31", "المشتريات", "680", "41", "المبيعات", "1000.005"}));
}

} // namespace
