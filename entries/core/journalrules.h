#pragma once

#include "entries/core/entryregistration.h"
#include "store/resultset.h"

#include <QDate>
#include <QString>

#include <optional>

// What the journal screen decides besides registering: when a change of the entry's date or
// number asks for a new number or for the entry to be read again, which document number
// outlives an added line, and what a voucher and a re-registration need first. Refusals throw
// InputError, EntryRefusal where the entry number is to be put right.
class JournalRules
{
public:
    // A new entry's number follows its date: a date other than the one the number was proposed
    // for gets a number of its own, while passing through the same date keeps a number typed.
    static bool proposesNumber(bool newEntry, const QDate &date, const QDate &proposedFor);

    // The number and period that name the entry to load.
    static QString loadKey(const QString &entityNo, const QDate &date);
    // Leaving the number in modify mode reads the entry again only after the operator changed
    // it and it names another entry than the one last loaded or tried.
    static bool reloads(bool modifying, bool numberEdited, const QString &key, const QString &lastKey);

    // A debit line that leaves a new entry balanced keeps its document number for the next line.
    static bool keepsDocument(bool debit, bool newEntry, bool balanced);

    // The loaded entry goes back only under its own number: a number typed after loading that
    // named no entry would otherwise replace that entry's lines with the loaded one's.
    static void checkTypedNumber(const QString &typed, const std::optional<EntryRegistration::LoadedEntry> &loaded);

    // The buffer's lines for the voucher, refused without an entry number, for a new entry
    // without lines, and with unequal sides.
    static ResultSet voucherLines(EntryRegistration &registration, bool newEntry, const QString &entityNo);
};
