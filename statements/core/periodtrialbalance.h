#pragma once

#include "statements/core/sheettotals.h"
#include "store/ledger/ledgerline.h"

#include <QDate>

#include <vector>

class Connection;

// The trial balance of one year up to a date: every account of the chart that carries lines
// of that year, with its totals and its balance on one side. Read from the ledger itself, so
// it shows what was registered whatever happened to the ledger's copies.
class PeriodTrialBalance
{
public:
    struct Inputs
    {
        int year = 0;
        QDate upTo;   // included

        bool operator==(const Inputs &) const = default;
    };

    struct Result
    {
        Inputs inputs;
        std::vector<SheetLine> rows;   // stored account-number order; previous columns zero
        SheetTotals totals;
        QString leftOut;               // what it says of the year's lines it left out for their dates
    };

    // InputError for a year outside the books' years or a bad date.
    static Result compute(Connection &company, const Inputs &inputs);
};
