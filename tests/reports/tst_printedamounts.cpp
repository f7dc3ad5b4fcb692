// Every amount column of every printed report, drawn at the largest amount the books hold
// (999 999 999 999.999) and read back from the PDF with the position of each word: an amount
// is printed whole, inside its own cell, never cut at the cell's edge.
#include "reports/core/renderpdf.h"
#include "reports/core/reportfonts.h"
#include "reports/core/reportlayouter.h"
#include "ledgers/layouts/accountmovementreport.h"
#include "ledgers/layouts/accountstatementreport.h"
#include "ledgers/layouts/analyticallinesreport.h"
#include "assets/layouts/assetcustodyreport.h"
#include "assets/layouts/assetlistreport.h"
#include "statements/layouts/balancesheetreport.h"
#include "ledgers/layouts/balancesummaryreport.h"
#include "assets/layouts/depreciationschedulereport.h"
#include "assets/layouts/disposedassetsreport.h"
#include "entries/layouts/entryvoucher.h"
#include "entries/layouts/modifiedentryvoucher.h"
#include "ledgers/layouts/monthlyjournalreport.h"
#include "statements/layouts/periodtrialbalancereport.h"
#include "ledgers/layouts/runningbalancereport.h"
#include "statements/layouts/sidebysidestatementreport.h"
#include "statements/layouts/statementlistreport.h"
#include "ledgers/layouts/trialbalanceatdatereport.h"
#include "statements/layouts/trialbalancereport.h"
#include "ledgers/layouts/yearjournalreport.h"
#include "assets/core/assetlists.h"
#include "assets/core/depreciationschedule.h"
#include "assets/core/disposedassets.h"
#include "store/amountformat.h"
#include "store/resultset.h"
#include "tests/support/guiapplication.h"
#include "tests/support/pdftext.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

const Amount kLargest = Amount::parse(QStringLiteral("999999999999.999"));
// 1999999999999.998, thirteen digits, used for totals so that total cells must hold one digit more
// than the lines.
const Amount kTwice = kLargest + kLargest;
// The one date given to every dated field. kHeading supplies the company name and the footer.
const QDate kDay(2024, 3, 15);
const LedgerReportParts::Heading kHeading{QStringLiteral("شركة النور للتجارة العامة"), QStringLiteral("طرابلس - ليبيا")};

struct Printed
{
    // Definition and rows that are handed to ReportLayouter together.
    ReportDefinition definition;
    ReportRows rows;
};

struct Layout
{
    const char *name;
    std::function<Printed()> make;
    int amounts;   // cells that print one of the amounts: detail columns and summary totals
};

// googletest prints a Layout parameter through PrintTo, so failures name the layout instead of
// dumping its bytes.
void PrintTo(const Layout &l, std::ostream *os) { *os << l.name; }

const auto T = LedgerColumn::Kind::Text;
const auto I = LedgerColumn::Kind::Integer;
const auto A = LedgerColumn::Kind::Amount;
const auto D = LedgerColumn::Kind::Date;

// One ledger row: every amount column at the largest amount, the rest short.
LedgerRows ledgerRow(const std::vector<LedgerColumn> &columns)
{
    LedgerRows rows(columns);
    std::vector<LedgerValue> row;
    for (const LedgerColumn &c : columns) {
        switch (c.kind) {
        case LedgerColumn::Kind::Amount: row.emplace_back(kLargest); break;
        // Integers 7 and texts "12" are too short for isLargeAmount, so only the amount columns
        // are counted.
        case LedgerColumn::Kind::Integer: row.emplace_back(qint64(7)); break;
        case LedgerColumn::Kind::Date: row.emplace_back(kDay); break;
        case LedgerColumn::Kind::Text: row.emplace_back(QStringLiteral("12")); break;
        }
    }
    rows.append(std::move(row));
    return rows;
}

