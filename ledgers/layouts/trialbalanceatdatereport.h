#pragma once

#include "ledgers/core/trialbalanceatdate.h"
#include "ledgers/layouts/ledgerreportparts.h"

// The general trial balance at a date: month movement, year totals and balances per account.
class TrialBalanceAtDateReport
{
public:
    static ReportDefinition definition(const TrialBalanceAtDate::Result &result, const LedgerReportParts::Heading &heading);
    static ReportRows rows(const TrialBalanceAtDate::Result &result) { return LedgerReportParts::rows(result.rows); }
};
