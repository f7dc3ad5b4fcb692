#pragma once

#include "entries/core/entrytotals.h"
#include "store/resultset.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class Connection;

// Removes one registered entry, named by number, month and year whatever the numbering
// method: its lines in `details`, `analysis` and `balancesheet` and its description, then
// empties the balance copy. All of it is one transaction under the company's entry lock.
// The screen shows the entry first and deletes only that entry: once another workstation has
// changed, renumbered or deleted it, the deletion is refused.
class EntryDeletion
{
public:
    // The entry as the operator is shown it before he is asked.
    struct Shown
    {
        int number = 0;
        int month = 0;
        int year = 0;
        // Columns sn, madeen, daeen, accno, aname, moredesc, docno, xdate, in ledger order.
        ResultSet lines;
        EntryTotals totals;
        QString description;
        QByteArray fingerprint;
    };

    static const QString kChangedSinceShown;

    explicit EntryDeletion(Connection &company, const QString &operatorName = {});

    // Whether the entry has lines in `details`; InputError for a number that is not one.
    bool exists(const QString &entityNo, int month, int year);
    // InputError naming the lock date when a line of the entry lies on or before it, so that
    // the operator is told before he is asked to confirm.
    void checkUnlocked(const QString &entityNo, int month, int year);
    // The entry's lines, totals and description, and what identifies it; InputError
    // "لا يوجد قيد بهذا الرقم " when it has no lines.
    Shown show(const QString &entityNo, int month, int year);
    // Deletes the entry shown; kChangedSinceShown (nothing deleted) when the ledger no longer
    // holds it as it was shown.
    void remove(const Shown &shown);
    // Deletes whatever entry holds the number when it runs, for callers that show nothing.
    // InputError "لا يوجد قيد بهذا الرقم " when it has none (nothing is deleted then).
    void remove(const QString &entityNo, int month, int year);

private:
    void remove(const QString &entityNo, int month, int year, const QByteArray *shownAs);
    QByteArray fingerprint(int number, int month, int year);

    Connection &m_company;
    QString m_operator;
};
