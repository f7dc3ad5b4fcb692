#pragma once

#include <QString>

class Connection;

// Fills a company database from the data files kept with the program: the chart of
// accounts, and a year of balanced entries placed in the given year.
class DemoCompany
{
public:
    static QString defaultDataDirectory();

    // Loads chart.csv into an empty acclist; returns the number of accounts (0 when the chart
    // already had accounts, which are kept as they are).
    static int loadChart(Connection &company, const QString &dataDir);
    // Registers entries.csv into an empty ledger as entries of `year`, all in one transaction;
    // returns the number of entries (0 when the ledger already had lines).
    static int loadEntries(Connection &company, const QString &dataDir, int year);
};
