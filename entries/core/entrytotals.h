#pragma once

#include "store/amount.h"

// The two sides of the entry being composed.
struct EntryTotals
{
    Amount debit;
    Amount credit;
    int lines = 0;   // lines that carry an amount

    Amount difference() const { return debit - credit; }
    // Equal and not zero: the entry is complete but for its description.
    bool balanced() const { return debit == credit && !debit.isZero(); }
};
