#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"

#include <QString>

struct Schedule;

// The printed depreciation schedule of one asset account, A4 landscape, with the five sums.
class DepreciationScheduleReport
{
public:
    static QString title();   // "كشف استهلاك الاصول"
    static ReportDefinition definition(const QString &companyName, const QString &footer, const Schedule &schedule);
    // Columns Name, Xdate, Qty, UPrice, Total, Interset, Previnterset, Totinterset, Balance.
    static ReportRows rows(const Schedule &schedule);
};