// Columns of the monthly journal's row, in order.
const std::vector<LedgerColumn> kJournalColumns{
    {QStringLiteral("sn"), I},       {QStringLiteral("mon"), T},     {QStringLiteral("yr"), T},
    {QStringLiteral("EntityNo"), I}, {QStringLiteral("XDate"), D},   {QStringLiteral("AccNo"), T},
    {QStringLiteral("Madeen"), A},   {QStringLiteral("Daeen"), A},   {QStringLiteral("Description"), T},
    {QStringLiteral("AName"), T},    {QStringLiteral("docno"), T},   {QStringLiteral("moredesc"), T}};

// One trial balance line with all six of its amounts at kLargest. Together with the six totals of
// sheetTotals this makes the 12 counted for the trial balance.
SheetLine sheetLine()
{
    SheetLine l;
    l.accNo = QStringLiteral("1201");
    l.accName = QStringLiteral("البنك");
    l.prevDebit = l.prevCredit = l.debit = l.credit = l.balanceDebit = l.balanceCredit = kLargest;
    return l;
}

SheetTotals sheetTotals()
{
    return {kLargest, kLargest, kLargest, kLargest, kLargest, kLargest};
}

// The month goes into the period. Only the revenues and expenses account is given one (3); the
// others pass 0.
FinalStatement::Result statement(StatementKind kind, int month)
{
    FinalStatement::Result r;
    r.inputs.kind = kind;
    r.inputs.period = {2024, month};
    r.debitLines = {{QStringLiteral("51"), QStringLiteral("المشتريات"), kLargest}};
    r.creditLines = {{QStringLiteral("41"), QStringLiteral("المبيعات"), kLargest}};
    // A result as large as the lines themselves.
    r.totalDebit = kLargest;
    r.totalCredit = kTwice;
    return r;
}

// One asset whose quantity, unit price and total are all kLargest.
AssetRecord asset()
{
    AssetRecord a;
    a.sn = 1;
    a.name = QStringLiteral("سيارة");
    a.accNo = QStringLiteral("1101");
    a.xdate = kDay;
    a.qty = a.uprice = a.total = kLargest;
    return a;
}

// Shared by the asset list and the custody report. The asset's three amounts plus the list's total
// make the four cells each of them counts.
AssetList assetList()
{
    AssetList l;
    l.accNo = QStringLiteral("1101");
    l.accName = QStringLiteral("السيارات");
    l.from = QDate(2024, 1, 1);
    l.to = QDate(2024, 12, 31);
    l.deptNo = 4;
    l.deptName = QStringLiteral("المخازن");
    l.rows = {asset()};
    l.total = kLargest;
    return l;
}

ResultSet voucherLines()
{
    ResultSet lines;
    lines.setColumns({QStringLiteral("madeen"), QStringLiteral("daeen"), QStringLiteral("aname"), QStringLiteral("moredesc"),
                      QStringLiteral("docno"), QStringLiteral("accno")});
    // The amount text comes from Amount_To_Text with its padding trimmed, as Latin-1 bytes. The
    // two lines balance: the largest debit to 121 and the largest credit to 41. Their 0.000 cells
    // are too short to count.
    const QByteArray largest = Amount_To_Text(kLargest).trimmed().toLatin1();
    lines.appendRow({largest, QByteArray("0.000"), QByteArray("Cash"), QByteArray("x"), QByteArray("1"), QByteArray("121")});
    lines.appendRow({QByteArray("0.000"), largest, QByteArray("Sales"), QByteArray("x"), QByteArray("1"), QByteArray("41")});
    return lines;
}

