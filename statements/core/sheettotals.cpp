/*
 * Adds each row's six columns into the matching totals; an empty list gives default totals.
 */
#include "statements/core/sheettotals.h"

SheetTotals SheetTotals::of(const std::vector<SheetLine> &rows)
{
    SheetTotals t;
    for (const SheetLine &r : rows) {
        t.prevDebit += r.prevDebit;
        t.prevCredit += r.prevCredit;
        t.debit += r.debit;
        t.credit += r.credit;
        t.balanceDebit += r.balanceDebit;
        t.balanceCredit += r.balanceCredit;
    }
    return t;
}
