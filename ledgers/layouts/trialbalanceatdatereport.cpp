/*
 * Lays out the general trial balance at a date on a Letter page. The header holds the company, the
 * title, the date printed year/month/day and the printing time. The account table's six amount
 * columns run in debit/credit pairs under three spanning titles. A summary holds the column sums
 * and two places to sign, and the page footer carries only the page number.
 */
#include "ledgers/layouts/trialbalanceatdatereport.h"

#include "ledgers/core/ledgercolumns.h"
#include "reports/core/reporttable.h"
#include "reports/core/reportnotice.h"

ReportDefinition TrialBalanceAtDateReport::definition(const TrialBalanceAtDate::Result &result,
                                                      const LedgerReportParts::Heading &heading)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = QStringLiteral("ميزان المراجعة العام حتى تاريخ");
    d.pageSize = QPageSize::Letter;
    d.font = {QString::fromLatin1(ReportDefinition::kDefaultFamily), 9, false};
    const qreal width = d.bodyWidth();

    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 32);
    header.add(E::label(QRectF(0, 0, width, 9), heading.companyName).centred().sized(14).bold());
    header.add(E::label(QRectF(0, 9, width, 9), d.title).centred().sized(14).bold());
    header.add(E::label(QRectF(0, 18, width, 8), LedgerReportParts::printedDate(result.inputs.date)).centred().sized(14));
    header.add(E::systemData(QRectF(width - 60, 25, 60, 6), E::System::DateTime).leftAligned().sized(9));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 12);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 6);
    const qreal amountWidth = 22;
    const QString mask = QStringLiteral("###,###,##0.000");
    ReportTable table(headings, line);
    // The account name takes what the number column and the six amount columns leave: width − 16 −
    // 6×22, e.g. 52 on a body 200 wide.
    table.column(QStringLiteral("ر. الحساب"), 16, E::field({}, LedgerColumns::kAccNo).centred())
        .column(QStringLiteral("اسم  الحساب"), width - 16 - 6 * amountWidth, E::field({}, LedgerColumns::kAccName));
    // This order fixes both the detail columns (table indices 2 to 7) and the sums under them.
    // Even positions are debit and odd ones credit, which is how the spans pair them: (2,3) month
    // movement, (4,5) totals, (6,7) balances.
    const QString columns[] = {LedgerColumns::kMonMa, LedgerColumns::kMonDa, LedgerColumns::kTotMa,
                               LedgerColumns::kTotDa, LedgerColumns::kBalMa, LedgerColumns::kBalDa};
    for (int i = 0; i < 6; ++i)
        table.column(i % 2 == 0 ? QStringLiteral("مدين") : QStringLiteral("دائن"), amountWidth,
                     E::amount({}, columns[i], mask).centred());
    table.span(QStringLiteral("حركــــــة الشهــــــــــر"), 2, 3)
        .span(QStringLiteral("المجاميـــــــــــــــع"), 4, 5)
        .span(QStringLiteral("الارصــــــــــــــــــدة"), 6, 7);

    // Sums are taken over the printed rows by field, in a plain 0.000 pattern without grouping.
    // Below them, at 12 and 21 within the band, the first and last thirds hold the two captions
    // and dotted lines for signing, each line inset 10 at both ends.
    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 30);
    for (int i = 0; i < 6; ++i)
        summary.add(E::sum(table.under(2 + i, 0, 7), columns[i], QStringLiteral("0.000")).centred().framed().bold()
                        .shaded(QColor(235, 235, 235)));
    const qreal third = width / 3;
    summary.add(E::label(QRectF(0, 12, third, 7), QStringLiteral("اعداد")).centred().bold());
    summary.add(E::label(QRectF(width - third, 12, third, 7), QStringLiteral("اعتماد")).centred().bold());
    summary.add(E::label(QRectF(10, 21, third - 20, 7), QStringLiteral("............................")).centred());
    summary.add(E::label(QRectF(width - third + 10, 21, third - 20, 7), QStringLiteral("............................")).centred());

    ReportBand &footer = d.addBand(ReportBand::Kind::PageFooter, 9);
    footer.add(E::systemData(QRectF(0, 2, width, 7), E::System::PageNumber).centred().sized(9));
    Report_Notice(d, result.leftOut);
    return d;
}
