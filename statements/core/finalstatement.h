#pragma once

#include "statements/core/statementkind.h"
#include "statements/core/statementperiod.h"
#include "store/amount.h"

#include <QString>

#include <optional>
#include <vector>

class Connection;

// One final statement computed in memory from the accounts assigned to its two sides: each
// assigned account gives a line of the size of its balance for the period (by number prefix)
// on the side of the list it stands in, never by the sign of its balance.
class FinalStatement
{
public:
    struct Inputs
    {
        StatementKind kind = StatementKind::Trading;
        StatementPeriod period;   // month 0 for the yearly statements

        bool operator==(const Inputs &) const = default;
    };

    struct Line
    {
        QString accNo;
        QString accName;   // whole, however long
        Amount amount;     // above zero
    };

    struct Result
    {
        Inputs inputs;
        std::vector<Line> debitLines;    // account-number order
        std::vector<Line> creditLines;
        Amount totalDebit, totalCredit;

        const StatementTraits &traits() const { return StatementTraits::of(inputs.kind); }
        // Credit total less debit total: above zero a profit; zero counts as a profit.
        Amount result() const { return totalCredit - totalDebit; }
        bool isLoss() const { return result().isNegative(); }
        QString resultLabel() const;   // empty for the balance sheet
        // The totals and the result as the statement's own boxes and report write them.
        QString totalText(const Amount &total) const;
        QString resultText() const;
        // The balance sheet's word on its two sides: whether the assets equal the liabilities
        // and equity, and by how much they differ; empty for the other statements.
        QString sidesNote() const;
        bool sidesDiffer() const { return totalDebit != totalCredit; }
    };

    // One printed row of the side-by-side statements: the i-th line of each side, a side
    // that has run out left empty.
    struct PairedRow
    {
        std::optional<Line> debit;
        std::optional<Line> credit;
    };

    // InputError for a bad period, and for a balance sheet without assets assigned
    // ("لم يتم تحديد بنود الميزانية").
    static Result compute(Connection &company, const Inputs &inputs);
    static std::vector<PairedRow> paired(const Result &result);
};
