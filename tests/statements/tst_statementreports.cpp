/*
 * Renders statements and trial balances from a small seeded ledger and reads back what came out:
 * the texts of a laid-out page, the text of a PDF, and spreadsheet cells. SetUp makes sure a
 * QGuiApplication exists before any rendering and seeds three entries. It then assigns 31 and 13
 * to the debit side and 41 to the credit side of MOTAJ, giving the Trading statement of 2024 two
 * debit lines and one credit line.
 */
#include "reports/core/renderpdf.h"
#include "reports/core/reportlayouter.h"
#include "statements/layouts/sidebysidestatementreport.h"
#include "statements/layouts/trialbalancereport.h"
#include "reports/spreadsheet/spreadsheetreader.h"
#include "reports/spreadsheet/statementexports.h"
#include "statements/core/statementassignment.h"
#include "tests/statements/statementstest.h"
#include "tests/support/pdftext.h"

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

QGuiApplication &guiApplication()
{
    // An application made earlier in the run is reused, so a second one is never created.
    if (auto *existing = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return *existing;
    // argc and argv are static because QGuiApplication keeps references to them for its whole
    // life; the object is never deleted, so it lasts the run.
    static int argc = 1;
    static char name[] = "sijallan-tests";
    static char *argv[] = {name, nullptr};
    return *new QGuiApplication(argc, argv);
}

class StatementReportTest : public StatementsTest
{
protected:
    void SetUp() override
    {
        guiApplication();
        StatementsTest::SetUp();
        if (HasFatalFailure())
            return;
        // 600.25 on 31, 1012.005 on 41 and 5 on 13: 1012.005 - 600.25 - 5 = 406.755, the figure
        // the tests look for.
        Seed_Entry(conn(), 1, QDate(2024, 5, 10), {{"31", "600.250", "0"}, {"121", "0", "600.250"}}, QStringLiteral("شراء"));
        Seed_Entry(conn(), 2, QDate(2024, 5, 20), {{"121", "1012.005", "0"}, {"41", "0", "1012.005"}}, QStringLiteral("بيع"));
        Seed_Entry(conn(), 3, QDate(2024, 6, 1), {{"13", "5", "0"}, {"121", "0", "5"}}, QStringLiteral("سلفة"));
        StatementAssignment a(conn(), QStringLiteral("MOTAJ"));
        a.add(StatementAssignment::Side::Debit, QStringLiteral("31"));
        a.add(StatementAssignment::Side::Debit, QStringLiteral("13"));
        a.add(StatementAssignment::Side::Credit, QStringLiteral("41"));
    }
};

// The shorter side's cells print blank, never 0, and the amounts split exactly.
TEST_F(StatementReportTest, SideBySideRowsSplitDinarsAndLeaveTheShorterSideBlank)
{
    const FinalStatement::Result r = FinalStatement::compute(conn(), {StatementKind::Trading, {2024, 0}});
    const ReportDocument doc = ReportLayouter(SideBySideStatementReport::definition({}, r))
                                   .layout(SideBySideStatementReport::rows(r));
    ASSERT_EQ(doc.pageCount(), 1);
    auto rowTexts = [&doc](int row) {
        QStringList texts;
        for (const ReportItem &i : doc.pages[0].items) {
            if (i.kind == ReportItem::Kind::Text && i.band == ReportBand::Kind::Detail && i.row == row)
                texts.append(i.text);
        }
        return texts;
    };
    // Each amount prints as two cells, the part after the point first: 1012.005 gives 5 and 1012,
    // and 5 gives 0 and 5.
    EXPECT_EQ(rowTexts(0), (QStringList{"0", "5", "المدينون", "5", "1012", "المبيعات"}));
    // Row 1 has a debit line only, so the credit cells add no text at all.
    EXPECT_EQ(rowTexts(1), (QStringList{"250", "600", "المشتريات"}));
    const QStringList summary = doc.pages[0].texts(ReportBand::Kind::Summary);
    EXPECT_TRUE(summary.contains(QStringLiteral("مجمل الربح"))) << summary.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("406.755")));
}

TEST_F(StatementReportTest, TrialBalancePdfReadsBack)
{
    // June 2024 alone; the May entries fall before the range, yet 1,012.005 and the 406.755
    // balance must still appear.
    const TrialBalance::Result r = TrialBalance::compute(conn(), {2, true, QDate(2024, 6, 1), QDate(2024, 6, 30)});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tb.pdf"));
    ASSERT_TRUE(Render_Pdf(TrialBalanceReport::definition(QStringLiteral("شركة الاختبار"), r), TrialBalanceReport::rows(r), path));
    const QString text = Pdf_Text(path);
    for (const QString &wanted : {QStringLiteral("ميزان المراجعة بالمجاميع والارصدة"), QStringLiteral("شركة الاختبار"),
                                  QStringLiteral("2024/06/01"), QStringLiteral("سابق مدين"), QStringLiteral("1,012.005"),
                                  QStringLiteral("406.755")})
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " not in:\n" << text.toStdString();
}

// The spreadsheets put each figure in the cell the listings always used.
TEST_F(StatementReportTest, ExportsPlaceTheirCells)
{
    QTemporaryDir dir;
    const QString tb = dir.filePath(QStringLiteral("tb.xlsx"));
    StatementExports::trialBalance(tb, TrialBalance::compute(conn(), {2, false, {}, {}}).rows);
    const auto tbCells = SpreadsheetReader::read(tb);
    // Row 4 holds the column heads and row 5 the first account.
    ASSERT_GE(tbCells.size(), 6u);
    EXPECT_EQ(tbCells[4].value(0), QStringLiteral("رقم الحساب"));
    // 12 gathers 121: 1012.005 debit, 600.25 + 5 = 605.25 credit, leaving 406.755.
    EXPECT_EQ(tbCells[5], (QStringList{"12", "النقدية", "1012.005", "605.25", "406.755", "0"}));

    const FinalStatement::Result r = FinalStatement::compute(conn(), {StatementKind::Trading, {2024, 0}});
    // The Trading statement's debit lines feed the asset side and its credit lines the liability
    // side.
    std::vector<StatementExports::Item> assets, liabilities;
    for (const auto &l : r.debitLines)
        assets.emplace_back(l.amount, l.accName);
    for (const auto &l : r.creditLines)
        liabilities.emplace_back(l.amount, l.accName);
    const QString bs = dir.filePath(QStringLiteral("bs.xlsx"));
    StatementExports::balanceSheet(bs, QStringLiteral("شركة الاختبار"), assets, liabilities);
    const auto bsCells = SpreadsheetReader::read(bs);
    ASSERT_EQ(bsCells.size(), 7u);
    EXPECT_EQ(bsCells[1].value(1), QStringLiteral("شركة الاختبار"));
    EXPECT_EQ(bsCells[4].value(4), QStringLiteral("الخصوم"));
    // With a single credit line, the second asset row leaves the liability cells empty.
    EXPECT_EQ(bsCells[6], (QStringList{"", "600.25", "المشتريات", "", "", ""}));
}

} // namespace
