#include "statements/layouts/trialbalancereport.h"

#include "reports/core/reporttable.h"
#include "store/amountformat.h"

namespace {

const QString kPattern = QStringLiteral("###,###,##0.000");

} // namespace

QString TrialBalanceReport::title()
{
    return QStringLiteral("ميزان المراجعة بالمجاميع والارصدة");
}

QString TrialBalanceReport::periodLine(const TrialBalance::Inputs &inputs)
{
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
    auto amount = [](const char *column) { return E::amount({}, QLatin1String(column), kPattern).sized(10); };
    ReportTable(headings, line)
        .column(QStringLiteral("رقم الحساب"), accWidth, E::field({}, QStringLiteral("AccNo")).centred().sized(10))
        .column(QStringLiteral("اسم الحساب"), width - accWidth - 6 * amountWidth,
                E::field({}, QStringLiteral("AccName")).leftAligned().wrapped().sized(10))
        .column(QStringLiteral("ر. سابق مدين"), amountWidth, amount("PrevMadeen"))
        .column(QStringLiteral("ر. سابق دائن"), amountWidth, amount("PrevDaeen"))
        .column(QStringLiteral("مجموع مدين"), amountWidth, amount("TotMa"))
        .column(QStringLiteral("مجموع دائن"), amountWidth, amount("TotDa"))
        .column(QStringLiteral("رصيد مدين"), amountWidth, amount("BalMa"))
        .column(QStringLiteral("رصيد دائن"), amountWidth, amount("BalDa"));

    // The totals as the screen's boxes show them: debit captions on the right, credit on the left.
    const SheetTotals &t = result.totals;
    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 30);
    const QString right[] = {QStringLiteral("ر. سابق مدين"), QStringLiteral("مجموع مدين"), QStringLiteral("رصيد مدين")};
    const QString left[] = {QStringLiteral("ر. سابق دائن"), QStringLiteral("مجموع دائن"), QStringLiteral("رصيد دائن")};
    const Amount debit[] = {t.prevDebit, t.debit, t.balanceDebit};
    const Amount credit[] = {t.prevCredit, t.credit, t.balanceCredit};
    for (int i = 0; i < 3; ++i) {
        const qreal y = 3 + i * 9;
        summary.add(E::label(QRectF(0, y, 40, 8), right[i]).bold().sized(12));
        summary.add(E::label(QRectF(40, y, 60, 8), Format_Amount(debit[i], kPattern)).framed().centred().sized(14));
        summary.add(E::label(QRectF(width - 40, y, 40, 8), left[i]).bold().sized(12));
        summary.add(E::label(QRectF(width - 100, y, 60, 8), Format_Amount(credit[i], kPattern)).framed().centred().sized(14));
    }
    d.addBand(ReportBand::Kind::PageFooter, 5);
    return d;
}

ReportRows TrialBalanceReport::rows(const TrialBalance::Result &result)
{
    ReportRows rows({QStringLiteral("AccNo"), QStringLiteral("AccName"), QStringLiteral("PrevMadeen"),
                     QStringLiteral("PrevDaeen"), QStringLiteral("TotMa"), QStringLiteral("TotDa"), QStringLiteral("BalMa"),
                     QStringLiteral("BalDa")});
    rows.reserve(int(result.rows.size()));
    for (const SheetLine &l : result.rows)
        rows.append({l.accNo, l.accName, Amount_To_Text(l.prevDebit), Amount_To_Text(l.prevCredit), Amount_To_Text(l.debit),
                     Amount_To_Text(l.credit), Amount_To_Text(l.balanceDebit), Amount_To_Text(l.balanceCredit)});
    return rows;
}
