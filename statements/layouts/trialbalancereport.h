#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"
#include "statements/core/trialbalance.h"

#include <QString>

// The trial balance of totals and balances on landscape paper: previous balance, movement
// and closing balance of each account, and the six totals.
class TrialBalanceReport
{
public:
    static QString title();
    // The period line of the heading; empty when the listing is not limited to dates.
    static QString periodLine(const TrialBalance::Inputs &inputs);
    static ReportDefinition definition(const QString &companyName, const TrialBalance::Result &result);
    // Columns AccNo, AccName, PrevMadeen, PrevDaeen, TotMa, TotDa, BalMa, BalDa.
    static ReportRows rows(const TrialBalance::Result &result);
};
