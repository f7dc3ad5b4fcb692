#pragma once

#include "statements/core/finalstatement.h"
#include "statements/core/periodtrialbalance.h"
#include "statements/core/trialbalance.h"
#include "store/amount.h"

#include <QString>
#include <QStringList>

#include <vector>

class Connection;

// A trial balance or a final statement of this year beside the same report of another year's
// company and the difference: each company's figures are its own report, computed on its own
// session from its own kept totals, for the same period a year earlier. Accounts found in
// either year stand in the rows, in account order (a statement's debit side first).
class YearComparison
{
public:
    enum class Report { TrialBalance, PeriodTrialBalance, Statement };

    struct Row
    {
        QString side;                  // "M" or "D" on a statement's line, empty on a trial balance
        QString accNo, accName;
        std::vector<Amount> current;   // the report's own amount columns, in its CSV order
        std::vector<Amount> previous;  // the same columns of the other year
        // Trial balances: the closing balance (debit above zero) less last year's; a
        // statement's line: its amount less last year's.
        Amount difference;
        // The figures the screen and the printed comparison show: the closing balance's two
        // sides of a trial balance, a statement line's amount.
        std::vector<Amount> shownCurrent, shownPrevious;
    };

    struct Result
    {
        Report report = Report::TrialBalance;
        QString title;                 // the report's own title (a statement's; empty for the trial balances)
        QString currentPeriod, previousPeriod;
        QString previousCompany;       // the other year's company as the register names it
        std::vector<Row> rows;
        // A trial balance: the shown columns' totals and the total difference. A statement:
        // its debit and credit totals, and its result where it has one.
        std::vector<Amount> currentTotals, previousTotals;
        Amount differenceTotal;
        QString resultLabel, previousResultLabel;
        Amount currentResult, previousResult;
        bool hasResult = false;

        // The report's CSV header followed by the other year's columns and the difference;
        // a row gives its side (statements), number, name, current, previous and difference.
        QStringList header() const;
        // The names of the shown columns (StatementColumns), number and name first.
        QStringList shownColumns() const;
    };

    // The same period a year earlier: dates a year back (29 February to the 28th), the year
    // less one. InputError when that year is not one of the books'.
    static TrialBalance::Inputs previousInputs(const TrialBalance::Inputs &inputs);
    static PeriodTrialBalance::Inputs previousInputs(const PeriodTrialBalance::Inputs &inputs);
    static FinalStatement::Inputs previousInputs(const FinalStatement::Inputs &inputs);

    static Result trialBalance(Connection &current, Connection &previous, const TrialBalance::Inputs &inputs,
                               const QString &previousCompany);
    static Result periodTrialBalance(Connection &current, Connection &previous, const PeriodTrialBalance::Inputs &inputs,
                                     const QString &previousCompany);
    static Result statement(Connection &current, Connection &previous, const FinalStatement::Inputs &inputs,
                            const QString &previousCompany);

    // Built from two results already computed (the screens keep this year's own).
    static Result ofTrialBalances(const TrialBalance::Result &current, const TrialBalance::Result &previous,
                                  const QString &previousCompany);
    static Result ofPeriodTrialBalances(const PeriodTrialBalance::Result &current,
                                        const PeriodTrialBalance::Result &previous, const QString &previousCompany);
    static Result ofStatements(const FinalStatement::Result &current, const FinalStatement::Result &previous,
                               const QString &previousCompany);
};
