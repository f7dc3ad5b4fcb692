#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"

#include <QString>

struct AssetList;

// The printed list of an account's assets bought in a date range, A4 portrait.
class AssetListReport
{
public:
    static QString title();   // "كشف الاصول "
    static ReportDefinition definition(const QString &companyName, const QString &footer, const AssetList &list);
    static ReportRows rows(const AssetList &list);   // see AssetListParts::rows
};
