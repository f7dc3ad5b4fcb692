#pragma once

#include <QString>

// Which copies of the ledger a line of `details` reaches, by the way its entry was written.
// A statement transfer writes `details` alone; every other line goes to `balancesheet`; the
// `analysis` copy takes accounts of at least four characters for a new or an adjusting entry
// and of at least five for a modified entry or the closing stock: the books have always been
// written so; nothing reads `analysis`, so no figure depends on the difference, and aligning
// them would only make entries written before and after disagree.
class LedgerCopies
{
public:
    enum class Writer { NewEntry, AdjustingEntry, ModifiedEntry, ClosingStock, StatementTransfer };

    static constexpr int kNewAnalysisMinLength = 4;
    static constexpr int kModifiedAnalysisMinLength = 5;

    static bool inAnalysis(Writer writer, const QString &accNo);
    static bool inBalanceSheet(Writer writer);

    // A condition on the account column `accNo` of a ledger line: whether every writer that
    // keeps copies gives that line its `analysis` copy, however the entry was written.
    static QString alwaysAnalysed(const QString &accNo);
};
