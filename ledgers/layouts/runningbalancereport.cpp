/*
 * Lays out the analytical ledger with a balance after each line. The title and page header come
 * from AnalyticalLinesReport, followed by a seven-column table and a summary of the period's
 * totals. Then come the shared footer without a page number and, through Report_Notice, the
 * result's left-out text.
 */
#include "ledgers/layouts/runningbalancereport.h"

#include "ledgers/core/ledgercolumns.h"
#include "ledgers/layouts/analyticallinesreport.h"
#include "reports/core/reporttable.h"
#include "reports/core/reportnotice.h"

ReportDefinition RunningBalanceReport::definition(const AnalyticalLedger::Result &result,
                                                  const LedgerReportParts::Heading &heading)
{
    using E = ReportElement;
    using P = LedgerReportParts;
    ReportDefinition d;
    d.title = AnalyticalLinesReport::title(result);
    const qreal width = d.bodyWidth();
    AnalyticalLinesReport::addHeader(d, result, heading);

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal amountWidth = 28;
    ReportTable table(headings, line);
    // The remark column gets what the fixed columns leave: width − (15+23) − 3×28 − 22, so a body
    // 200 wide gives it 56.
    table.column(QStringLiteral("ر.القيد"), 15, E::field({}, LedgerColumns::kEntityNo).centred())
        .column(QStringLiteral("التاريخ"), 23, E::field({}, LedgerColumns::kXDate).centred())
        .column(QStringLiteral("مدين"), amountWidth, E::amount({}, LedgerColumns::kMadeen, P::kAmountPattern).leftAligned())
        .column(QStringLiteral("دائن"), amountWidth, E::amount({}, LedgerColumns::kDaeen, P::kAmountPattern).leftAligned())
        .column(QStringLiteral("الرصيد"), amountWidth, E::amount({}, LedgerColumns::kBalance, P::kAmountPattern).leftAligned())
        .column(QStringLiteral("البيــــان"), width - 38 - 3 * amountWidth - 22, E::field({}, LedgerColumns::kMoreDesc))
        .column(QStringLiteral("المستند"), 22, E::field({}, LedgerColumns::kDocNo).centred());

    // Debit and credit totals go under their columns (indices 2 and 3). The balance caption sits
    // under the balance column, and the closing balance from Totals::balance() sits under the
    // remark column beside it, right-aligned.
    const AnalyticalLedger::Totals &t = result.totals;
    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 8);
    summary.add(E::label(table.under(2, 0, 7), P::amountText(t.debit, P::kTotalPattern)).leftAligned().framed().bold());
    summary.add(E::label(table.under(3, 0, 7), P::amountText(t.credit, P::kTotalPattern)).leftAligned().framed().bold());
    summary.add(E::label(table.under(4, 0, 7), QStringLiteral("الرصيد")).centred().bold());
    summary.add(E::label(table.under(5, 0, 7), P::amountText(t.balance(), P::kTotalPattern)).rightAligned().framed().bold());

    P::addFooter(d, heading.footer, false);
    Report_Notice(d, result.leftOut);
    return d;
}
