/*
 * Lays out the balance summary under one account number. It adds the statement header, then a
 * table with one line per account showing number, name, debit, credit and balance, then a summary
 * of the result's totals. Zero amounts print blank both in the lines and in the summary, and the
 * footer carries page numbers.
 */
#include "ledgers/layouts/balancesummaryreport.h"

#include "ledgers/core/balancesummary.h"
#include "ledgers/core/ledgercolumns.h"
#include "reports/core/reporttable.h"
#include "reports/core/reportnotice.h"


ReportDefinition BalanceSummaryReport::definition(const BalanceSummary::Result &result,
                                                  const LedgerReportParts::Heading &heading)
{
    using E = ReportElement;
    using P = LedgerReportParts;
    ReportDefinition d;
    d.title = QStringLiteral(" حساب ") + result.accountName;
    const qreal width = d.bodyWidth();
    LedgerReportParts::addStatementHeader(d, result.inputs.from, result.inputs.to, result.inputs.account, heading);

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal amountWidth = 32;
    ReportTable table(headings, line);
    // The name column takes the body width minus the 30-wide number and three 32-wide amounts. The
    // credit column reads BalanceSummary's own field name.
    table.column(QStringLiteral("حساب"), 30, E::field({}, LedgerColumns::kAccNo).centred())
        .column(QStringLiteral("الاسم"), width - 30 - 3 * amountWidth, E::field({}, LedgerColumns::kAName))
        .column(QStringLiteral("مدين"), amountWidth, E::amount({}, LedgerColumns::kMadeen, P::kTotalPattern).leftAligned().blankZero())
        .column(QStringLiteral("دائن"), amountWidth, E::amount({}, BalanceSummary::kDaeen, P::kTotalPattern).leftAligned().blankZero())
        .column(QStringLiteral("الرصيد"), amountWidth, E::amount({}, LedgerColumns::kBalance, P::kTotalPattern).leftAligned().blankZero());

    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 8);
    // With blankZero set, a zero total stays blank, like the zero cells above it.
    summary.add(E::label(table.under(2, 0, 7), P::amountText(result.debit, P::kTotalPattern, true)).leftAligned().framed().bold());
    summary.add(E::label(table.under(3, 0, 7), P::amountText(result.credit, P::kTotalPattern, true)).leftAligned().framed().bold());
    summary.add(E::label(table.under(4, 0, 7), P::amountText(result.balance(), P::kTotalPattern, true)).leftAligned().framed().bold());

    P::addFooter(d, heading.footer, true);
    Report_Notice(d, result.leftOut);
    return d;
}
