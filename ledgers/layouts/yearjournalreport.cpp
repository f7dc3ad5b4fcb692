/*
 * Lays out the year's journal in landscape. The header holds the company, the title with the year
 * and the printing time. In the nine-column table each debit and credit amount is printed as a
 * dirhams column and a dinars column under one spanning title. A summary holds the year's totals,
 * followed by the shared footer without a page number.
 */
#include "ledgers/layouts/yearjournalreport.h"

#include "ledgers/core/ledgercolumns.h"
#include "reports/core/reporttable.h"
#include "store/amountformat.h"

ReportDefinition YearJournalReport::definition(const YearJournal::Result &result, const LedgerReportParts::Heading &heading)
{
    using E = ReportElement;
    ReportDefinition d;
    // The year is printed with the title, so two years' journals cannot be told apart only by their rows.
    d.title = QStringLiteral("القيود اليومية لسنة") + QLatin1Char(' ') + QString::number(result.inputs.year);
    d.orientation = QPageLayout::Landscape;
    d.font = {QString::fromLatin1(ReportDefinition::kDefaultFamily), 9, false};
    const qreal width = d.bodyWidth();

    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 24);
    header.add(E::label(QRectF(0, 0, width, 9), heading.companyName).centred().sized(14).bold());
    header.add(E::label(QRectF(0, 9, width, 8), d.title).centred().sized(12).bold());
    header.add(E::systemData(QRectF(width - 60, 17, 60, 6), E::System::DateTime).leftAligned().sized(9));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 12);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 6);
    const qreal dinars = 24;
    const qreal dirhams = 12;
    // The fixed columns take 22+16+26+50+2×(24+12) = 186, and the description column gets the
    // rest, e.g. 114 on a body 300 wide.
    const qreal fixed = 22 + 16 + 26 + 50 + 2 * (dinars + dirhams);
    ReportTable table(headings, line);
    // Columns are indexed from 0 at the date, so the amount pairs are 5,6 for debit and 7,8 for
    // credit; span and under use these indices.
    table.column(QStringLiteral("التاريخ"), 22, E::field({}, LedgerColumns::kXDate).centred())
        .column(QStringLiteral("البيــــان"), width - fixed, E::field({}, LedgerColumns::kDescription))
        .column(QStringLiteral("ر.القيد"), 16, E::field({}, LedgerColumns::kEntityNo).centred())
        .column(QStringLiteral("ر.الحساب"), 26, E::field({}, LedgerColumns::kAccNo).centred())
        .column(QStringLiteral("اسم الحساب"), 50, E::field({}, LedgerColumns::kAName))
        .column(QStringLiteral("درهم"), dirhams, E::dirhams({}, LedgerColumns::kMadeen).centred())
        .column(QStringLiteral("دينار"), dinars, E::dinars({}, LedgerColumns::kMadeen).leftAligned())
        .column(QStringLiteral("درهم"), dirhams, E::dirhams({}, LedgerColumns::kDaeen).centred())
        .column(QStringLiteral("دينار"), dinars, E::dinars({}, LedgerColumns::kDaeen).leftAligned())
        .span(QStringLiteral("مدين"), 5, 6)
        .span(QStringLiteral("دائن"), 7, 8);

    // Each total spans both halves of its side (columns 5–6 and 7–8) as one label. It is turned
    // into text by Amount_To_Text and trimmed of surrounding spaces, not split into dinars and
    // dirhams as the lines are.
    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 8);
    summary.add(E::label(table.under(5, 6, 0, 7), Amount_To_Text(result.debit).trimmed()).centred().framed().bold());
    summary.add(E::label(table.under(7, 8, 0, 7), Amount_To_Text(result.credit).trimmed()).centred().framed().bold());

    LedgerReportParts::addFooter(d, heading.footer, false);
    return d;
}
