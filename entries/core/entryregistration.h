#pragma once

#include "entries/core/entrytotals.h"
#include "store/resultset.h"

#include <QDate>
#include <QString>

class Connection;

// The entry buffer of one operator and the registration of its lines into the ledger.
// New entries are composed in `tempentity`, registered entries are reloaded into
// `tempentity2`; each operator sees, registers and discards only their own lines.
// Every registration is one transaction under a company-wide lock, so a failure leaves
// nothing half-written and two workstations never register the same number twice.
// Refusals throw InputError with the text the screen shows.
class EntryRegistration
{
public:
    enum class Buffer { New, Loaded };

    // Account numbers at least this long are copied to `analysis` too: from four characters on
    // for a new or an adjusting entry, from five for a modified one. The books have always been
    // written so; nothing reads `analysis`, so no figure depends on the difference, and
    // aligning them would only make entries written before and after disagree.
    static constexpr int kAnalysisMinLength = 4;
    static constexpr int kModifiedAnalysisMinLength = 5;

    struct Line
    {
        QString entityNo;
        QDate date;
        QString description;   // the entry's description when the line is added
        QString moreDesc;      // the line's own statement
        QString docNo;
        Amount amount;
        QString accNo;
        QString accName;
    };

    struct LoadedEntry
    {
        QString entityNo;
        QDate date;            // the date of its last line
        QString description;   // from entitydesc
        EntryTotals totals;
    };

    EntryRegistration(Connection &company, const QString &operatorName);

    // The stored numbering method; re-read whenever new mode starts.
    int readMethod();
    int method() const { return m_method; }
    QString nextNumber(const QDate &date);

    void addLine(Buffer buffer, bool debit, const Line &line);
    void deleteLine(Buffer buffer, int serial);
    EntryTotals totals(Buffer buffer);
    // Columns sn, madeen, daeen, accno, aname, moredesc, docno, entityno, xdate, description.
    ResultSet lines(Buffer buffer);
    void discard(Buffer buffer);

    // Registers the new-entry buffer as entry `entityNo` dated `date`; returns its lines as
    // they were (for the voucher). The buffer is emptied on success and kept on failure.
    ResultSet registerNew(const QString &entityNo, const QDate &date, const QString &description);

    // Loads a registered entry into the second buffer (per month under per-month numbering).
    LoadedEntry load(const QString &entityNo, const QDate &date);
    // Replaces a loaded entry by the second buffer. `loadedDate` and `loadedDescription` are
    // what `load` returned; `date` and `description` what the operator has now; header
    // changes are applied only when `headerChanges` is set (no line is being edited).
    ResultSet registerModified(const QString &entityNo, const QDate &loadedDate, const QDate &date,
                               const QString &loadedDescription, const QString &description,
                               bool headerChanges);

    // Writes buffer lines (as `lines` returns them) to `details` and its copies as entry
    // `entityNo` dated `date`, each line keeping its own statement and document number; the
    // `analysis` copy from `analysisMinLength` characters of account number on. Takes no lock
    // and opens no transaction: the caller's transaction holds the whole entry.
    void writeLines(const ResultSet &rows, const QString &entityNo, const QDate &date, const QString &description,
                    int analysisMinLength);

    // Sums the sides of buffer lines as `lines` returns them.
    static EntryTotals totalsOf(const ResultSet &rows);
    // Binds :OP to the operator's name; no name is NULL, matched by `opname <=> :OP`.
    static void bindOperator(class Query &q, const QString &name);

private:
    QString table(Buffer buffer) const;
    void writeLedgerLines(const ResultSet &rows, const QString &entityNo, const QDate &date,
                          const QString &description, int analysisMinLength, bool monthFromRow);
    bool numberTaken(int entityNo, const QString &month, const QString &year);

    Connection &m_company;
    QString m_operator;
    int m_method = 0;
};
