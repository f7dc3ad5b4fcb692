#include "assets/layouts/disposedassetsreport.h"

#include "assets/core/disposedassets.h"
#include "reports/core/reporttable.h"
#include "assets/layouts/assetreportparts.h"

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
    const qreal purposeWidth = width - 10 - 24 - nameWidth - 22 - 18 - 3 * 28;
    ReportTable(headings, line)
        .column(QStringLiteral("ر.م"), 10, E::systemData({}, E::System::LineNumber).centred())
        .column(QStringLiteral("رقم الدليل"), 24, E::field({}, QStringLiteral("AccNo")).centred())
        .column(QStringLiteral("البيــــان"), nameWidth, E::field({}, QStringLiteral("Name")).leftAligned())
        .column(QStringLiteral("تاريخ الشراء"), 22, E::field({}, QStringLiteral("Xdate")).centred())
        .column(QStringLiteral("الكمية"), 18, E::field({}, QStringLiteral("Qty")).centred())
        .column(QStringLiteral("السعر"), 28, E::field({}, QStringLiteral("UPrice")).centred())
        .column(QStringLiteral("تاريخ الاستبعاد"), 28, E::field({}, QStringLiteral("CancelDate")).centred())
        .column(QStringLiteral("الكمية المستبعدة"), 28, E::field({}, QStringLiteral("CancelQty")).centred())
        .column(QStringLiteral("سبب الاستبعاد"), purposeWidth, E::field({}, QStringLiteral("CancelPurpose")).leftAligned().wrapped());
    AssetReportParts::addFooter(d, footer);
    return d;
}

ReportRows DisposedAssetsReport::rows(const DisposedList &list)
{
    using P = AssetReportParts;
    ReportRows rows({QStringLiteral("AccNo"), QStringLiteral("Name"), QStringLiteral("Xdate"), QStringLiteral("Qty"),
                     QStringLiteral("UPrice"), QStringLiteral("CancelDate"), QStringLiteral("CancelQty"),
                     QStringLiteral("CancelPurpose")});
    rows.reserve(int(list.rows.size()));
    for (const DisposalRecord &r : list.rows)
        rows.append({r.accNo, r.name, P::date(r.xdate), P::amount(r.qty), P::amount(r.uprice), P::date(r.cancelDate),
                     P::amount(r.cancelQty), r.cancelPurpose});
    return rows;
}
