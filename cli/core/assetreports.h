#pragma once

#include "cli/core/reportcommand.h"

#include <vector>

// The fixed-asset reports: "depreciation" (one account's schedule at a date) and "assets" (an
// account's assets bought in a range, or a department's custody). Rows come from the same core
// classes the screens use.
std::vector<ReportCommandEntry> Asset_Report_Commands();
