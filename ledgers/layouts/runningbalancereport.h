#pragma once

#include "ledgers/core/analyticalledger.h"
#include "ledgers/layouts/ledgerreportparts.h"

// The analytical ledger with the balance after every line.
class RunningBalanceReport
{
public:
    static ReportDefinition definition(const AnalyticalLedger::Result &result, const LedgerReportParts::Heading &heading);
    static ReportRows rows(const LedgerRows &rows) { return LedgerReportParts::rows(rows); }
};