// One entry per printed report. Each builds its input by hand, without a database, and states how
// many cells must print an amount at kLargest or kTwice.
const Layout kLayouts[] = {
    {"account movement",
     [] {
         AccountMovement::Result r;
         r.inputs = {QStringLiteral("12"), QDate(2024, 1, 1), QDate(2024, 12, 31)};
         r.accountName = QStringLiteral("المتداولة");
         // Six amount columns in the row; with a count of 8, the remaining two come from the
         // report's totals.
         r.rows = ledgerRow({{QStringLiteral("Mon"), T}, {QStringLiteral("AccNo"), T}, {QStringLiteral("AccName"), T},
                             {QStringLiteral("MonMa"), A}, {QStringLiteral("MonDa"), A}, {QStringLiteral("TotMa"), A},
                             {QStringLiteral("TotDa"), A}, {QStringLiteral("BalMa"), A}, {QStringLiteral("BalDa"), A}});
         return Printed{AccountMovementReport::definition(r, kHeading), AccountMovementReport::rows(r)};
     },
     8},
    {"analytical line listing",
     [] {
         AnalyticalLedger::Result r;
         r.inputs = {QStringLiteral("121"), true, QDate(2024, 1, 1), QDate(2024, 12, 31), {}};
         r.accountName = QStringLiteral("الخزينة");
         r.totals = {kTwice, kLargest};
         // The row takes its columns from listedColumns, so it follows whatever the core lists for
         // this listing.
         const LedgerRows rows = ledgerRow(AnalyticalLedger::listedColumns(AnalyticalLedger::Listing::Lines));
         return Printed{AnalyticalLinesReport::definition(r, kHeading), AnalyticalLinesReport::rows(rows)};
     },
     5},
    {"analytical running balance",
     [] {
         AnalyticalLedger::Result r;
         r.inputs = {QStringLiteral("121"), true, QDate(2024, 1, 1), QDate(2024, 12, 31), {}};
         r.listing = AnalyticalLedger::Listing::RunningBalance;
         r.accountName = QStringLiteral("الخزينة");
         r.totals = {kTwice, kLargest};
         const LedgerRows rows = ledgerRow(AnalyticalLedger::listedColumns(AnalyticalLedger::Listing::RunningBalance));
         return Printed{RunningBalanceReport::definition(r, kHeading), RunningBalanceReport::rows(rows)};
     },
     6},
    {"statement by balance",
     [] {
         BalanceSummary::Result r;
         r.inputs = {QStringLiteral("1"), QDate(2024, 1, 1), QDate(2024, 12, 31)};
         r.accountName = QStringLiteral("الاصول");
         r.rows = ledgerRow({{QStringLiteral("AccNo"), T}, {QStringLiteral("AName"), T}, {QStringLiteral("Madeen"), A},
                             {QStringLiteral("daeen"), A}, {QStringLiteral("Balance"), A}});
         r.debit = kTwice;
         r.credit = kLargest;
         return Printed{BalanceSummaryReport::definition(r, kHeading), BalanceSummaryReport::rows(r)};
     },
     6},
    {"one-account statement",
     [] {
         AccountStatement::Result r;
         r.inputs = {QStringLiteral("121"), true, QDate(2024, 1, 1), QDate(2024, 12, 31)};
         r.accountName = QStringLiteral("الخزينة");
         r.accountFound = true;
         r.rows = ledgerRow({{QStringLiteral("sn"), I}, {QStringLiteral("mon"), T}, {QStringLiteral("yr"), T},
                             {QStringLiteral("EntityNo"), I}, {QStringLiteral("XDate"), D}, {QStringLiteral("AccNo"), T},
                             {QStringLiteral("Madeen"), A}, {QStringLiteral("Daeen"), A},
                             {QStringLiteral("Description"), T}, {QStringLiteral("AName"), T}});
         r.debit = kLargest;
         r.credit = kTwice;
         return Printed{AccountStatementReport::definition(r, kHeading), AccountStatementReport::rows(r)};
     },
     5},
    {"monthly journal",
     [] {
         MonthlyJournal::Result r;
         r.inputs = {3, 2024, {}};
         r.rows = ledgerRow(kJournalColumns);
         r.debit = r.credit = kLargest;
         return Printed{MonthlyJournalReport::definition(r, kHeading), MonthlyJournalReport::rows(r)};
     },
     4},
    {"year journal, dinars beside dirhams",
     [] {
         YearJournal::Result r;
         r.inputs = {2024};
         r.rows = ledgerRow({{QStringLiteral("sn"), I}, {QStringLiteral("mon"), T}, {QStringLiteral("EntityNo"), I},
                             {QStringLiteral("XDate"), D}, {QStringLiteral("AccNo"), T}, {QStringLiteral("Madeen"), A},
                             {QStringLiteral("Daeen"), A}, {QStringLiteral("Description"), T}, {QStringLiteral("AName"), T}});
         r.debit = r.credit = kLargest;
         return Printed{YearJournalReport::definition(r, kHeading), YearJournalReport::rows(r)};
     },
     4},
    {"general trial balance at a date",
     [] {
         TrialBalanceAtDate::Result r;
         r.inputs = {kDay};
         // Six amount columns in the row and twelve counted: the other six are summary totals.
         r.rows = ledgerRow({{QStringLiteral("AccNo"), T}, {QStringLiteral("AccName"), T}, {QStringLiteral("MonMa"), A},
                             {QStringLiteral("MonDa"), A}, {QStringLiteral("TotMa"), A}, {QStringLiteral("TotDa"), A},
                             {QStringLiteral("BalMa"), A}, {QStringLiteral("BalDa"), A}});
         return Printed{TrialBalanceAtDateReport::definition(r, kHeading), TrialBalanceAtDateReport::rows(r)};
     },
     12},
    {"trial balance",
     [] {
         TrialBalance::Result r;
         r.inputs = {2, true, QDate(2024, 1, 1), QDate(2024, 12, 31)};
         r.rows = {sheetLine()};
         r.totals = sheetTotals();
         return Printed{TrialBalanceReport::definition(kHeading.companyName, r), TrialBalanceReport::rows(r)};
     },
     12},
    {"trial balance for a period",
     [] {
         PeriodTrialBalance::Result r;
         r.inputs = {2024, kDay};
         r.rows = {sheetLine()};
         r.totals = sheetTotals();
         return Printed{PeriodTrialBalanceReport::definition(kHeading.companyName, r), PeriodTrialBalanceReport::rows(r)};
     },
     8},
    {"trading account, dinars beside dirhams",
     [] {
         const FinalStatement::Result r = statement(StatementKind::Trading, 0);
         return Printed{SideBySideStatementReport::definition({kHeading.companyName, {}, kHeading.footer}, r),
                        SideBySideStatementReport::rows(r)};
     },
     5},
    {"balance sheet",
     [] {
         const FinalStatement::Result r = statement(StatementKind::BalanceSheet, 0);
         return Printed{BalanceSheetReport::definition({kHeading.companyName, {}, kHeading.footer}, r), BalanceSheetReport::rows(r)};
     },
     4},
    {"revenues and expenses account",
     [] {
         const FinalStatement::Result r = statement(StatementKind::RevenuesExpenses, 3);
         return Printed{StatementListReport::definition(kHeading.companyName, r), StatementListReport::rows(r)};
     },
     5},
    {"depreciation schedule",
     [] {
         Schedule s;
         s.accNo = QStringLiteral("1101");
         s.accName = QStringLiteral("السيارات");
         s.calcDate = kDay;
         // The rate of 20 is a short amount that does not count.
         s.rate = Amount::parse(QStringLiteral("20"));
         ScheduleRow row;
         row.accNo = s.accNo;
         row.name = QStringLiteral("سيارة");
         row.xdate = kDay;
         row.qty = row.uprice = row.total = row.interset = row.previnterset = row.totinterset = row.balance = kLargest;
         // Seven amounts in the row plus the schedule's five totals make the 12 counted.
         s.rows = {row};
         s.total = s.interset = s.previnterset = s.totinterset = s.balance = kLargest;
         return Printed{DepreciationScheduleReport::definition(kHeading.companyName, kHeading.footer, s),
                        DepreciationScheduleReport::rows(s)};
     },
     12},
    {"asset list",
     [] {
         const AssetList l = assetList();
         return Printed{AssetListReport::definition(kHeading.companyName, kHeading.footer, l), AssetListReport::rows(l)};
     },
     4},
    {"assets in custody",
     [] {
         const AssetList l = assetList();
         return Printed{AssetCustodyReport::definition(kHeading.companyName, kHeading.footer, l), AssetCustodyReport::rows(l)};
     },
     4},
    {"disposed assets",
     [] {
         DisposedList l;
         l.from = QDate(2024, 1, 1);
         l.to = QDate(2024, 12, 31);
         DisposalRecord d;
         d.name = QStringLiteral("سيارة");
         d.accNo = QStringLiteral("1101");
         d.xdate = kDay;
         d.qty = d.uprice = d.total = d.cancelQty = kLargest;
         d.cancelDate = kDay;
         d.cancelPurpose = QStringLiteral("بيع");
         l.rows = {d};
         l.total = kLargest;
         return Printed{DisposedAssetsReport::definition(kHeading.companyName, kHeading.footer, l), DisposedAssetsReport::rows(l)};
     },
     3},
    {"entry voucher",
     [] {
         const EntryVoucher::Header h{kHeading.companyName, QStringLiteral("07 / 03"), kDay, {}, QStringLiteral("قيد"), {}};
         return Printed{EntryVoucher::definition(h), EntryVoucher::rows(voucherLines())};
     },
     4},
    {"modified entry voucher",
     [] {
         const ModifiedEntryVoucher::Header h{kHeading.companyName, QStringLiteral("07 / 3"), kDay, {}, QStringLiteral("قيد")};
         return Printed{ModifiedEntryVoucher::definition(h), ModifiedEntryVoucher::rows(voucherLines())};
     },
     4},
};

