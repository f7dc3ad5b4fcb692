#pragma once

#include "statements/core/ledgersums.h"
#include "statements/core/sheettotals.h"
#include "store/ledger/ledgerline.h"

#include <QDate>

#include <vector>

class Connection;

// The trial balance of totals and balances of one chart level. Computed in memory from one
// read of the sums per account, so two screens or two workstations never see each other's
// rows; the result keeps the inputs it came from.
class TrialBalance
{
public:
    struct Inputs
    {
        int level = 1;          // 1 … 5
        bool byDate = true;     // "حسب التاريخ"
        QDate from, to;         // both ends included

        bool operator==(const Inputs &) const = default;
    };

    struct Result
    {
        Inputs inputs;
        std::vector<SheetLine> rows;   // account-number order, accounts with any figure only
        SheetTotals totals;
        QString leftOut;               // by date: what it says of the lines it left out for their dates
    };

    using Source = LedgerSums::Source;

    // Without the date range the movement holds every line and the previous balance is zero,
    // so no line counts twice. InputError for a level outside 1 … 5 or a bad range date.
    static Result compute(Connection &company, const Inputs &inputs, Source source = Source::Best);

    // One account's row from its previous totals and its movement: the previous balance
    // netted to the larger side, the closing balance on the side of the larger sum (ties to
    // debit, with zero).
    static SheetLine line(const QString &accNo, const QString &accName, Amount prevDebit, Amount prevCredit,
                          Amount debit, Amount credit);
    static bool isEmpty(const SheetLine &line);
};
