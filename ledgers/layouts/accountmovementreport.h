#pragma once

#include "ledgers/core/accountmovement.h"
#include "ledgers/layouts/ledgerreportparts.h"

// The general ledger of an account: one line per month with its totals and balance.
class AccountMovementReport
{
public:
    static ReportDefinition definition(const AccountMovement::Result &result, const LedgerReportParts::Heading &heading);
    static ReportRows rows(const AccountMovement::Result &result) { return LedgerReportParts::rows(result.rows); }
};