// A word pdftotext found, with its box in points from the page's top-left corner.
struct Word
{
    int page;
    QRectF box;
    QString text;
};

std::vector<Word> wordsOf(const QString &pdf)
{
    // pdftotext with -bbox writes HTML that gives each word's box in points.
    const QString html = Pdf_Tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                                QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    static const QRegularExpression kWord(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Word> words;
    // One regex alternation matches either a page opening or a word. The page counter starts at
    // -1, so the first page opening makes it 0, the same index as the document's pages.
    int page = -1;
    for (auto it = kWord.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        // Word text is taken raw between the tags. The amounts hold only digits, commas and a
        // point, so no entity decoding is needed for them.
        words.push_back({page, QRectF(topLeft, bottomRight), m.captured(5)});
    }
    return words;
}

QRectF inPoints(const QRectF &mm)
{
    // Layout rectangles are in millimetres and PDF boxes are in points, at 72/25.4 ≈ 2.835 points
    // per millimetre; a 10 mm cell is 28.35 points wide.
    const qreal k = 72 / 25.4;
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

// One of the test's amounts as some column writes it: at least twelve digits and nothing else
// but separators.
bool isLargeAmount(const QString &text)
{
    // "999,999,999,999.999" matches, with 15 digits. A whole-number part such as "999,999,999,999"
    // also matches, with 12 digits and no fraction. "999", "0.000" and "12" do not match.
    static const QRegularExpression kAmount(QStringLiteral(R"(^[\d,]*\d{3}(\.\d{3})?$)"));
    return kAmount.match(text).hasMatch() && text.count(QRegularExpression(QStringLiteral("\\d"))) >= 12;
}

class PrintedAmountTest : public ::testing::TestWithParam<Layout>
{
protected:
    // The GUI application is created before any layout or rendering.
    void SetUp() override { Gui_Application(); }
};

TEST_P(PrintedAmountTest, EveryAmountIsDrawnWholeInsideItsCell)
{
    const Printed printed = GetParam().make();
    ReportLayouter layouter(printed.definition);
    // A fixed printed-at time makes every run lay out the same texts.
    layouter.setPrintedAt(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)));
    const ReportDocument document = layouter.layout(printed.rows);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // The PDF goes into a temporary directory that is removed when the test ends.
    ASSERT_TRUE(Render_Pdf(document, pdf));
    const std::vector<Word> words = wordsOf(pdf);
    ASSERT_FALSE(words.empty()) << "pdftotext read nothing";

    int amounts = 0;
    // The text inset is converted from millimetres to points, the same as the cells.
    const qreal inset = ReportItem::kTextInset * 72 / 25.4;
    const qreal tolerance = 0.5;   // points: rounding of the glyph boxes
    // The loop runs over the laid-out items, not the PDF words: each text item that is a large
    // amount is one cell to check.
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const ReportItem &item : document.pages[size_t(p)].items) {
            if (item.kind != ReportItem::Kind::Text || !isLargeAmount(item.text))
                continue;
            ++amounts;
            const QRectF cell = inPoints(item.rect);
            // The cell is narrowed by the inset on each side and widened by the tolerance all
            // round. With an inset of i points, a cell from 100 to 200 gives room from 100 + i −
            // 0.5 to 200 − i + 0.5.
            const QRectF room = cell.adjusted(inset - tolerance, -tolerance, tolerance - inset, tolerance);
            bool whole = false;
            QStringList near;
            // Words on the same page that touch the cell are listed for the failure message. The
            // amount is whole only if one word has exactly the item's text and lies inside the
            // room, so an amount that is cut, wrapped or split into several words fails.
            for (const Word &w : words) {
                if (w.page != p || !w.box.intersects(cell))
                    continue;
                near << QStringLiteral("%1 [%2 .. %3]").arg(w.text).arg(w.box.left()).arg(w.box.right());
                whole = whole || (w.text == item.text && room.left() <= w.box.left() && w.box.right() <= room.right());
            }
            EXPECT_TRUE(whole) << item.text.toStdString() << " in the cell [" << room.left() << " .. " << room.right()
                               << "] reads as: " << near.join(QStringLiteral(", ")).toStdString();
        }
    }
    // Without this count, a layout whose amounts no longer print, or print in a form isLargeAmount
    // misses, would check nothing and still pass.
    EXPECT_EQ(amounts, GetParam().amounts);
}

