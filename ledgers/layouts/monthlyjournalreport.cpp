/*
 * Builds the printed layout of one month's general journal. It has a landscape page header with
 * the company, the title with the month's name and the printing time. One ReportTable fills both
 * the column-title band and the detail line of a ten-column table. A summary row carries the
 * month's debit and credit totals, and the shared footer is added without a page number. The
 * definition holds no rows: they come separately through MonthlyJournalReport::rows, and each
 * column names the LedgerColumns field its cells are read from.
 */
#include "ledgers/layouts/monthlyjournalreport.h"

#include "ledgers/core/ledgercolumns.h"
#include "reports/core/reporttable.h"

ReportDefinition MonthlyJournalReport::definition(const MonthlyJournal::Result &result,
                                                  const LedgerReportParts::Heading &heading)
{
    using E = ReportElement;
    using P = LedgerReportParts;
    ReportDefinition d;
    d.title = QStringLiteral("دفتر اليومية عن شهر ") + result.monthName();
    d.orientation = QPageLayout::Landscape;
    d.font = {QString::fromLatin1(ReportDefinition::kDefaultFamily), 9, false};
    const qreal width = d.bodyWidth();

    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 26);
    header.add(E::label(QRectF(0, 0, width, 11), heading.companyName).centred().sized(18).bold());
    header.add(E::label(QRectF(0, 11, width, 9), d.title).centred().sized(14).bold());
    header.add(E::systemData(QRectF(width - 60, 19, 60, 6), E::System::DateTime).leftAligned().sized(9));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 6);
    const qreal amountWidth = 28;
    // The eight fixed columns take 12+14+22+2×28+26+48+22 = 200. The rest of the body goes 60% to
    // the entry description and 40% to the remark, e.g. a body 300 wide leaves 100, split 60 and
    // 40.
    const qreal fixed = 12 + 14 + 22 + 2 * amountWidth + 26 + 48 + 22;
    ReportTable table(headings, line);
    table.column(QStringLiteral("ر.م"), 12, E::systemData({}, E::System::LineNumber).centred())
        .column(QStringLiteral("ر.القيد"), 14, E::field({}, LedgerColumns::kEntityNo).centred())
        .column(QStringLiteral("التاريخ"), 22, E::field({}, LedgerColumns::kXDate).centred())
        .column(QStringLiteral("مدين"), amountWidth, E::amount({}, LedgerColumns::kMadeen, P::kTotalPattern).leftAligned().blankZero())
        .column(QStringLiteral("دائن"), amountWidth, E::amount({}, LedgerColumns::kDaeen, P::kTotalPattern).leftAligned().blankZero())
        .column(QStringLiteral("ر.الحساب"), 26, E::field({}, LedgerColumns::kAccNo).centred())
        .column(QStringLiteral("اسم الحساب"), 48, E::field({}, LedgerColumns::kAName))
        .column(QStringLiteral("شرح القيد"), (width - fixed) * 0.6, E::field({}, LedgerColumns::kDescription))
        .column(QStringLiteral("ر.المستند"), 22, E::field({}, LedgerColumns::kDocNo).centred())
        .column(QStringLiteral("البيان"), (width - fixed) * 0.4, E::field({}, LedgerColumns::kMoreDesc));

    // The totals sit under the debit and credit columns, table indices 3 and 4 counted from the
    // line-number column at 0. They are formatted from the result's totals, not summed from the
    // printed rows, and zero is not blanked here.
    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 8);
    summary.add(E::label(table.under(3, 0, 7), P::amountText(result.debit, P::kTotalPattern)).leftAligned().framed().bold());
    summary.add(E::label(table.under(4, 0, 7), P::amountText(result.credit, P::kTotalPattern)).leftAligned().framed().bold());

    P::addFooter(d, heading.footer, false);
    return d;
}
