#pragma once

#include <QString>

class Connection;

// Fills a company database from the data files kept with the program: the chart of
// accounts, a year of balanced entries placed in the given year, and what the statements and
// the asset screens need to show that year: the statements' item lists, a closing stock,
// departments, depreciation rates and the fixed assets the entries bought.
class DemoCompany
{
public:
    struct Setup
    {
        int assignments = 0;
        int closingStockLines = 0;
        int departments = 0;
        int rates = 0;
        int assets = 0;
    };

    static QString defaultDataDirectory();

    // Loads chart.csv into an empty acclist; returns the number of accounts (0 when the chart
    // already had accounts, which are kept as they are).
    static int loadChart(Connection &company, const QString &dataDir);
    // Registers entries.csv into an empty ledger as entries of `year`, all in one transaction;
    // returns the number of entries (0 when the ledger already had lines).
    static int loadEntries(Connection &company, const QString &dataDir, int year);
    // Each part only where its table is empty (the closing stock where the year has none), in
    // the caller's transaction; the closing stock is booked as the closing-stock screen books it.
    static Setup loadSetup(Connection &company, const QString &dataDir, int year);
};
