#pragma once

#include "ledgers/core/monthlyjournal.h"
#include "ledgers/layouts/ledgerreportparts.h"

// The general journal of one month, lines numbered across pages.
class MonthlyJournalReport
{
public:
    static ReportDefinition definition(const MonthlyJournal::Result &result, const LedgerReportParts::Heading &heading);
    static ReportRows rows(const MonthlyJournal::Result &result) { return LedgerReportParts::rows(result.rows); }
};
