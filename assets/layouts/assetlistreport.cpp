/*
 * Lays out an account's asset list on A4 portrait. The header's input lines are the date range and
 * the account; then come the shared asset table and the footer. rows is passed straight on to
 * AssetListParts.
 */
#include "assets/layouts/assetlistreport.h"

#include "assets/core/assetlists.h"
#include "assets/layouts/assetlistparts.h"
#include "assets/layouts/assetreportparts.h"

QString AssetListReport::title()
{
    return QStringLiteral("كشف الاصول ");
}

ReportDefinition AssetListReport::definition(const QString &companyName, const QString &footer, const AssetList &list)
{
    ReportDefinition d;
    d.title = title();
    d.pageSize = QPageSize::A4;
    d.orientation = QPageLayout::Portrait;
    // The name part is added only when the list has one, so an account with no name prints just
    // the label and the number.
    const QString account = QStringLiteral("رقم الحساب") + QLatin1Char(' ') + list.accNo
        + (list.accName.isEmpty() ? QString() : QStringLiteral(" - ") + list.accName);
    // The bands are added header first, then the table, then the footer, which is the order the
    // layout needs.
    AssetReportParts::addHeader(d, companyName, {AssetReportParts::range(list.from, list.to), account});
    AssetListParts::addTable(d);
    AssetReportParts::addFooter(d, footer);
    return d;
}

ReportRows AssetListReport::rows(const AssetList &list)
{
    return AssetListParts::rows(list);
}
