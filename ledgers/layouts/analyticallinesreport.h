#pragma once

#include "ledgers/core/analyticalledger.h"
#include "ledgers/layouts/ledgerreportparts.h"

// The analytical ledger as a line listing, with the totals and the balance on its side.
class AnalyticalLinesReport
{
public:
    static QString title(const AnalyticalLedger::Result &result);
    static ReportDefinition definition(const AnalyticalLedger::Result &result, const LedgerReportParts::Heading &heading);
    // The rows the screen read (all of them: AnalyticalLedger::Result::allRows()).
    static ReportRows rows(const LedgerRows &rows) { return LedgerReportParts::rows(rows); }
    // Shared with the running-balance report: period, company, title, account, printing time.
    static void addHeader(ReportDefinition &d, const AnalyticalLedger::Result &result,
                          const LedgerReportParts::Heading &heading);
};
