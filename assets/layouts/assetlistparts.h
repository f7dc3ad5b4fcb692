#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"

struct AssetList;

// The table both asset lists print: running number, account, description, purchase date,
// quantity, price and total, with the sum of the totals under the last column.
class AssetListParts
{
public:
    static void addTable(ReportDefinition &d);
    // Columns AccNo, Name, Xdate, Qty, UPrice, Total.
    static ReportRows rows(const AssetList &list);
};
