/*
 * Decides, per writer and account number, which ledger copies a line reaches, and gives the SQL
 * condition for accounts that every copy-keeping writer analyses.
 */
#include "store/ledger/ledgercopies.h"

#include <algorithm>

bool LedgerCopies::inAnalysis(Writer writer, const QString &accNo)
{
    switch (writer) {
    case Writer::NewEntry:
    case Writer::AdjustingEntry:
        return accNo.size() >= kNewAnalysisMinLength;
    case Writer::ModifiedEntry:
    case Writer::ClosingStock:
        return accNo.size() >= kModifiedAnalysisMinLength;
    case Writer::StatementTransfer:
        return false;
    }
    // Reached only by a value outside the enum's five writers.
    return false;
}

bool LedgerCopies::inBalanceSheet(Writer writer)
{
    return writer != Writer::StatementTransfer;
}

QString LedgerCopies::alwaysAnalysed(const QString &accNo)
{
    // Uses the larger of the two thresholds, so the condition is "Char_Length(col) >= 5": a
    // four-character account fails because modified entries and the closing stock skip it.
    return QStringLiteral("Char_Length(%1) >= %2")
        .arg(accNo)
        .arg(std::max(kNewAnalysisMinLength, kModifiedAnalysisMinLength));
}
