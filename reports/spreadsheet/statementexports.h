#pragma once

#include "store/amount.h"
#include "store/ledger/ledgerline.h"

#include <QString>

#include <utility>
#include <vector>

// The spreadsheets of the trial balance and of the balance sheet, cell for cell where the
// listings have always put them. Each writes a new .xlsx file; InputError when it cannot.
class StatementExports
{
public:
    // Captions in row 5, one account per row from row 6: number, name, debit, credit and the
    // two closing balances (the previous balance is not exported).
    static void trialBalance(const QString &path, const std::vector<SheetLine> &rows);

    using Item = std::pair<Amount, QString>;   // amount, name
    // Title and company at the top, "الاصول" and "الخصوم" in row 5, assets in columns 2-3 and
    // liabilities in columns 5-6 from row 6, each side as long as it is.
    static void balanceSheet(const QString &path, const QString &companyName, const std::vector<Item> &assets,
                             const std::vector<Item> &liabilities);
};
