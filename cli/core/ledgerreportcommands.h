#pragma once

#include "cli/core/reportcommand.h"

#include <vector>

// movement, analytical, by-balance, journal-month, journal-year and tb-at-date.
std::vector<ReportCommandEntry> Ledger_Report_Commands();
