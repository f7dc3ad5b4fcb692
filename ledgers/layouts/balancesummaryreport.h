#pragma once

#include "ledgers/core/balancesummary.h"
#include "ledgers/layouts/ledgerreportparts.h"

// One line per account under a number with its debit, credit and balance.
class BalanceSummaryReport
{
public:
    static ReportDefinition definition(const BalanceSummary::Result &result, const LedgerReportParts::Heading &heading);
    static ReportRows rows(const BalanceSummary::Result &result) { return LedgerReportParts::rows(result.rows); }
};
