/*
 * Lays out the general ledger report of one account as bands. A page header holds the company,
 * title, account number and printing time, and a table shows debit, credit and the two balance
 * sides per row. A summary row holds column sums, and the page footer has no page number. The
 * totals are summed by the report from the rows' fields, not taken from the result.
 */
#include "ledgers/layouts/accountmovementreport.h"

#include "ledgers/core/ledgercolumns.h"
#include "reports/core/reporttable.h"
#include "reports/core/reportnotice.h"

ReportDefinition AccountMovementReport::definition(const AccountMovement::Result &result,
                                                   const LedgerReportParts::Heading &heading)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = QStringLiteral("حساب الاستاذ العام") + QStringLiteral(" - حساب ") + result.accountName;
    d.font = {QString::fromLatin1(ReportDefinition::kDefaultFamily), 11, true};
    const qreal width = d.bodyWidth();

    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 28);
    header.add(E::label(QRectF(0, 0, width, 9), heading.companyName).centred().sized(14));
    header.add(E::label(QRectF(0, 9, width, 8), d.title).centred().sized(12));
    header.add(E::label(QRectF(0, 19, 25, 7), QStringLiteral("رقم الحساب")));
    header.add(E::label(QRectF(25, 19, 50, 7), result.inputs.account));
    // The printing date and time sit in the last 60 units of the line.
    header.add(E::systemData(QRectF(width - 60, 19, 60, 7), E::System::DateTime).leftAligned().sized(9));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const QString mask = QStringLiteral("###,###,###.###");
    // The four amount columns take 128 units; the description column gets the rest of the body
    // width.
    const qreal amountWidth = 32;
    ReportTable table(headings, line);
    table.column(QStringLiteral("مدين"), amountWidth, E::amount({}, LedgerColumns::kTotMa, mask).centred())
        .column(QStringLiteral("دائن"), amountWidth, E::amount({}, LedgerColumns::kTotDa, mask).centred())
        .column(QStringLiteral("رصيد مدين"), amountWidth, E::amount({}, LedgerColumns::kBalMa, mask).centred())
        .column(QStringLiteral("رصيد دائن"), amountWidth, E::amount({}, LedgerColumns::kBalDa, mask).centred())
        .column(QStringLiteral("البيـــــــــــــــــــــــــــــــــــان"), width - 4 * amountWidth,
                E::field({}, LedgerColumns::kAccName));

    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 8);
    const QString columns[] = {LedgerColumns::kTotMa, LedgerColumns::kTotDa, LedgerColumns::kBalMa,
                               LedgerColumns::kBalDa};
    // Each sum sits under its amount column, index i matching the table's i-th column, and adds
    // that column's field over the printed rows.
    for (int i = 0; i < 4; ++i)
        summary.add(E::sum(table.under(i, 0, 7), columns[i], QStringLiteral("0.000")).centred().framed());

    LedgerReportParts::addFooter(d, heading.footer, false);
    Report_Notice(d, result.leftOut);
    return d;
}
