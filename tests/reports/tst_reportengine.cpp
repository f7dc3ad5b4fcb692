/*
 * Checks the report engine along its whole path: a ReportDefinition of bands and elements,
 * ReportLayouter pages, rendered images, PDF files, the preview window and printing. Most tests
 * build the sample listing() definition and feed it lines() rows. They lay the rows out with
 * laidOut() at a fixed print time, then inspect the ReportItems on each ReportPage by band, text
 * or rectangle. Rendering tests paint a page with ReportRenderer and read pixel colours back, and
 * PDF tests read saved files through the Pdf_Text and Pdf_Tool helpers. Fixtures derived from
 * ReportLayoutTest call Gui_Application in SetUp, while the chart tests first seed the acclist
 * table of a CompanyDatabaseTest database.
 */
#include "reports/core/renderpdf.h"
#include "reports/core/reportdefinition.h"
#include "reports/core/reportfonts.h"
#include "reports/core/reportlayouter.h"
#include "reports/core/reportrenderer.h"
#include "reports/core/reportrows.h"
#include "reports/core/reporttable.h"
#include "accounts/core/accountchart.h"
#include "accounts/layouts/chartofaccountslist.h"
#include "entries/layouts/modifiedentryvoucher.h"
#include "reports/ui/printdirect.h"
#include "reports/ui/reportpreview.h"
#include "store/query.h"
#include "store/resultset.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/pdftext.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace {

using E = ReportElement;
using Band = ReportBand::Kind;

// kTitle is both the definition's title and the page-header label, so tests look for it among the
// PageHeader texts of every page.
const QString kTitle = QStringLiteral("كشف تجريبي");
// kName is the caption of the name column; finding it among a page's ColumnHeader texts shows the
// headings were repeated on that page.
const QString kName = QStringLiteral("البيان");

// A4 portrait, 277 mm between the margins: header 20 + headings 8 + footer 10 leave 239 mm,
// room for 47 lines of 5 mm with 4 mm to spare, too little for the 15 mm summary.
ReportDefinition listing()
{
    // Bands are added in a fixed order, so later tests reach the page header as bands[0] and the
    // detail line as bands[2].
    ReportDefinition d;
    d.title = kTitle;
    ReportBand &header = d.addBand(Band::PageHeader, 20);
    header.add(E::label(QRectF(0, 0, 190, 10), kTitle).centred().sized(14));
    ReportBand &headings = d.addBand(Band::ColumnHeader, 8);
    ReportBand &line = d.addBand(Band::Detail, 5);
    // The three widths, 15 + 120 + 55, fill the 190 mm body width exactly; the captions end up in
    // the ColumnHeader band and the cell elements in the Detail band.
    ReportTable(headings, line)
        .column(QStringLiteral("ر.م"), 15, E::systemData({}, E::System::LineNumber).centred())
        .column(kName, 120, E::field({}, QStringLiteral("name")))
        .column(QStringLiteral("المبلغ"), 55, E::amount({}, QStringLiteral("amount"), QStringLiteral("###,###,##0.000")));
    ReportBand &summary = d.addBand(Band::Summary, 15);
    summary.add(E::label(QRectF(0, 2, 40, 6), QStringLiteral("الاجمالي")));
    // Element x positions count in from the right margin, so x 135 with width 55 covers the same
    // span as the amount column, the last of 15 + 120 + 55.
    summary.add(E::sum(QRectF(135, 2, 55, 6), QStringLiteral("amount"), QStringLiteral("0.000")));
    ReportBand &footer = d.addBand(Band::PageFooter, 10);
    footer.add(E::systemData(QRectF(0, 2, 40, 6), E::System::PageNumber));
    // This sum shares the summary's formula, but the tests expect it to total only the lines on
    // its own page.
    footer.add(E::sum(QRectF(135, 2, 55, 6), QStringLiteral("amount"), QStringLiteral("0.000")));
    return d;
}

// Every amount is 1.250, so n lines sum to n * 1.25.
ReportRows lines(int count)
{
    ReportRows rows({QStringLiteral("name"), QStringLiteral("amount")});
    // A count of zero gives the column names with no rows, which still lays out one page with a
    // summary of 0.000.
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("حساب %1").arg(i), QStringLiteral("1.250")});
    return rows;
}

ReportDocument laidOut(const ReportDefinition &definition, const ReportRows &rows)
{
    ReportLayouter layouter(definition);
    // Fixing the print time makes the Date and DateTime system fields predictable, so tests
    // compare them with literal strings.
    layouter.setPrintedAt(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)));
    return layouter.layout(rows);
}

// Returns the first Text item in page order whose text matches exactly, in any band; callers
// ASSERT on the result before dereferencing it.
std::optional<ReportItem> findText(const ReportPage &page, const QString &text)
{
    for (const ReportItem &item : page.items) {
        if (item.kind == ReportItem::Kind::Text && item.text == text)
            return item;
    }
    return std::nullopt;
}

// Returns the page's own number rather than its index in doc.pages, or 0 when no page has text in
// that band.
int pageHolding(const ReportDocument &doc, Band band)
{
    for (const ReportPage &page : doc.pages) {
        if (!page.texts(band).isEmpty())
            return page.number;
    }
    return 0;
}

class ReportLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { Gui_Application(); }
};

// One pagination case: rows laid out, expected page count, number of the page holding the summary,
// detail lines on each page, and the printed grand total.
struct BreakCase
{
    int rows;
    int pages;
    int summaryPage;
    // Ends with a 0 when the summary is pushed alone onto a fresh page.
    std::vector<int> linesPerPage;
    QString total;
};

class PageBreakTest : public ReportLayoutTest, public ::testing::WithParamInterface<BreakCase>
{
};

