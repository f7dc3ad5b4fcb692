#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"

#include <QString>

struct AssetList;

// The printed list of the assets a department holds in custody, A4 portrait.
class AssetCustodyReport
{
public:
    static QString title();   // "كشف الاصول في عهدة"
    static ReportDefinition definition(const QString &companyName, const QString &footer, const AssetList &list);
    static ReportRows rows(const AssetList &list);   // see AssetListParts::rows
};
