#pragma once

#include "ledgers/core/yearjournal.h"
#include "ledgers/layouts/ledgerreportparts.h"

// The year's journal, each amount split into dinars and dirhams.
class YearJournalReport
{
public:
    static ReportDefinition definition(const YearJournal::Result &result, const LedgerReportParts::Heading &heading);
    static ReportRows rows(const YearJournal::Result &result) { return LedgerReportParts::rows(result.rows); }
};