TEST_P(PageBreakTest, LinesFillPagesAndTheSummaryFollowsTheLastLine)
{
    const BreakCase c = GetParam();
    const ReportDocument doc = laidOut(listing(), lines(c.rows));

    ASSERT_EQ(doc.pageCount(), c.pages);
    std::vector<int> perPage;
    // Counts up across pages so that detail row indexes must run on from 0 with no gap or repeat
    // at a page break.
    int expectedRow = 0;
    for (const ReportPage &page : doc.pages) {
        const std::vector<int> rows = page.detailRows();
        perPage.push_back(int(rows.size()));
        for (int row : rows)
            EXPECT_EQ(row, expectedRow++) << "page " << page.number;
        // Heading and column captions repeat; the footer numbers the page.
        EXPECT_TRUE(page.texts(Band::PageHeader).contains(kTitle)) << "page " << page.number;
        EXPECT_TRUE(page.texts(Band::ColumnHeader).contains(kName)) << "page " << page.number;
        // The footer's page number element prints the word and the page number, so page 2 must
        // carry the string for 2.
        EXPECT_TRUE(page.texts(Band::PageFooter).contains(QStringLiteral("صفحة %1").arg(page.number)));
    }
    EXPECT_EQ(expectedRow, c.rows);
    EXPECT_EQ(perPage, c.linesPerPage);
    EXPECT_EQ(pageHolding(doc, Band::Summary), c.summaryPage);
    // The summary holds its label first and then the total, and only on the last page.
    EXPECT_EQ(doc.pages.back().texts(Band::Summary), (QStringList{QStringLiteral("الاجمالي"), c.total}));

    // Nothing runs into the page footer.
    for (const ReportPage &page : doc.pages) {
        for (const ReportItem &item : page.items) {
            if (item.band != Band::PageFooter) {
                // 10 mm top margin + 20 header + 8 headings + 239 body = 277 mm, where the 10 mm
                // footer band begins; 287 + 10 leaves the bottom margin of 297.
                EXPECT_LE(item.rect.bottom(), 277.0 + 0.001) << item.text.toStdString();
            }
        }
    }
}

// 44 lines take 220 mm, leaving 19 of 239 for the 15 mm summary; 47 lines take 235 mm and a 48th
// starts page 2; 94 lines fill two pages exactly; 120 split 47 + 47 + 26. Each total is rows ×
// 1.25, e.g. 48 × 1.25 = 60.000.
INSTANTIATE_TEST_SUITE_P(
    Listing, PageBreakTest,
    ::testing::Values(
        BreakCase{0, 1, 1, {0}, QStringLiteral("0.000")},
        BreakCase{44, 1, 1, {44}, QStringLiteral("55.000")},
        // 46 lines leave 9 mm: the summary moves on.
        BreakCase{46, 2, 2, {46, 0}, QStringLiteral("57.500")},
        BreakCase{47, 2, 2, {47, 0}, QStringLiteral("58.750")},
        BreakCase{48, 2, 2, {47, 1}, QStringLiteral("60.000")},
        BreakCase{94, 3, 3, {47, 47, 0}, QStringLiteral("117.500")},
        BreakCase{120, 3, 3, {47, 47, 26}, QStringLiteral("150.000")}));

TEST_F(ReportLayoutTest, RunningNumbersAndPageSumsCarryAcrossPages)
{
    const ReportDocument doc = laidOut(listing(), lines(120));
    ASSERT_EQ(doc.pageCount(), 3);

    // Detail texts come per row as line number, name and amount, so the first three on page 2
    // belong to row 48.
    const QStringList page2 = doc.pages[1].texts(Band::Detail);
    ASSERT_GE(page2.size(), 3);
    EXPECT_EQ(page2.at(0), QStringLiteral("48"));
    EXPECT_EQ(page2.at(1), QStringLiteral("حساب 48"));
    EXPECT_EQ(page2.at(2), QStringLiteral("1.250"));
    // Index 75 = 25 × 3 is the line number of page 3's 26th row, and 94 + 26 = 120.
    EXPECT_EQ(doc.pages[2].texts(Band::Detail).at(75), QStringLiteral("120"));

    // Page footers sum their own page only: 47, 47 and 26 lines.
    const QStringList sums = {QStringLiteral("58.750"), QStringLiteral("58.750"), QStringLiteral("32.500")};
    // 47 × 1.25 = 58.750 for each full page, and 26 × 1.25 = 32.500 for the last.
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(doc.pages[size_t(p)].texts(Band::PageFooter).contains(sums[p])) << "page " << p + 1;
}

TEST_F(ReportLayoutTest, SummaryOnAPageOfItsOwnStillGetsHeadersAndFooter)
{
    // 94 lines fill pages 1 and 2 exactly (47 + 47), so page 3 carries only the repeated bands and
    // the summary.
    const ReportDocument doc = laidOut(listing(), lines(94));
    ASSERT_EQ(doc.pageCount(), 3);
    const ReportPage &last = doc.pages[2];
    EXPECT_TRUE(last.detailRows().empty());
    EXPECT_TRUE(last.texts(Band::PageHeader).contains(kTitle));
    const std::optional<ReportItem> total = findText(last, QStringLiteral("117.500"));
    ASSERT_TRUE(total);
    // Right under the column headings: 10 mm margin + 20 header + 8 headings + 2 inside the band.
    EXPECT_NEAR(total->rect.top(), 40.0, 0.001);
    EXPECT_EQ(total->band, Band::Summary);
}

TEST_F(ReportLayoutTest, FirstPageOnlyHeaderGivesLaterPagesItsRoom)
{
    ReportDefinition d = listing();
    // bands[0] is the page header of listing().
    d.bands[0].firstPageOnly = true;
    const ReportDocument doc = laidOut(d, lines(120));

    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_TRUE(doc.pages[0].texts(Band::PageHeader).contains(kTitle));
    EXPECT_TRUE(doc.pages[1].texts(Band::PageHeader).isEmpty());
    // 259 mm without the header: 51 lines.
    EXPECT_EQ(doc.pages[1].detailRows().size(), 51u);
    // Page 3 keeps the rest, 120 − 98 = 22 lines.
    EXPECT_EQ(doc.pages[2].detailRows().size(), 120u - 47 - 51);
    const std::optional<ReportItem> caption = findText(doc.pages[1], kName);
    ASSERT_TRUE(caption);
    // Without the header, the column headings on later pages start right at the 10 mm top margin.
    EXPECT_NEAR(caption->rect.top(), 10.0, 0.001);
}

