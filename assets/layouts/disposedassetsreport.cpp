/*
 * Lays out the disposals of a date range on A4 landscape. The header holds the range; below it
 * come a nine-column table and the footer, with no summary band. The last column wraps the reason
 * for disposal. rows turns each disposal record into eight data values, with both dates as text
 * and the running number left to the line-number element.
 */
#include "assets/layouts/disposedassetsreport.h"

#include "assets/core/assetcolumns.h"
#include "assets/core/disposedassets.h"
#include "assets/layouts/assetreportparts.h"
#include "reports/core/reporttable.h"

QString DisposedAssetsReport::title()
{
    return QStringLiteral("كشف الاصول المستبعدة");
}

ReportDefinition DisposedAssetsReport::definition(const QString &companyName, const QString &footer, const DisposedList &list)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = title();
    d.pageSize = QPageSize::A4;
    d.orientation = QPageLayout::Landscape;
    const qreal width = d.bodyWidth();
    AssetReportParts::addHeader(d, companyName, {AssetReportParts::range(list.from, list.to)});

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal nameWidth = 60;
    // Here the description has a fixed width of 60 and the reason takes the rest: 10 + 24 + 60 +
    // 22 + 18 + 3 × 28 = 218, so a body 277 wide leaves the reason 59.
    const qreal purposeWidth = width - 10 - 24 - nameWidth - 22 - 18 - 3 * 28;
    // The table is a temporary object because nothing later is placed by its columns.
    ReportTable(headings, line)
        .column(QStringLiteral("ر.م"), 10, E::systemData({}, E::System::LineNumber).centred())
        .column(QStringLiteral("رقم الدليل"), 24, E::field({}, AssetColumns::kAccNo).centred())
        .column(QStringLiteral("البيــــان"), nameWidth, E::field({}, AssetColumns::kName).leftAligned())
        .column(QStringLiteral("تاريخ الشراء"), 22, E::field({}, AssetColumns::kXdate).centred())
        .column(QStringLiteral("الكمية"), 18, E::field({}, AssetColumns::kQty).centred())
        .column(QStringLiteral("السعر"), 28, E::field({}, AssetColumns::kUPrice).centred())
        .column(QStringLiteral("تاريخ الاستبعاد"), 28, E::field({}, AssetColumns::kCancelDate).centred())
        .column(QStringLiteral("الكمية المستبعدة"), 28, E::field({}, AssetColumns::kCancelQty).centred())
        .column(QStringLiteral("سبب الاستبعاد"), purposeWidth, E::field({}, AssetColumns::kCancelPurpose).leftAligned().wrapped());
    AssetReportParts::addFooter(d, footer);
    return d;
}

ReportRows DisposedAssetsReport::rows(const DisposedList &list)
{
    using P = AssetReportParts;
    ReportRows rows(AssetColumns::disposals());
    rows.reserve(int(list.rows.size()));
    for (const DisposalRecord &r : list.rows)
        rows.append({r.accNo, r.name, P::date(r.xdate), r.qty, r.uprice, P::date(r.cancelDate), r.cancelQty,
                     r.cancelPurpose});
    return rows;
}
