#pragma once

#include "statements/core/accountsums.h"

#include <QDate>

#include <optional>

class Connection;

// The ledger's sums per account for a period, from the kept account totals while they are
// ready and from `details` alone otherwise: the one place that chooses between the two, so
// every statement gives the figures the ledger gives.
class LedgerSums
{
public:
    enum class Source {
        Best,     // the kept account totals where they are ready, the ledger otherwise
        Ledger,   // `details` alone
    };

    // Movement of the lines dated from `from` to `to` (both included), and in the previous
    // columns the lines dated before `from`.
    static AccountSums dateRange(Connection &company, const QDate &from, const QDate &to, Source source);
    // Every line, in the movement columns.
    static AccountSums allDates(Connection &company, Source source);
    // The lines whose entry period (`yr`, `mon`) is the year, or with a month (0 … 12) that
    // month of it, in the movement columns.
    static AccountSums entryPeriod(Connection &company, int year, std::optional<int> month, Source source);

    // Every line, of every date, whose account is in the chart and is `account` itself or, with
    // `subAccounts`, any number beginning with it — from the kept totals; nothing while they
    // are not ready, and the caller sums the ledger.
    static std::optional<AccountSums::Sums> keptChartTotal(Connection &company, const QString &account, bool subAccounts);
};
