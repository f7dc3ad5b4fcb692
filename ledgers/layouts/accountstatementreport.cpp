/*
 * Lays out the statement of one account. It adds the shared statement header, then a table of
 * entry number, date, debit, credit and description. The summary comes from the result's own
 * totals rather than sums over the rows. Zero amounts in a line print blank, so each line shows
 * only its own side.
 */
#include "ledgers/layouts/accountstatementreport.h"

#include "ledgers/core/ledgercolumns.h"
#include "reports/core/reporttable.h"
#include "reports/core/reportnotice.h"

ReportDefinition AccountStatementReport::definition(const AccountStatement::Result &result,
                                                    const LedgerReportParts::Heading &heading)
{
    using E = ReportElement;
    using P = LedgerReportParts;
    ReportDefinition d;
    d.title = QStringLiteral("حساب الاستاذ التحليلي") + QStringLiteral(" - حساب ") + result.accountName;
    const qreal width = d.bodyWidth();
    P::addStatementHeader(d, result.inputs.from, result.inputs.to, result.inputs.account, heading);

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal amountWidth = 30;
    ReportTable table(headings, line);
    // Fixed widths of 16 and 24 plus two 30-wide amount columns leave the description the body
    // width minus 100.
    table.column(QStringLiteral("ر.القيد"), 16, E::field({}, LedgerColumns::kEntityNo).centred())
        .column(QStringLiteral("التاريخ"), 24, E::field({}, LedgerColumns::kXDate).centred())
        .column(QStringLiteral("مدين"), amountWidth, E::amount({}, LedgerColumns::kMadeen, P::kTotalPattern).leftAligned().blankZero())
        .column(QStringLiteral("دائن"), amountWidth, E::amount({}, LedgerColumns::kDaeen, P::kTotalPattern).leftAligned().blankZero())
        .column(QStringLiteral("البيــــان"), width - 40 - 2 * amountWidth, E::field({}, LedgerColumns::kDescription).wrapped());

    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 8);
    summary.add(E::label(table.under(2, 0, 7), P::amountText(result.debit, P::kTotalPattern)).leftAligned().framed().bold());
    summary.add(E::label(table.under(3, 0, 7), P::amountText(result.credit, P::kTotalPattern)).leftAligned().framed().bold());
    // The balance label starts at the description column's x. Beside it, 22 units in,
    // result.balance() (credit minus debit) prints framed.
    summary.add(E::label(QRectF(table.x(4), 0, 22, 7), QStringLiteral("الرصيد")).centred().bold());
    summary.add(E::label(QRectF(table.x(4) + 22, 0, 40, 7), P::amountText(result.balance(), P::kTotalPattern)).framed().bold());

    P::addFooter(d, heading.footer, false);
    Report_Notice(d, result.leftOut);
    return d;
}
