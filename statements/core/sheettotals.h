#pragma once

#include "store/amount.h"
#include "store/ledger/ledgerline.h"

#include <vector>

// The six column totals of a computed trial balance, and whether each pair agrees.
struct SheetTotals
{
    Amount prevDebit, prevCredit, debit, credit, balanceDebit, balanceCredit;

    static SheetTotals of(const std::vector<SheetLine> &rows);

    bool prevBalanced() const { return prevDebit == prevCredit; }
    bool movementBalanced() const { return debit == credit; }
    bool closingBalanced() const { return balanceDebit == balanceCredit; }
};
