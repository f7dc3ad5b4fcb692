/*
 * Lays out the analytical ledger of one account as a line listing. title and addHeader are shared
 * with the running-balance report. definition adds the table of entry, date, debit, credit,
 * document number and further description. It then adds a two-row summary: the result's debit and
 * credit totals, and under them the balance on one side only.
 */
#include "ledgers/layouts/analyticallinesreport.h"

#include "ledgers/core/ledgercolumns.h"
#include "reports/core/reporttable.h"
#include "reports/core/reportnotice.h"

// The title is fixed text followed by the account's name from the result.
QString AnalyticalLinesReport::title(const AnalyticalLedger::Result &result)
{
    return QStringLiteral("حركة حساب تحليلي") + QStringLiteral(" - حساب ") + result.accountName;
}

void AnalyticalLinesReport::addHeader(ReportDefinition &d, const AnalyticalLedger::Result &result,
                                      const LedgerReportParts::Heading &heading)
{
    using E = ReportElement;
    const qreal width = d.bodyWidth();
    // Header rows from the top: period, company, title, then the account number, with the printing
    // time at the far side of the same row.
    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 36);
    header.add(E::label(QRectF(0, 0, width, 7), LedgerReportParts::periodLine(result.inputs.from, result.inputs.to))
                   .centred().sized(12));
    header.add(E::label(QRectF(0, 7, width, 10), heading.companyName).centred().sized(16).bold());
    header.add(E::label(QRectF(0, 17, width, 9), d.title).centred().sized(14).bold());
    header.add(E::label(QRectF(0, 28, 25, 7), QStringLiteral("رقم الحساب")).bold());
    header.add(E::label(QRectF(25, 28, 50, 7), result.inputs.account));
    header.add(E::systemData(QRectF(width - 60, 28, 60, 7), E::System::DateTime).leftAligned().sized(9));
}

ReportDefinition AnalyticalLinesReport::definition(const AnalyticalLedger::Result &result,
                                                   const LedgerReportParts::Heading &heading)
{
    using E = ReportElement;
    using P = LedgerReportParts;
    ReportDefinition d;
    d.title = title(result);
    const qreal width = d.bodyWidth();
    addHeader(d, result, heading);

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal amountWidth = 30;
    ReportTable table(headings, line);
    table.column(QStringLiteral("ر.القيد"), 16, E::field({}, LedgerColumns::kEntityNo).centred())
        .column(QStringLiteral("التاريخ"), 24, E::field({}, LedgerColumns::kXDate).centred())
        .column(QStringLiteral("مدين"), amountWidth, E::amount({}, LedgerColumns::kMadeen, P::kAmountPattern).rightAligned())
        .column(QStringLiteral("دائن"), amountWidth, E::amount({}, LedgerColumns::kDaeen, P::kAmountPattern).rightAligned())
        .column(QStringLiteral("رقم المستند"), 24, E::field({}, LedgerColumns::kDocNo).centred())
        .column(QStringLiteral("البيــــان"), width - 94 - 2 * amountWidth, E::field({}, LedgerColumns::kMoreDesc));

    // A credit balance prints as a positive amount under the credit column.
    const AnalyticalLedger::Totals &t = result.totals;
    // Debit 700 and credit 400 put 300 under debit and leave credit blank. Credit 700 and debit
    // 400 put 300 under credit. Equal totals put the zero on the credit side.
    const bool debitSide = t.debit > t.credit;
    const QString debitBalance = debitSide ? P::amountText((t.credit - t.debit).abs(), P::kTotalPattern) : QString();
    const QString creditBalance = debitSide ? QString() : P::amountText(t.credit - t.debit, P::kTotalPattern);
    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 16);
    summary.add(E::label(table.under(2, 0, 7), P::amountText(t.debit, P::kTotalPattern)).rightAligned().framed().bold());
    summary.add(E::label(table.under(3, 0, 7), P::amountText(t.credit, P::kTotalPattern)).rightAligned().framed().bold());
    // The second summary row, 8 units down, has the balance label under the first two columns and
    // the balance amounts under debit and credit.
    summary.add(E::label(table.under(0, 1, 8, 7), QStringLiteral("الرصيد")).centred().bold());
    summary.add(E::label(table.under(2, 8, 7), debitBalance).rightAligned().framed().bold());
    summary.add(E::label(table.under(3, 8, 7), creditBalance).rightAligned().framed().bold());

    P::addFooter(d, heading.footer, false);
    Report_Notice(d, result.leftOut);
    return d;
}
