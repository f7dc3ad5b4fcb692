/*
 * Builds the asset table that both asset lists print into a report definition, and turns an asset
 * list into the rows that the table's fields read. addTable adds three bands in this order: column
 * headings, detail lines, then a summary that sums the total column. The caller adds the page
 * header first and the footer afterwards. rows gives the data for every column except the running
 * number, which the line-number element prints.
 */
#include "assets/layouts/assetlistparts.h"

#include "assets/core/assetcolumns.h"
#include "assets/core/assetlists.h"
#include "assets/layouts/assetreportparts.h"
#include "reports/core/reporttable.h"

void AssetListParts::addTable(ReportDefinition &d)
{
    using E = ReportElement;
    const qreal width = d.bodyWidth();
    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    // The description column takes whatever width the six fixed columns leave: 10 + 24 + 22 + 18 +
    // 28 + 28 = 130, so a body 190 wide gives it 60.
    const qreal nameWidth = width - 10 - 24 - 22 - 18 - 2 * 28;
    ReportTable table(headings, line);
    table.column(QStringLiteral("ر.م"), 10, E::systemData({}, E::System::LineNumber).centred())
        .column(QStringLiteral("رقم الدليل"), 24, E::field({}, AssetColumns::kAccNo).centred())
        .column(QStringLiteral("البيــــان"), nameWidth, E::field({}, AssetColumns::kName).leftAligned())
        .column(QStringLiteral("تاريخ الشراء"), 22, E::field({}, AssetColumns::kXdate).centred())
        .column(QStringLiteral("الكمية"), 18, E::field({}, AssetColumns::kQty).centred())
        .column(QStringLiteral("السعر"), 28, E::amount({}, AssetColumns::kUPrice, QString::fromLatin1(AssetReportParts::kAmountPattern)).centred())
        .column(QStringLiteral("الاجمالي"), 28, E::amount({}, AssetColumns::kTotal, QString::fromLatin1(AssetReportParts::kAmountPattern)).centred());
    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 10);
    // The sum goes under column index 6, the total, and its caption goes under index 5, the price;
    // counting starts at 0 with the running number.
    summary.add(E::sum(table.under(6, 1, 7), AssetColumns::kTotal, QString::fromLatin1(AssetReportParts::kAmountPattern)).centred().bold().framed());
    summary.add(E::label(table.under(5, 1, 7), QStringLiteral("الاجمالي")).centred().bold());
}

ReportRows AssetListParts::rows(const AssetList &list)
{
    using P = AssetReportParts;
    ReportRows rows(AssetColumns::accountList());
    rows.reserve(int(list.rows.size()));
    for (const AssetRecord &r : list.rows)
        rows.append({r.accNo, r.name, P::date(r.xdate), r.qty, r.uprice, r.total});
    return rows;
}