// Each entry of kLayouts becomes its own test.
INSTANTIATE_TEST_SUITE_P(Layouts, PrintedAmountTest, ::testing::ValuesIn(kLayouts));

// The line listing reads like the screen's grid: amounts against the right edge of their cells.
TEST(PrintedAmounts, LineListingAlignsAmountsToTheRight)
{
    // No PDF is involved: the layout's own items are read for their alignment flags.
    Gui_Application();
    AnalyticalLedger::Result r;
    r.inputs = {QStringLiteral("121"), true, QDate(2024, 1, 1), QDate(2024, 12, 31), {}};
    r.accountName = QStringLiteral("الخزينة");
    r.totals = {Amount::parse(QStringLiteral("5")), Amount::parse(QStringLiteral("2"))};
    LedgerRows rows(AnalyticalLedger::listedColumns(AnalyticalLedger::Listing::Lines));
    // The values follow the order and kinds of listedColumns for the line listing, one per column.
    rows.append({qint64(1), QStringLiteral("03"), QStringLiteral("2024"), qint64(1), kDay, QStringLiteral("121"),
                 Amount::parse(QStringLiteral("5")), Amount::parse(QStringLiteral("2")), QStringLiteral("x"), QStringLiteral("1"),
                 QStringLiteral("الخزينة")});
    const ReportDocument document =
        ReportLayouter(AnalyticalLinesReport::definition(r, kHeading)).layout(AnalyticalLinesReport::rows(rows));
    int amounts = 0;
    for (const ReportItem &item : document.pages.front().items) {
        // The amounts here are whole (5 and 2), so they print ending in .000. The expected count
        // of 5 confirms that no other text was picked up.
        if (item.kind != ReportItem::Kind::Text || !item.text.endsWith(QStringLiteral(".000")))
            continue;
        ++amounts;
        EXPECT_TRUE(item.alignment & Qt::AlignRight) << item.text.toStdString();
    }
    EXPECT_EQ(amounts, 5);   // two in the line, two totals and the balance
}

} // namespace
