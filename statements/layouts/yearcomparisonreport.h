#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"
#include "statements/core/yearcomparison.h"

#include <QString>

// A trial balance or a final statement beside the other year's: a trial balance's closing
// balances of both years, a statement line's amount of both years, and the difference, with
// the totals (and a statement's result) of both years under them.
class YearComparisonReport
{
public:
    static QString title(const YearComparison::Result &result);
    // The line naming both periods and the other year's company.
    static QString periodsLine(const YearComparison::Result &result);
    static ReportDefinition definition(const QString &companyName, const YearComparison::Result &result);
    // The shown columns (YearComparison::Result::shownColumns), a statement's side as "مدين"/"دائن".
    static ReportRows rows(const YearComparison::Result &result);
    static QString sideText(const QString &side);
};
