#pragma once

#include "statements/core/accountsums.h"

#include <QDate>

#include <optional>

class Connection;

// Sums per account from the kept account totals: whole years and months from the totals, and
// of the month cut by each end of a date range only the shorter part from the ledger's lines,
// the rest being the month's total less that part. Whole-month ranges and entry periods read
// no line at all, so the cost does not grow with the ledger. Callers go through LedgerSums,
// which reads these only while the totals are ready.
class KeptRangeSums
{
public:
    // Movement and previous totals of a range (both ends included), as the ledger gives them.
    static AccountSums range(Connection &company, const QDate &from, const QDate &to);
    // Every line's totals, in the movement columns.
    static AccountSums allDates(Connection &company);
    // The lines of an entry year, or of one month of it, in the movement columns; nothing
    // where a line's `yr` or `mon` that is not plain digits might still match the period.
    static std::optional<AccountSums> entryPeriod(Connection &company, int year, std::optional<int> month);
};
