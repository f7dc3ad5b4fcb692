/*
 * Describes the printed chart of accounts: an A4 portrait page with company name, title and print
 * time at the top, a two-column table of number and name, and a footer with the caller's text and
 * the page number.
 */
#include "accounts/layouts/chartofaccountslist.h"

#include "accounts/core/accountchart.h"
#include "reports/core/reporttable.h"

QString ChartOfAccountsList::title()
{
    return QStringLiteral("دليل الحسابات");
}

ReportDefinition ChartOfAccountsList::definition(const QString &companyName, const QString &footer)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = title();
    d.pageSize = QPageSize::A4;
    d.orientation = QPageLayout::Portrait;
    // Every horizontal position below is measured within this body width.
    const qreal width = d.bodyWidth();

    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 26);
    header.add(E::label(QRectF(0, 0, width, 9), companyName).centred().sized(14).bold());
    header.add(E::label(QRectF(0, 9, width, 8), title()).centred().sized(12).bold());
    header.add(E::systemData(QRectF(width - 60, 18, 60, 6), E::System::DateTime).leftAligned().sized(9));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    // The number column is 45 wide and the name takes the rest; the list's level column is not
    // printed.
    ReportTable(headings, line)
        .column(QStringLiteral("رقم الحساب"), 45, E::field({}, AccountChart::kAno).centred())
        .column(QStringLiteral("اسم الحساب"), width - 45, E::field({}, AccountChart::kAName));

    ReportBand &pageFooter = d.addBand(ReportBand::Kind::PageFooter, 9);
    pageFooter.add(E::label(QRectF(30, 2, width - 60, 7), footer).centred().sized(9));
    pageFooter.add(E::systemData(QRectF(width - 30, 2, 30, 7), E::System::PageNumber).leftAligned().sized(9));
    return d;
}
