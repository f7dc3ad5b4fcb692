#pragma once

#include <QString>
#include <QStringList>

// Where a listing's "للإكسل" puts its rows on the sheet and under which captions. Rows and
// columns count from 1; no header row when headerRow is 0.
struct LedgerExport
{
    int headerRow = 1;
    int firstRow = 2;
    int firstColumn = 1;
    QStringList captions;
    QStringList fields;   // the listing's columns, in sheet order

    // The layouts the old screens wrote, kept for users whose sheets expect them.
    static LedgerExport analyticalLines();
    static LedgerExport balanceSummary();
    static LedgerExport accountStatement();
    // Listings that had no export: the grid's columns under the grid's captions.
    static LedgerExport accountMovement();
    static LedgerExport runningBalance();
    static LedgerExport monthlyJournal();
    static LedgerExport yearJournal();
    static LedgerExport trialBalanceAtDate();
};
