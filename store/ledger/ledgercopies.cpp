#include "store/ledger/ledgercopies.h"

bool LedgerCopies::inAnalysis(Writer writer, const QString &accNo)
{
    switch (writer) {
    case Writer::NewEntry:
    case Writer::AdjustingEntry:
        return accNo.size() >= kNewAnalysisMinLength;
    case Writer::ModifiedEntry:
    case Writer::ClosingStock:
        return accNo.size() >= kModifiedAnalysisMinLength;
    }
    return false;
}
