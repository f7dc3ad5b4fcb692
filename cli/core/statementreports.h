#pragma once

#include "cli/core/reportcommand.h"

#include <vector>

// tb, tb-period and the final statements: trading, revenues-expenses, profit-loss,
// operating-cost and balance-sheet.
std::vector<ReportCommandEntry> Statement_Report_Commands();
