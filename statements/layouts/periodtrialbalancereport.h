#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"
#include "statements/core/periodtrialbalance.h"

#include <QString>

// The trial balance of one year up to a date, on portrait paper.
class PeriodTrialBalanceReport
{
public:
    static QString title();
    static ReportDefinition definition(const QString &companyName, const PeriodTrialBalance::Result &result);
    // Columns AccNo, AccName, Madeen, Daeen, BalanceMa, BalanceDa.
    static ReportRows rows(const PeriodTrialBalance::Result &result);
};
