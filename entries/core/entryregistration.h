#pragma once

#include "entries/core/bufferownership.h"
#include "entries/core/entrytotals.h"
#include "entries/core/newentrywriter.h"
#include "store/ledger/ledgercopies.h"
#include "store/resultset.h"

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Connection;

// The entry buffer of one operator and the registration of its lines into the ledger.
// New entries are composed in `tempentity`, the operator's own lines, which wait there for
// them across restarts. Registered entries are reloaded into `tempentity2`, where the rows
// belong to this object alone (one per screen), so no other screen of the same operator can
// replace them. Every registration is one transaction under the company's entry lock, so a
// failure leaves nothing half-written and two workstations never register the same number
// twice; a reloaded entry is saved only while the ledger still holds it as it was loaded.
// Refusals throw InputError with the text the screen shows.
class EntryRegistration
{
public:
    enum class Buffer { New, Loaded };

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
        // The lock date when a line lies on or before it: the entry is there to be seen only.
        QDate lockedThrough;
    };

    EntryRegistration(Connection &company, const QString &operatorName);
    // Removes this screen's rows of the second buffer.
    ~EntryRegistration();
    EntryRegistration(const EntryRegistration &) = delete;
    EntryRegistration &operator=(const EntryRegistration &) = delete;

    // One row of the second buffer, as a click selects it.
    struct LoadedRow
    {
        int sn = 0;
        Amount debit;
        Amount credit;
        QString accNo;
        QString accName;
        QDate date;
        QString description;
    };

    static const QString kEntryChanged;
    static const QString kNoEntry;
    using ShownLines = BufferOwnership::ShownLines;
    static inline const QString &kLinesAddedElsewhere = BufferOwnership::kLinesAddedElsewhere;
    static inline const QString &kLinesRemovedElsewhere = BufferOwnership::kLinesRemovedElsewhere;

    // The stored numbering method; re-read whenever new mode starts.
    int readMethod();
    int method() const { return m_method; }
    QString nextNumber(const QDate &date);

    // Returns the serial the line was given in the buffer.
    int addLine(Buffer buffer, bool debit, const Line &line);
    // Appends a line just added as `lines` returns it, so a screen keeps its copy of the
    // buffer without reading it again for every line.
    static void appendLine(ResultSet &rows, int serial, bool debit, const Line &line);
    void deleteLine(Buffer buffer, int serial);
    EntryTotals totals(Buffer buffer);
    // Columns sn, madeen, daeen, accno, aname, moredesc, docno, entityno, xdate, description.
    ResultSet lines(Buffer buffer);
    // Empties the buffer; given `shown`, only those lines of the new-entry buffer go, and a line
    // another window of the operator added meanwhile stays.
    void discard(Buffer buffer, const ShownLines &shown = std::nullopt);

    // Registers the new-entry buffer as entry `entityNo` dated `date`; returns its lines as
    // they were (for the voucher). The buffer is emptied on success and kept on failure.
    // Given `shown`, refused when the buffer holds other lines (checkShown).
    ResultSet registerNew(const QString &entityNo, const QDate &date, const QString &description,
                          const ShownLines &shown = std::nullopt);
    // Registers lines that never were in the buffer (an import) as entry `entityNo`, inside the
    // caller's transaction, which holds the entries lock and rolls back on a refusal. The
    // caller has checked the journal right and that every account is of the deepest level.
    // Returns the serial of the entry's first ledger row (NewEntryWriter::writeLines).
    using GivenLine = NewEntryWriter::GivenLine;
    qint64 registerLines(const QString &entityNo, const QDate &date, const QString &description,
                         const std::vector<GivenLine> &lines);

    // Loads a registered entry into the second buffer (per month under per-month numbering).
    // kNoEntry when the number has no lines there; refused as well, under one sequence, when
    // the number names entries of several months of the year.
    LoadedEntry load(const QString &entityNo, const QDate &date);
    // Replaces the loaded entry by the second buffer. `loadedDate` and `loadedDescription` are
    // what `load` returned; `date` and `description` what the operator has now, and every line
    // takes them. Refused (kEntryChanged, nothing written) unless `entityNo` is the loaded
    // entry and the ledger still holds its lines and description as they were loaded.
    ResultSet registerModified(const QString &entityNo, const QDate &loadedDate, const QDate &date,
                               const QString &loadedDescription, const QString &description);
    // Forgets the loaded entry; a later registerModified is refused until the next load.
    void forgetLoaded() { m_loaded.reset(); }

    // Writes buffer lines (as `lines` returns them) to `details` and its copies as entry
    // `entityNo` dated `date`, each line keeping its own statement and document number; the
    // copies as LedgerCopies gives them for `writer`. Takes no lock
    // and opens no transaction: the caller's transaction holds the whole entry.
    void writeLines(const ResultSet &rows, const QString &entityNo, const QDate &date, const QString &description,
                    LedgerCopies::Writer writer);

    // Sums the sides of buffer lines as `lines` returns them.
    static EntryTotals totalsOf(const ResultSet &rows);
    // This screen's row of the second buffer with that serial; nothing when there is none.
    std::optional<LoadedRow> loadedRow(int sn);
    // Every row of this screen's second buffer takes `date` and `description`.
    void setLoadedHeader(const QDate &date, const QString &description);
    // This screen's row `sn` of the second buffer takes the rest of `row`.
    void changeLoadedRow(const LoadedRow &row);
    // Empties the operator's new-entry buffer and returns the rows removed, in serial order,
    // with the columns sn, madeen, daeen, accno, aname, moredesc, docno.
    ResultSet takeNewLines();
    const QString &owner() const { return m_owner; }
    const QString &operatorName() const { return m_operator; }
    // The right registerModified asks: the journal's, unless a screen of its own modifies.
    void setModificationRight(const QString &right) { m_modificationRight = right; }
    // Whether `entityNo` is free for an entry of `date` under `method`: per month in that
    // month, under one sequence in the whole year.
    bool numberTaken(int entityNo, const QDate &date, int method);

private:
    // How the loaded entry was found, and what it held then.
    struct Identity
    {
        int number = 0;
        int method = 0;
        QString month;           // empty under one sequence
        QString year;
        QDate descriptionPeriod;
        QByteArray fingerprint;
    };

    // The sides of a buffer as this object last knew them: read once, then followed as lines
    // are added here, so that adding a line costs no scan of the buffer.
    struct SideTotals
    {
        bool known = false;
        Amount debit;
        Amount credit;
    };

    QString table(Buffer buffer) const;
    SideTotals &sides(Buffer buffer) { return m_sides[buffer == Buffer::New ? 0 : 1]; }
    void readSides(Buffer buffer);
    void checkSideTotal(Buffer buffer, bool debit, const Amount &amount);
    QString ownRows(Buffer buffer) const;
    void bindOwnRows(class Query &q, Buffer buffer) const;
    static QString ownLoadedRows() { return QStringLiteral("opname <=> :OP and owner <=> :OW"); }
    void writeLedgerLines(const ResultSet &rows, const QString &entityNo, const QDate &date,
                          const QString &description, LedgerCopies::Writer writer);
    QByteArray fingerprint(const Identity &entry);

    Connection &m_company;
    QString m_operator;
    QString m_owner;
    std::unique_ptr<NewEntryWriter> m_newEntry;
    int m_method = 0;
    std::optional<Identity> m_loaded;
    QString m_modificationRight;
    SideTotals m_sides[2];
    QSet<QString> m_leafAccounts;   // accounts found of the deepest level
    // Whether every line of the new-entry buffer came through addLine, of this release: true
    // once this object has seen the buffer emptied.
    bool m_newBufferChecked = false;
};
