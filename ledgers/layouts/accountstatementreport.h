#pragma once

#include "ledgers/core/accountstatement.h"
#include "ledgers/layouts/ledgerreportparts.h"

// The lines of exactly one account with its totals and balance.
class AccountStatementReport
{
public:
    static ReportDefinition definition(const AccountStatement::Result &result, const LedgerReportParts::Heading &heading);
    static ReportRows rows(const AccountStatement::Result &result) { return LedgerReportParts::rows(result.rows); }
};