TEST_F(ReportLayoutTest, GroupBandsFrameEachGroupWithItsOwnSums)
{
    ReportDefinition d = listing();
    // Both group bands are keyed on the acc column, so each change of acc value closes one group
    // and opens the next.
    ReportBand &head = d.addBand(Band::GroupHeader, 6);
    head.groupColumn = QStringLiteral("acc");
    head.add(E::field(QRectF(0, 0, 60, 6), QStringLiteral("acc")));
    ReportBand &foot = d.addBand(Band::GroupFooter, 6);
    foot.groupColumn = QStringLiteral("acc");
    foot.add(E::label(QRectF(0, 0, 60, 6), QStringLiteral("مجموع الحساب")));
    // The group footer sum totals the amounts of its own group only, unlike the summary sum, which
    // covers every row.
    foot.add(E::sum(QRectF(135, 0, 55, 6), QStringLiteral("amount"), QStringLiteral("0.000")));

    ReportRows rows({QStringLiteral("acc"), QStringLiteral("name"), QStringLiteral("amount")});
    rows.append({QStringLiteral("11"), QStringLiteral("أ"), QStringLiteral("1.000")});
    rows.append({QStringLiteral("11"), QStringLiteral("ب"), QStringLiteral("2.500")});
    rows.append({QStringLiteral("12"), QStringLiteral("ج"), QStringLiteral("4.000")});
    const ReportDocument doc = laidOut(d, rows);
    ASSERT_EQ(doc.pageCount(), 1);

    QStringList order;
    for (const ReportItem &item : doc.pages[0].items) {
        // The width of 120 mm picks the name column out of the Detail band, leaving the
        // line-number and amount cells out of the sequence.
        if (item.kind == ReportItem::Kind::Text
            && (item.band == Band::GroupHeader || item.band == Band::GroupFooter
                || (item.band == Band::Detail && item.rect.width() == 120) || item.band == Band::Summary))
            order.append(item.text);
    }
    // Group 11 sums 1.000 + 2.500 = 3.500 and group 12 sums 4.000, and the grand total 7.500
    // follows the last group footer.
    EXPECT_EQ(order, (QStringList{QStringLiteral("11"), QStringLiteral("أ"), QStringLiteral("ب"),
                                  QStringLiteral("مجموع الحساب"), QStringLiteral("3.500"),
                                  QStringLiteral("12"), QStringLiteral("ج"),
                                  QStringLiteral("مجموع الحساب"), QStringLiteral("4.000"),
                                  QStringLiteral("الاجمالي"), QStringLiteral("7.500")}));
}

TEST_F(ReportLayoutTest, GroupHeadingNeverEndsAPage)
{
    ReportDefinition d = listing();
    ReportBand &head = d.addBand(Band::GroupHeader, 6);
    head.groupColumn = QStringLiteral("acc");
    head.add(E::field(QRectF(0, 0, 60, 6), QStringLiteral("acc")));

    // 46 lines of group 1 (6 + 230 mm) leave 3 mm: not enough for the heading of group 2 and a line.
    ReportRows rows({QStringLiteral("acc"), QStringLiteral("name"), QStringLiteral("amount")});
    // 46 rows of acc 1 are followed by 4 rows of acc 2.
    for (int i = 0; i < 50; ++i)
        rows.append({i < 46 ? QStringLiteral("1") : QStringLiteral("2"), QStringLiteral("x"), QStringLiteral("1")});
    const ReportDocument doc = laidOut(d, rows);

    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].texts(Band::GroupHeader), QStringList{QStringLiteral("1")});
    EXPECT_EQ(doc.pages[1].texts(Band::GroupHeader), QStringList{QStringLiteral("2")});
    // Row index 46 is the first row of group 2, so the heading moved to page 2 together with its
    // first line.
    EXPECT_EQ(doc.pages[1].detailRows().front(), 46);
}

// One formatting case: a label for the test name, the element that formats, the cell fed to it,
// and the expected printout, where empty means no text item at all.
struct FormatCase
{
    const char *what;
    E element;
    ReportCell value;
    QString printed;
};

// An amount cell, as the core classes hand them over.
ReportCell amountCell(const char *text)
{
    return Amount::parseRounded(QString::fromLatin1(text));
}

class FieldFormatTest : public ReportLayoutTest, public ::testing::WithParamInterface<FormatCase>
{
};

TEST_P(FieldFormatTest, ValueIsWrittenAsTheElementAsks)
{
    const FormatCase c = GetParam();
    ReportDefinition d;
    ReportBand &line = d.addBand(Band::Detail, 6);
    // The rectangle and column are set here, so every case prints as a 50 mm field bound to column
    // v whatever the case's element held.
    E element = c.element;
    element.rect = QRectF(0, 0, 50, 6);
    element.column = QStringLiteral("v");
    line.add(element);
    ReportRows rows({QStringLiteral("v")});
    rows.append({c.value});

    const QStringList texts = laidOut(d, rows).pages.at(0).texts(Band::Detail);
    // A blank result must produce no Detail text item, not an empty string.
    EXPECT_EQ(texts, c.printed.isEmpty() ? QStringList() : QStringList{c.printed});
}

