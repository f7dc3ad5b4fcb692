#pragma once

#include "entries/core/entryimport.h"

#include <QString>

#include <vector>

// What an import tells the operator it registered: the numbers per month, since under
// per-month numbering a number alone names no entry ("تم تسجيل 3 قيود: 1 و2 و3 من 04/2023").
class ImportSummary
{
public:
    // `numbers[i]` is the number `entries[i]` was registered under.
    static QString text(const std::vector<EntryImport::Entry> &entries, const std::vector<int> &numbers);
};
