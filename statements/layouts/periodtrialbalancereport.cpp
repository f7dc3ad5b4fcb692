/*
 * Prints the trial balance up to a date. The page header holds the company, the fixed title, the
 * upTo date and the print date and time. A six-column table shows account number, name, the two
 * sums and the two balances. A summary band puts the four amount totals under their columns, and
 * the result's leftOut text is handed to Report_Notice. rows flattens each SheetLine into the same
 * six columns under the periodTrialBalance CSV header.
 */
#include "statements/layouts/periodtrialbalancereport.h"

#include "reports/core/reporttable.h"
#include "statements/core/statementcolumns.h"
#include "store/amountformat.h"
#include "reports/core/reportnotice.h"

QString PeriodTrialBalanceReport::title()
{
    return QStringLiteral("ميزان المراجعة بالمجاميع والارصدة حتى تاريخ");
}

ReportDefinition PeriodTrialBalanceReport::definition(const QString &companyName, const PeriodTrialBalance::Result &result)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = title();
    const qreal width = d.bodyWidth();

    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 30);
    header.add(E::label(QRectF(0, 0, width, 9), companyName).centred().sized(16).bold());
    header.add(E::label(QRectF(0, 10, width, 8), title()).centred().sized(12).bold());
    header.add(E::label(QRectF(0, 19, width, 8), result.inputs.upTo.toString(QStringLiteral("dd/MM/yyyy"))).centred().sized(12));
    header.add(E::systemData(QRectF(width - 60, 19, 60, 8), E::System::DateTime).leftAligned().sized(9));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal amountWidth = 26;
    const qreal accWidth = 26;
    auto amount = [](const QString &column) { return E::field({}, column).sized(11); };
    using namespace StatementColumns;
    ReportTable table(headings, line);
    table.column(QStringLiteral("رقم الحساب"), accWidth, E::field({}, kAccNo).centred().sized(12))
        .column(QStringLiteral("اسم الحساب"), width - accWidth - 4 * amountWidth,
                E::field({}, kAccName).leftAligned().wrapped().sized(12))
        .column(QStringLiteral("مجموع مدين"), amountWidth, amount(kMadeen))
        .column(QStringLiteral("مجموع دائن"), amountWidth, amount(kDaeen))
        .column(QStringLiteral("رصيد مدين"), amountWidth, amount(kBalanceMa))
        .column(QStringLiteral("رصيد دائن"), amountWidth, amount(kBalanceDa));

    const SheetTotals &t = result.totals;
    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 9);
    // The totals are listed in column order, so totals[i] is placed under table column 2 + i, the
    // four amount columns.
    const Amount totals[] = {t.debit, t.credit, t.balanceDebit, t.balanceCredit};
    for (int i = 0; i < 4; ++i)
        summary.add(E::label(table.under(2 + i, 1, 7), Amount_To_Text(totals[i])).framed().bold().sized(11));
    // The page footer band is added with a height of 5 and no elements.
    d.addBand(ReportBand::Kind::PageFooter, 5);
    Report_Notice(d, result.leftOut);
    return d;
}

ReportRows PeriodTrialBalanceReport::rows(const PeriodTrialBalance::Result &result)
{
    ReportRows rows(StatementColumns::periodTrialBalance());
    for (const SheetLine &l : result.rows)
        rows.append({l.accNo, l.accName, l.debit, l.credit, l.balanceDebit, l.balanceCredit});
    return rows;
}