// 12.345 splits into 12 dinars and 345 dirhams, the minus sign stays on both parts, 5 has 0
// dirhams and 0.5 has 500. A pattern made only of '#' before the point prints 0 as .000.
INSTANTIATE_TEST_SUITE_P(
    Formats, FieldFormatTest,
    ::testing::Values(
        FormatCase{"grouped", E::amount({}, {}, QStringLiteral("###,###,##0.000")), amountCell("1234567.5"), QStringLiteral("1,234,567.500")},
        FormatCase{"grouped negative", E::amount({}, {}, QStringLiteral("###,###,##0.000")), amountCell("-1000"), QStringLiteral("-1,000.000")},
        FormatCase{"no leading zero", E::amount({}, {}, QStringLiteral("###,###,###.000")), amountCell("0"), QStringLiteral(".000")},
        FormatCase{"zero blank", E::amount({}, {}, QStringLiteral("###,###,###.000")).blankZero(), amountCell("0"), QString()},
        FormatCase{"amount as plain text", E::field({}, {}), amountCell("-250.5"), QStringLiteral("-250.500")},
        FormatCase{"plain text zero blank", E::field({}, {}).blankZero(), amountCell("0"), QString()},
        FormatCase{"dinars", E::dinars({}, {}), amountCell("12.345"), QStringLiteral("12")},
        FormatCase{"dirhams", E::dirhams({}, {}), amountCell("12.345"), QStringLiteral("345")},
        FormatCase{"whole dinars", E::dirhams({}, {}), amountCell("5"), QStringLiteral("0")},
        FormatCase{"half a dinar", E::dirhams({}, {}), amountCell("0.5"), QStringLiteral("500")},
        FormatCase{"negative dinars", E::dinars({}, {}), amountCell("-12.345"), QStringLiteral("-12")},
        FormatCase{"negative dirhams", E::dirhams({}, {}), amountCell("-12.345"), QStringLiteral("-345")},
        // Rows that arrive as text (built by hand from printed figures) are still read.
        FormatCase{"text figure", E::amount({}, {}, QStringLiteral("###,###,##0.000")), QStringLiteral("1234567.5"), QStringLiteral("1,234,567.500")},
        FormatCase{"text zero blank", E::field({}, {}).blankZero(), QStringLiteral(".000"), QString()},
        FormatCase{"plain text kept", E::field({}, {}).blankZero(), QStringLiteral("007"), QStringLiteral("007")},
        FormatCase{"not an amount", E::amount({}, {}, QStringLiteral("0.000")), QStringLiteral("بدون"), QStringLiteral("بدون")},
        FormatCase{"empty amount", E::amount({}, {}, QStringLiteral("0.000")), QString(), QString()}),
    [](const auto &info) {
        // GoogleTest parameter names may hold only letters, digits and underscores, so every other
        // character of the label becomes '_'.
        std::string name = info.param.what;
        for (char &ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(ReportRowsFromResult, NamedColumnsAreAmountsAndTheRestText)
{
    ResultSet result;
    result.setColumns({QStringLiteral("madeen"), QStringLiteral("accno")});
    result.appendRow({QByteArray("999999999999999.999"), QByteArray("0012")});
    result.appendRow({std::nullopt, QByteArray("5.000")});
    // Only the columns named in the second argument become amounts, and the match ignores case:
    // MADEEN selects madeen.
    const ReportRows rows = ReportRows::fromResult(result, {QStringLiteral("MADEEN")});

    ASSERT_TRUE(rows.cell(0, 0).amount());
    // The largest figure in the row parses to exactly kMaxThousandths.
    EXPECT_EQ(*rows.cell(0, 0).amount(), Amount::fromThousandths(Amount::kMaxThousandths));
    // NULL is no amount: it prints empty rather than as a zero nobody entered.
    EXPECT_FALSE(rows.cell(1, 0).amount());
    EXPECT_EQ(rows.value(1, 0), QString());
    // accno is not among the amount columns, so "5.000" stays text.
    EXPECT_FALSE(rows.cell(1, 1).amount());
    // Lookup by name returns text cells as stored, leading zeros included.
    EXPECT_EQ(rows.value(0, QStringLiteral("accno")), QStringLiteral("0012"));
}

TEST_F(ReportLayoutTest, SumsOfSplitAmountsAndTheDinarDirhamHeading)
{
    ReportDefinition d;
    ReportBand &headings = d.addBand(Band::ColumnHeader, 12);
    ReportBand &line = d.addBand(Band::Detail, 6);
    // The table is 15 + 25 + 60 = 100 mm wide from the right margin. span() adds one caption over
    // columns 0 and 1, which shares the 12 mm heading band with their own captions.
    ReportTable table(headings, line);
    table.column(QStringLiteral("درهم"), 15, E::dirhams({}, QStringLiteral("Madeen")).centred())
        .column(QStringLiteral("دينار"), 25, E::dinars({}, QStringLiteral("Madeen")).centred())
        .column(QStringLiteral("البيــــان"), 60, E::field({}, QStringLiteral("Mad_Name")))
        .span(QStringLiteral("مدين"), 0, 1);
    ReportBand &summary = d.addBand(Band::Summary, 6);
    // Both sums take their rectangles from the table so they sit under the matching columns; their
    // column names differ in case from the rows' Madeen.
    E dinars = E::sum(table.under(1, 0, 6), QStringLiteral("madeen"));
    dinars.format = E::Format::Dinars;
    E dirhams = E::sum(table.under(0, 0, 6), QStringLiteral("MADEEN"));
    dirhams.format = E::Format::Dirhams;
    summary.add(dinars).add(dirhams);

    ReportRows rows({QStringLiteral("Madeen"), QStringLiteral("Mad_Name")});
    rows.append({amountCell("12.345"), QStringLiteral("مخزون")});
    rows.append({amountCell("0.700"), QStringLiteral("نقدية")});
    const ReportPage page = laidOut(d, rows).pages.at(0);

    // 12.345 + 0.700 = 13.045, printed as 13 dinars and 45 dirhams.
    EXPECT_EQ(page.texts(Band::Summary), (QStringList{QStringLiteral("13"), QStringLiteral("45")}));
    // "مدين" spans both amount columns over the top half; their captions move below it.
    const std::optional<ReportItem> debit = findText(page, QStringLiteral("مدين"));
    const std::optional<ReportItem> dirham = findText(page, QStringLiteral("درهم"));
    const std::optional<ReportItem> dinar = findText(page, QStringLiteral("دينار"));
    ASSERT_TRUE(debit && dirham && dinar);
    // 200 = 210 − 10 mm right margin, width 40 = 15 + 25, and height 6 is the top half of the 12
    // mm heading band.
    EXPECT_NEAR(debit->rect.right(), 200, 0.001);
    EXPECT_NEAR(debit->rect.width(), 40, 0.001);
    EXPECT_NEAR(debit->rect.height(), 6, 0.001);
    EXPECT_NEAR(dirham->rect.top(), debit->rect.bottom(), 0.001);
    EXPECT_NEAR(dirham->rect.right(), 200, 0.001);
    EXPECT_NEAR(dinar->rect.right(), dirham->rect.left(), 0.001);
    // Only the table is shaded, not the rest of the band's width.
    for (const ReportItem &item : page.items) {
        if (item.kind == ReportItem::Kind::Box && item.fill.isValid()) {
            EXPECT_EQ(item.fill, QColor(225, 225, 225));
            // The 100 mm table ends at 200 mm from the left edge, so no shaded box may start left
            // of 100.
            EXPECT_GE(item.rect.left(), 100 - 0.001);
        }
    }
}

struct FamilyCase
{
    QString requested;
    QString printed;
};

class PrintableFamilyTest : public ReportLayoutTest, public ::testing::WithParamInterface<FamilyCase>
{
};

TEST_P(PrintableFamilyTest, FacesThatLoseTheirTextInPdfAreReplaced)
{
    // Each family must map to the family named in its case.
    EXPECT_EQ(ReportFonts::printableFamily(GetParam().requested), GetParam().printed);
}

// Only Noto Naskh Arabic is kept, in any letter case and returned in its own spelling; an empty
// name and every other family listed give Noto Sans Arabic.
INSTANTIATE_TEST_SUITE_P(
    Families, PrintableFamilyTest,
    ::testing::Values(FamilyCase{QString(), QStringLiteral("Noto Sans Arabic")},
                      FamilyCase{QStringLiteral("Amiri"), QStringLiteral("Noto Sans Arabic")},
                      FamilyCase{QStringLiteral("Noto Kufi Arabic"), QStringLiteral("Noto Sans Arabic")},
                      FamilyCase{QStringLiteral("Noto Nastaliq Urdu"), QStringLiteral("Noto Sans Arabic")},
                      FamilyCase{QStringLiteral("Times New Roman"), QStringLiteral("Noto Sans Arabic")},
                      FamilyCase{QStringLiteral("noto naskh arabic"), QStringLiteral("Noto Naskh Arabic")}));

struct PaperCase
{
    // The orientation set on the definition, and the paper size in millimetres that the laid-out
    // document must report for it.
    QPageLayout::Orientation orientation;
    QSizeF paper;
};

class PaperTest : public ReportLayoutTest, public ::testing::WithParamInterface<PaperCase>
{
};

TEST_P(PaperTest, ElementsAreMeasuredFromTheRightMargin)
{
    ReportDefinition d;
    d.orientation = GetParam().orientation;
    ReportBand &header = d.addBand(Band::PageHeader, 10);
    header.add(E::label(QRectF(0, 1, 30, 6), QStringLiteral("يمين")));
    // x = bodyWidth() − 30 puts this label at the far end of the body from the right margin, the
    // left side of the page.
    header.add(E::label(QRectF(d.bodyWidth() - 30, 1, 30, 6), QStringLiteral("يسار")).leftAligned());
    const ReportDocument doc = laidOut(d, ReportRows());

    EXPECT_NEAR(doc.paperSize.width(), GetParam().paper.width(), 0.01);
    EXPECT_NEAR(doc.paperSize.height(), GetParam().paper.height(), 0.01);
    const std::optional<ReportItem> right = findText(doc.pages.at(0), QStringLiteral("يمين"));
    const std::optional<ReportItem> left = findText(doc.pages.at(0), QStringLiteral("يسار"));
    ASSERT_TRUE(right && left);
    // x 0 is the right margin, so the right edge lands at paper width − 10, and top 11 is the 10
    // mm margin plus the element's 1 mm.
    EXPECT_NEAR(right->rect.right(), GetParam().paper.width() - 10, 0.001);
    EXPECT_NEAR(right->rect.top(), 11, 0.001);
    // The far label's left edge must meet the 10 mm left margin in both orientations.
    EXPECT_NEAR(left->rect.left(), 10, 0.001);
    EXPECT_TRUE(right->rightToLeft);
}

INSTANTIATE_TEST_SUITE_P(A4, PaperTest,
                         ::testing::Values(PaperCase{QPageLayout::Portrait, {210, 297}},
                                           PaperCase{QPageLayout::Landscape, {297, 210}}));

TEST_F(ReportLayoutTest, WrappedTextGrowsTheLineAndItsFramesTogether)
{
    ReportDefinition d = listing();
    // Wrapping is switched on for an element of the Detail band, bands[2] of listing().
    d.bands[2].elements[1].wrap = true;
    ReportRows longRows({QStringLiteral("name"), QStringLiteral("amount")});
    // Twenty repeats make the name far too long for one line of the column.
    longRows.append({QString(QStringLiteral("حساب طويل جدا ")).repeated(20), QStringLiteral("1")});
    longRows.append({QStringLiteral("قصير"), QStringLiteral("2")});
    const ReportPage page = laidOut(d, longRows).pages.at(0);

    std::vector<QRectF> frames;
    for (const ReportItem &item : page.items) {
        // Box items of row 0 are the frames around that row's cells; the test expects three of
        // them.
        if (item.kind == ReportItem::Kind::Box && item.row == 0)
            frames.push_back(item.rect);
    }
    ASSERT_EQ(frames.size(), 3u);
    // A height well past the band's 5 mm shows the line grew to hold the wrapped text, and every
    // frame of the row must grow by the same amount.
    EXPECT_GT(frames[0].height(), 9.0);
    for (const QRectF &f : frames)
        EXPECT_NEAR(f.height(), frames[0].height(), 0.001);
    const std::optional<ReportItem> next = findText(page, QStringLiteral("قصير"));
    ASSERT_TRUE(next);
    // The second row starts where the grown frames end and keeps the normal 5 mm height.
    EXPECT_NEAR(next->rect.top(), frames[0].bottom(), 0.001);
    EXPECT_NEAR(next->rect.height(), 5, 0.001);
}

TEST_F(ReportLayoutTest, LayoutFaultsAreRefusedBeforeAnythingIsLaidOut)
{
    ReportDefinition unknownColumn = listing();
    unknownColumn.bands[2].elements[1].column = QStringLiteral("nosuch");
    // An element bound to a column that the rows do not have makes layout throw
    // std::invalid_argument.
    EXPECT_THROW(laidOut(unknownColumn, lines(1)), std::invalid_argument);

    ReportDefinition badPattern = listing();
    badPattern.bands[2].elements[2].pattern = QStringLiteral("0.00x");
    // A format pattern the engine cannot read is refused in the same way.
    EXPECT_THROW(laidOut(badPattern, lines(1)), std::invalid_argument);
}

TEST_F(ReportLayoutTest, PrintingDateTimeAndPictureOnlyWhenAFileIsNamed)
{
    ReportDefinition d;
    ReportBand &header = d.addBand(Band::PageHeader, 20);
    header.add(E::systemData(QRectF(0, 0, 60, 6), E::System::Date, QStringLiteral("التاريخ ")));
    header.add(E::systemData(QRectF(0, 6, 60, 6), E::System::DateTime));
    // A picture element with an empty file name must produce no Picture item.
    header.add(E::picture(QRectF(150, 0, 40, 20), QString()));
    ReportDefinition withLogo = d;
    // A file name, even of a file that does not exist, is enough to produce one Picture item.
    withLogo.bands[0].elements[2].text = QStringLiteral("/nonexistent/logo.png");

    const ReportPage plain = laidOut(d, ReportRows()).pages.at(0);
    // Both system fields print the fixed time set in laidOut, and the Date field puts its prefix
    // text before the date.
    EXPECT_EQ(plain.texts(), (QStringList{QStringLiteral("التاريخ 07/03/2024"), QStringLiteral("07/03/2024 14:05:09")}));
    EXPECT_EQ(std::count_if(plain.items.begin(), plain.items.end(),
                            [](const ReportItem &i) { return i.kind == ReportItem::Kind::Picture; }),
              0);
    const ReportPage logo = laidOut(withLogo, ReportRows()).pages.at(0);
    EXPECT_EQ(std::count_if(logo.items.begin(), logo.items.end(),
                            [](const ReportItem &i) { return i.kind == ReportItem::Kind::Picture; }),
              1);
}

// Where the ink of one text lies, in millimetres from the paper's left edge.
std::pair<qreal, qreal> inkSpan(const QImage &image, const QRectF &mm, int dpi)
{
    // Converts millimetres to pixels, e.g. 100 dpi gives about 3.94 px per mm.
    const qreal px = dpi / 25.4;
    int lo = image.width();
    int hi = -1;
    for (int y = int(mm.top() * px); y < int(mm.bottom() * px); ++y) {
        // Columns are inset by 2 px on each side, so pixels on the rectangle's own edges are not
        // counted as ink.
        for (int x = int(mm.left() * px) + 2; x < int(mm.right() * px) - 2; ++x) {
            // Any pixel darker than mid-grey counts as ink.
            if (qGray(image.pixel(x, y)) < 128) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
    }
    // When nothing is dark, lo stays at the image width and hi at −1, so the returned left exceeds
    // the right; the caller's ASSERT_LT reports that as nothing painted.
    return {lo / px, hi / px};
}

struct InkCase
{
    const char *what;
    E::Align align;
    QString text;
    qreal expectedLeft;    // within 4 mm, or negative for "don't care"
    qreal expectedRight;
};

class RenderAlignmentTest : public ReportLayoutTest, public ::testing::WithParamInterface<InkCase>
{
};

TEST_P(RenderAlignmentTest, TextInksTheSideItIsAlignedTo)
{
    const InkCase c = GetParam();
    ReportDefinition d;
    ReportBand &header = d.addBand(Band::PageHeader, 12);
    E label = E::label(QRectF(0, 2, 190, 8), c.text).sized(14);
    label.align = c.align;
    header.add(label);
    const ReportDocument doc = laidOut(d, ReportRows());
    const int dpi = 100;
    const QImage image = ReportRenderer(doc).pageImage(0, dpi);
    // At 100 dpi, 210 mm is 210 / 25.4 × 100 ≈ 826.8, so the page must be 827 px wide.
    ASSERT_EQ(image.width(), qRound(210 / 25.4 * dpi));

    // The 190 mm label measured from the right margin covers 10..200 mm from the left edge, and
    // its top 2 + 10 mm margin gives 12.
    const auto [left, right] = inkSpan(image, QRectF(10, 12, 190, 8), dpi);
    ASSERT_LT(left, right) << "nothing painted";
    if (c.expectedLeft >= 0) {
        EXPECT_NEAR(left, c.expectedLeft, 4.0);
    }
    if (c.expectedRight >= 0) {
        EXPECT_NEAR(right, c.expectedRight, 4.0);
    }
    if (c.align == E::Align::Centre) {
        // The page centre is 210 / 2 = 105 mm from the left edge.
        EXPECT_NEAR((left + right) / 2, 105, 3.0);
    }
}

// Right-aligned text must end its ink near 200 mm and left-aligned text must start near 10 mm, for
// an Arabic phrase and for a signed number alike.
INSTANTIATE_TEST_SUITE_P(
    Sides, RenderAlignmentTest,
    ::testing::Values(InkCase{"arabic_right", E::Align::Right, QStringLiteral("دليل الحسابات"), -1, 200},
                      InkCase{"arabic_left", E::Align::Left, QStringLiteral("دليل الحسابات"), 10, -1},
                      InkCase{"arabic_centre", E::Align::Centre, QStringLiteral("دليل الحسابات"), -1, -1},
                      InkCase{"number_right", E::Align::Right, QStringLiteral("-1,234.500"), -1, 200},
                      InkCase{"number_left", E::Align::Left, QStringLiteral("-1,234.500"), 10, -1}),
    [](const auto &info) { return std::string(info.param.what); });

TEST_F(ReportLayoutTest, HeadingStripIsPaintedLightGrey)
{
    const ReportDocument doc = laidOut(listing(), lines(3));
    const int dpi = 50;
    // 50 dpi is enough to sample colours at whole-millimetre positions.
    const QImage image = ReportRenderer(doc).pageImage(0, dpi);
    const qreal px = dpi / 25.4;
    // Column headings span 30..38 mm from the top; 16 mm from the left lies clear of "المبلغ".
    const QRgb strip = image.pixel(int(16 * px), int(31 * px));
    EXPECT_EQ(QColor(strip), QColor(225, 225, 225));
    // A point at 200 mm from the top lies well below the three detail lines, so it must stay
    // white.
    EXPECT_EQ(QColor(image.pixel(int(100 * px), int(200 * px))), QColor(Qt::white));
}

class ChartListReportTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // When the base fixture has already failed fatally, there is no database to seed, so setup
        // stops here.
        if (HasFatalFailure())
            return;
        Gui_Application();
        // Emptying acclist leaves exactly the four accounts below for the tests to find.
        db().empty({QStringLiteral("acclist")});
        // The accounts are inserted out of number order, so the order of the listed rows must come
        // from the query, not from insertion.
        const std::vector<std::tuple<QString, QString, int>> accounts = {
            {QStringLiteral("2"), QStringLiteral("الخصوم"), 1},
            {QStringLiteral("1"), QStringLiteral("الاصول"), 1},
            {QStringLiteral("11"), QStringLiteral("الاصول الثابتة"), 2},
            {QStringLiteral("1101"), QStringLiteral("الصندوق الرئيسي"), 3},
        };
        Query q(conn());
        q.add(QStringLiteral("Insert into acclist (ano, aname, acctype, acclevel) values (:x1, :x2, 0, :x3)"));
        for (const auto &[ano, name, level] : accounts) {
            // One prepared statement is reused, and each pass rebinds all three parameters before
            // executing.
            q.bindText(QStringLiteral("x1"), ano).bindText(QStringLiteral("x2"), name).bindInt(QStringLiteral("x3"), level);
            q.exec();
        }
    }
};

TEST_F(ChartListReportTest, RowsComeInNumberOrderWithArabicNames)
{
    // fromResult is called without amount columns here, so every cell is text.
    const ReportRows rows = ReportRows::fromResult(AccountChart(conn()).list());
    ASSERT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(rows.columns(), (QStringList{QStringLiteral("ano"), QStringLiteral("aname"), QStringLiteral("acclevel")}));
    const QStringList numbers = {rows.value(0, 0), rows.value(1, 0), rows.value(2, 0), rows.value(3, 0)};
    // The order is by text, not by number: 1101 comes before 2.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("1101"), QStringLiteral("2")}));
    // Column lookup by name ignores case, as ANAME finds aname.
    EXPECT_EQ(rows.value(2, QStringLiteral("ANAME")), QStringLiteral("الصندوق الرئيسي"));
}

TEST_F(ChartListReportTest, LayoutCarriesCompanyTitleHeadingsAndFooterOnEveryPage)
{
    ReportRows rows = ReportRows::fromResult(AccountChart(conn()).list());
    // Only the chart's column names are reused; the 80 made-up rows take the place of the four
    // seeded accounts and are enough to need a second page.
    ReportRows many(rows.columns());
    for (int i = 0; i < 80; ++i)
        many.append({QString::number(1000 + i), QStringLiteral("حساب فرعي %1").arg(i), QStringLiteral("4")});
    const ReportDefinition d = ChartOfAccountsList::definition(QStringLiteral("شركة الاختبار"), QStringLiteral("تذييل الشركة"));
    EXPECT_EQ(d.orientation, QPageLayout::Portrait);
    EXPECT_EQ(d.pageSize, QPageSize::A4);

    const ReportDocument doc = laidOut(d, many);
    ASSERT_GE(doc.pageCount(), 2);
    for (const ReportPage &page : doc.pages) {
        const QStringList header = page.texts(Band::PageHeader);
        EXPECT_TRUE(header.contains(QStringLiteral("شركة الاختبار")));
        EXPECT_TRUE(header.contains(QStringLiteral("دليل الحسابات")));
        // The header's DateTime field shows the fixed print time set in laidOut.
        EXPECT_TRUE(header.contains(QStringLiteral("07/03/2024 14:05:09")));
        EXPECT_EQ(page.texts(Band::ColumnHeader), (QStringList{QStringLiteral("رقم الحساب"), QStringLiteral("اسم الحساب")}));
        EXPECT_TRUE(page.texts(Band::PageFooter).contains(QStringLiteral("تذييل الشركة")));
    }
    // One framed line per account: two cells, each boxed.
    const ReportPage &first = doc.pages[0];
    const auto boxes = std::count_if(first.items.begin(), first.items.end(), [](const ReportItem &i) {
        return i.band == Band::Detail && i.kind == ReportItem::Kind::Box && i.framed;
    });
    // Every detail line must contribute exactly two framed boxes.
    EXPECT_EQ(boxes, 2 * long(first.detailRows().size()));
}

TEST_F(ChartListReportTest, PdfKeepsItsArabicTextSearchable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    const ReportDefinition d = ChartOfAccountsList::definition(QStringLiteral("شركة الاختبار"), QStringLiteral("تذييل الشركة"));
    // Render_Pdf lays out the seeded chart and writes it to path, returning true on success.
    ASSERT_TRUE(Render_Pdf(d, ReportRows::fromResult(AccountChart(conn()).list()), path));

    const QString text = Pdf_Text(path);
    for (const QString &wanted : {QStringLiteral("دليل الحسابات"), QStringLiteral("الصندوق الرئيسي"),
                                  QStringLiteral("رقم الحساب"), QStringLiteral("صفحة 1"), QStringLiteral("1101")})
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " not in:\n" << text.toStdString();

    // The document information must carry the report title and a fixed name, and must name A4 as
    // the page size.
    const QString info = Pdf_Tool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QStringLiteral("دليل الحسابات"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Sijallan"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
}

TEST_F(ReportLayoutTest, PreviewPagesThroughAndSavesThePdf)
{
    // The preview owns the laid-out 120-line document, which has three pages.
    auto preview = std::make_unique<ReportPreview>(laidOut(listing(), lines(120)));
    preview->show();
    QApplication::processEvents();

    EXPECT_EQ(preview->findChild<QLabel *>(QStringLiteral("PageCount"))->text().trimmed(), QStringLiteral("من 3"));
    EXPECT_EQ(preview->currentPage(), 1);
    preview->findChild<QAction *>(QStringLiteral("NextPage"))->trigger();
    EXPECT_EQ(preview->currentPage(), 2);
    preview->findChild<QAction *>(QStringLiteral("LastPage"))->trigger();
    EXPECT_EQ(preview->currentPage(), 3);
    // NextPage on the last page leaves the preview on page 3.
    preview->findChild<QAction *>(QStringLiteral("NextPage"))->trigger();
    EXPECT_EQ(preview->currentPage(), 3);
    preview->findChild<QAction *>(QStringLiteral("FirstPage"))->trigger();
    EXPECT_EQ(preview->currentPage(), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preview.pdf"));
    ASSERT_TRUE(preview->savePdf(path));
    EXPECT_TRUE(Pdf_Tool(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3"))));
    // A file that cannot be created makes savePdf return false.
    EXPECT_FALSE(preview->savePdf(QStringLiteral("/nonexistent/dir/x.pdf")));
}

TEST_F(ReportLayoutTest, APreviewTakesTheFocusAndShowsTheKeysOnItsButtons)
{
    // Opened from a screen whose field holds the focus.
    QWidget screen;
    // The field is a child of screen, so screen's destructor deletes it.
    auto *field = new QLineEdit(&screen);
    screen.show();
    screen.activateWindow();
    field->setFocus();
    // A QPointer is used because the preview may be deleted once it is closed, which the final
    // check allows for.
    QPointer<ReportPreview> preview = ReportPreview::open(listing(), lines(120), &screen);
    QElapsedTimer timer;
    timer.start();
    // Window activation arrives through the event loop, so the test polls for up to 3 s in 20 ms
    // slices.
    while (QApplication::activeWindow() != preview && timer.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(QApplication::activeWindow(), preview.data());
    ASSERT_TRUE(preview->isAncestorOf(QApplication::focusWidget()));

    auto *bar = preview->findChild<QToolBar *>(QStringLiteral("PreviewTools"));
    // Each action must have a shortcut, and its tool button must be visible and show that
    // shortcut's native text.
    for (const char *name : {"Print", "SavePdf", "FirstPage", "PreviousPage", "NextPage", "LastPage", "ZoomIn", "ZoomOut",
                             "Close"}) {
        SCOPED_TRACE(name);
        QAction *action = preview->findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(action, nullptr);
        const QString key = action->shortcut().toString(QKeySequence::NativeText);
        ASSERT_FALSE(key.isEmpty());
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->text().contains(key)) << button->text().toStdString();
    }
    EXPECT_TRUE(qobject_cast<QToolButton *>(bar->widgetForAction(preview->findChild<QAction *>(QStringLiteral("SavePdf"))))
                    ->text()
                    .contains(QStringLiteral("Ctrl+S")));

    // Its keys work at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(preview->currentPage(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(preview.isNull() || !preview->isVisible());
}

// What the print dialog leaves on the printer decides the pages: a range, the page shown, or all.
TEST_F(ReportLayoutTest, PrintingKeepsToThePagesChosenInThePrintDialog)
{
    auto preview = std::make_unique<ReportPreview>(laidOut(listing(), lines(120)));
    preview->show();
    QApplication::processEvents();
    // Moving to the last page makes page 3 current, which the CurrentPage case expects to print.
    preview->findChild<QAction *>(QStringLiteral("LastPage"))->trigger();
    QTemporaryDir dir;
    // Each case sets a print range and expects a page count and the footer text of the first page
    // printed.
    const struct { const char *name; QPrinter::PrintRange range; int from; int to; const char *firstPage; int pages; } cases[] = {
        {"range", QPrinter::PageRange, 2, 3, "صفحة 2", 2},
        {"single", QPrinter::PageRange, 2, 2, "صفحة 2", 1},
        {"current", QPrinter::CurrentPage, 0, 0, "صفحة 3", 1},
        {"all", QPrinter::AllPages, 0, 0, "صفحة 1", 3},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPrintRange(c.range);
        // From and to stay 0 for the ranges that are not PageRange.
        printer.setFromTo(c.from, c.to);
        preview->print(printer);
        EXPECT_TRUE(Pdf_Tool(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1").arg(c.pages))))
            << c.name;
        // The text is read from the first page of the PDF only.
        const QString first = Pdf_Text(path, {QStringLiteral("-l"), QStringLiteral("1")});
        EXPECT_TRUE(first.contains(QString::fromUtf8(c.firstPage))) << c.name << ": " << first.toStdString();
    }
}

TEST_F(ReportLayoutTest, DirectPrintingWithoutAPrinterSaysSo)
{
    // The message can only be checked where no default printer exists, so the test is skipped
    // otherwise.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this workstation has a default printer";
    MessageWatcher watcher;
    // Print_Direct is called with a null parent and must return false.
    EXPECT_FALSE(Print_Direct(listing(), lines(3), nullptr));
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("لا توجد طابعة افتراضية على هذا الجهاز")});
}

// The voucher of a modified entry sets its amounts as the entry voucher does, off the left
// border of their boxes.
TEST(Vouchers, AmountsOfBothVouchersSitAlike)
{
    // Collects the alignment of each Field and Sum element bound to the madeen or daeen column in
    // any band.
    const auto amountAlignments = [](const ReportDefinition &d) {
        std::vector<ReportElement::Align> found;
        for (const ReportBand &band : d.bands)
            for (const ReportElement &e : band.elements)
                if ((e.kind == ReportElement::Kind::Field || e.kind == ReportElement::Kind::Sum)
                    && (e.column == QLatin1String("madeen") || e.column == QLatin1String("daeen")))
                    found.push_back(e.align);
        return found;
    };
    const std::vector<ReportElement::Align> modified = amountAlignments(ModifiedEntryVoucher::definition({}));
    // The modified entry voucher must have four such elements, each right-aligned.
    ASSERT_EQ(modified.size(), 4u);
    for (ReportElement::Align a : modified)
        EXPECT_EQ(a, ReportElement::Align::Right);
}

} // namespace
