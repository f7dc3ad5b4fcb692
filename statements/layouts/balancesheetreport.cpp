/*
 * Lays out the printed balance sheet. The page header holds the company, the operator level, the
 * title and the year. A four-column table pairs asset amounts and names with liability amounts and
 * names. A summary band puts each side's total under its amount column, and a footer line closes
 * each page. The row data comes from SideBySideStatementReport::rows.
 */
#include "statements/layouts/balancesheetreport.h"

#include "reports/core/reporttable.h"
#include "statements/core/statementcolumns.h"

ReportDefinition BalanceSheetReport::definition(const Header &h, const FinalStatement::Result &result)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = result.traits().title;
    const qreal width = d.bodyWidth();

    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 26);
    header.add(E::label(QRectF(0, 0, width, 8), h.companyName).centred().sized(14).bold());
    header.add(E::label(QRectF(0, 9, width, 7), h.operatorLevel).centred().sized(12));
    header.add(E::label(QRectF(0, 17, width, 8), d.title).centred().sized(14).bold());
    header.add(E::label(QRectF(width - 40, 17, 40, 8), QStringLiteral("سنة %1").arg(result.inputs.period.year))
                   .leftAligned()
                   .sized(10));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal amountWidth = 35;
    // Each side takes half the body width: a 35-wide amount column plus a name column of width / 2
    // - 35, so the four columns together fill the width.
    const qreal nameWidth = width / 2 - amountWidth;
    using namespace StatementColumns;
    ReportTable table(headings, line);
    table.column(QStringLiteral("الاصول"), amountWidth, E::field({}, kMadeen).centred().sized(12))
        .column(QStringLiteral("البيــــان"), nameWidth, E::field({}, kMadName).leftAligned().wrapped().sized(12))
        .column(QStringLiteral("الخصوم"), amountWidth, E::field({}, kDaeen).centred().sized(12))
        .column(QStringLiteral("البيــــان"), nameWidth, E::field({}, kDaeName).leftAligned().wrapped().sized(12));

    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 9);
    // The assets total goes under column 0 and the liabilities total, at 696, under column 2. Each
    // is written through the result's own totalText.
    summary.add(E::label(table.under(0, 1, 7), result.totalText(result.totalDebit)).framed().bold().sized(12));
    summary.add(E::label(table.under(2, 1, 7), result.totalText(result.totalCredit)).framed().bold().sized(12));

    ReportBand &footer = d.addBand(ReportBand::Kind::PageFooter, 7);
    // The footer text comes from the caller's header, centred across the full body width.
    footer.add(E::label(QRectF(0, 1, width, 6), h.footer).centred().sized(8));
    return d;
}
