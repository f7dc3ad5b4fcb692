/*
 * Builds the landscape trial balance of totals and balances and its rows. `definition` puts the
 * company, the title, an optional period line and the print date in the header. It lays out an
 * eight-column table and ends with a summary of six framed totals taken from `result.totals`.
 * `rows` emits one row per SheetLine, in the same column order the table's fields read.
 */
#include "statements/layouts/trialbalancereport.h"

#include "reports/core/reporttable.h"
#include "statements/core/statementcolumns.h"
#include "store/amountformat.h"
#include "reports/core/reportnotice.h"

namespace {

// Grouped thousands with three decimals, shared by the columns and the summary boxes.
const QString kPattern = QStringLiteral("###,###,##0.000");

} // namespace

QString TrialBalanceReport::title()
{
    return QStringLiteral("ميزان المراجعة بالمجاميع والارصدة");
}

QString TrialBalanceReport::periodLine(const TrialBalance::Inputs &inputs)
{
    // A listing not limited by dates gets an empty heading line; its 8-unit slot still stays in
    // the header.
    if (!inputs.byDate)
        return {};
    const QString format = QStringLiteral("yyyy/MM/dd");
    return QStringLiteral("عن  الفترة من ") + inputs.from.toString(format) + QStringLiteral(" الى ") + QStringLiteral(" ")
           + inputs.to.toString(format);
}

ReportDefinition TrialBalanceReport::definition(const QString &companyName, const TrialBalance::Result &result)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = title();
    // Landscape, because the two text columns and six 28-unit amount columns need the wider body.
    d.orientation = QPageLayout::Landscape;
    const qreal width = d.bodyWidth();

    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 30);
    header.add(E::label(QRectF(0, 0, width, 9), companyName).centred().sized(16).bold());
    header.add(E::label(QRectF(0, 10, width, 8), title()).centred().sized(14).bold());
    header.add(E::label(QRectF(0, 19, width, 8), periodLine(result.inputs)).centred().sized(14));
    header.add(E::systemData(QRectF(width - 60, 19, 60, 8), E::System::DateTime).leftAligned().sized(10));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 6.5);
    const qreal amountWidth = 28;
    const qreal accWidth = 30;
    // Every amount column takes the same pattern and size; only the field name differs.
    auto amount = [](const QString &column) { return E::amount({}, column, kPattern).sized(10); };
    using namespace StatementColumns;
    // The table is not kept, because the summary below places its boxes at fixed positions instead
    // of under columns.
    ReportTable(headings, line)
        .column(QStringLiteral("رقم الحساب"), accWidth, E::field({}, kTrialAccNo).centred().sized(10))
        .column(QStringLiteral("اسم الحساب"), width - accWidth - 6 * amountWidth,
                E::field({}, kTrialAccName).leftAligned().wrapped().sized(10))
        .column(QStringLiteral("ر. سابق مدين"), amountWidth, amount(kPrevMadeen))
        .column(QStringLiteral("ر. سابق دائن"), amountWidth, amount(kPrevDaeen))
        .column(QStringLiteral("مجموع مدين"), amountWidth, amount(kTotMa))
        .column(QStringLiteral("مجموع دائن"), amountWidth, amount(kTotDa))
        .column(QStringLiteral("رصيد مدين"), amountWidth, amount(kBalMa))
        .column(QStringLiteral("رصيد دائن"), amountWidth, amount(kBalDa));

    // The totals as the screen's boxes show them: debit captions on the right, credit on the left.
    const SheetTotals &t = result.totals;
    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 30);
    const QString right[] = {QStringLiteral("ر. سابق مدين"), QStringLiteral("مجموع مدين"), QStringLiteral("رصيد مدين")};
    const QString left[] = {QStringLiteral("ر. سابق دائن"), QStringLiteral("مجموع دائن"), QStringLiteral("رصيد دائن")};
    const Amount debit[] = {t.prevDebit, t.debit, t.balanceDebit};
    const Amount credit[] = {t.prevCredit, t.credit, t.balanceCredit};
    // Three rows at y = 3, 12 and 21, each 8 high, so the last ends at 29 inside the 30-unit band.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 3 + i * 9;
        summary.add(E::label(QRectF(0, y, 40, 8), right[i]).bold().sized(12));
        // Debit captions take 0 to 40 and their boxes 40 to 100. The credit side mirrors this from
        // the right edge: boxes from width - 100 to width - 40, captions in the last 40.
        summary.add(E::label(QRectF(40, y, 60, 8), Format_Amount(debit[i], kPattern)).framed().centred().sized(14));
        summary.add(E::label(QRectF(width - 40, y, 40, 8), left[i]).bold().sized(12));
        summary.add(E::label(QRectF(width - 100, y, 60, 8), Format_Amount(credit[i], kPattern)).framed().centred().sized(14));
    }
    d.addBand(ReportBand::Kind::PageFooter, 5);
    // Receives the finished definition and `result.leftOut`, after every band is in place.
    Report_Notice(d, result.leftOut);
    return d;
}

ReportRows TrialBalanceReport::rows(const TrialBalance::Result &result)
{
    ReportRows rows(StatementColumns::trialBalance());
    // Reserves room for one row per SheetLine before appending.
    rows.reserve(int(result.rows.size()));
    for (const SheetLine &l : result.rows)
        rows.append({l.accNo, l.accName, l.prevDebit, l.prevCredit, l.debit, l.credit, l.balanceDebit, l.balanceCredit});
    return rows;
}
