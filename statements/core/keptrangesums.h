#pragma once

#include "statements/core/accountsums.h"

#include <QDate>

class Connection;

// A trial balance's sums per account from the kept account totals: whole years and months
// from the totals, and of the month cut by each end of the range only the shorter part from
// the ledger's lines, the rest being the month's total less that part. Whole-month ranges
// read no line at all, so the cost does not grow with the ledger.
class KeptRangeSums
{
public:
    // Movement and previous totals of a range (both ends included), as the ledger gives them.
    static AccountSums range(Connection &company, const QDate &from, const QDate &to);
    // Every line's totals, in the movement columns.
    static AccountSums allDates(Connection &company);
};
