/*
 * Lays out the custody report for one department on portrait A4, using the shared asset-report
 * header and footer with the department as the header line. The table and its rows come from the
 * shared asset-list parts unchanged.
 */
#include "assets/layouts/assetcustodyreport.h"

#include "assets/core/assetlists.h"
#include "assets/layouts/assetlistparts.h"
#include "assets/layouts/assetreportparts.h"

QString AssetCustodyReport::title()
{
    return QStringLiteral("كشف الاصول في عهدة");
}

ReportDefinition AssetCustodyReport::definition(const QString &companyName, const QString &footer, const AssetList &list)
{
    ReportDefinition d;
    d.title = title();
    d.pageSize = QPageSize::A4;
    d.orientation = QPageLayout::Portrait;
    // With no stored department name, the number is printed instead, for example "القسم رقم 4".
    const QString department = list.deptName.isEmpty()
        ? QStringLiteral("القسم رقم %1").arg(list.deptNo)
        : list.deptName;
    AssetReportParts::addHeader(d, companyName, {department});
    AssetListParts::addTable(d);
    AssetReportParts::addFooter(d, footer);
    return d;
}

ReportRows AssetCustodyReport::rows(const AssetList &list)
{
    // The rows are passed straight from the shared asset-list builder.
    return AssetListParts::rows(list);
}
