#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class Connection;

// What a registered entry holds, to tell later that the entry is still the one the operator
// was shown: every ledger line with its serial, so that another entry renumbered into the
// number, or the same entry rewritten, reads differently, and the entry's description. Read
// it in the transaction that reads what is shown, and again once the entries lock is held.
class EntryFingerprint
{
public:
    // The lines of number `number` in `year` (and `month`, "03", unless it is empty: one
    // sequence a year), with the description filed under `descriptionPeriod`'s month.
    static QByteArray read(Connection &company, int number, const QString &month, const QString &year,
                           const QDate &descriptionPeriod);
};
