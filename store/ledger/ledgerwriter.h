#pragma once

#include "store/amount.h"
#include "store/ledger/ledgercopies.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;
class Query;

// The one way an entry reaches the ledger: the columns of `details`, of its copies `analysis`
// and `balancesheet` and of `entitydesc`, the order of their values, and which copies each line
// reaches (LedgerCopies, by the way the entry is written). It writes directly, or gives the
// same statements as text over session variables, for a batch that carries no value in its text.
class LedgerWriter
{
public:
    using Writer = LedgerCopies::Writer;

    // One side of one line: the amount goes to its side, the other side is written as 0.
    struct Line
    {
        bool debit = true;
        Amount amount;
        QString accNo;
        QString moreDesc;
        QString docNo;
    };

    // Writes `lines` as entry `number` dated `date`, filed under that date's month and year: the
    // copies first, `details` last, one statement per table (a very long entry takes a few), the
    // rows of each table in the order given, so their serials are too. Opens no transaction, so
    // the caller's holds the whole entry. Returns the serial of the entry's first `details` row.
    static qint64 write(Connection &company, Writer writer, int number, const QDate &date,
                        const QString &description, const std::vector<Line> &lines);
    // The entry's description, filed under the month and year of `period`; the month is stored
    // as a number ("3", not "03").
    static void writeDescription(Connection &company, int number, const QDate &period, const QString &description);

    // The session variables that hold the entry's own values in a batch.
    struct EntryVariables
    {
        QString number, month, year, date, description;   // as `details` holds them
        QString monthNumber, yearNumber;                  // as `entitydesc` holds them
    };
    struct Batch
    {
        QStringList copies;    // in the order they are to run, before `details`
        QString description;   // the `entitydesc` row
        QString details;
    };
    // The statements write() would send for `lines` (not empty), reading the entry's values
    // from `entry` and line i's from the variables lineAssignments(i) sets.
    static Batch batch(Writer writer, const std::vector<Line> &lines, const EntryVariables &entry);
    // "@…= :…" for each value of line i, to be bound by bindLine.
    static QString lineAssignments(int i);
    static void bindLine(Query &q, int i, const Line &line);
};
