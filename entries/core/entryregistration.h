#pragma once

#include "entries/core/entrytotals.h"
#include "entries/core/newentrywriter.h"
#include "entries/core/operatorbuffers.h"
#include "store/ledger/ledgercopies.h"
#include "store/resultset.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Connection;

// The numbering, loading and registration of one operator's entries; the lines wait in his
// buffers (OperatorBuffers), which this class reaches for its screens. Every registration is one
// transaction under the company's entry lock, so a failure leaves nothing half-written and two
// workstations never register the same number twice; a reloaded entry is saved only while the
// ledger still holds it as it was loaded. Refusals throw InputError with the text the screen
// shows.
class EntryRegistration
{
public:
    using Buffer = OperatorBuffers::Buffer;
    using Line = OperatorBuffers::Line;
    using LoadedRow = OperatorBuffers::LoadedRow;
    using ShownLines = OperatorBuffers::ShownLines;

    struct LoadedEntry
    {
        QString entityNo;
        QDate date;            // the date of its last line
        // The date its lines hold where it is none a calendar has ("2019-02-30", or "بلا تاريخ"):
        // `date` then stands for it until the entry is saved under a date of the operator's choosing.
        QString storedDate;
        QString description;   // from entitydesc
        EntryTotals totals;
        // The lock date when a line lies on or before it: the entry is there to be seen only.
        QDate lockedThrough;
    };

    // What a screen says of an entry loaded with a stored date no calendar has.
    static QString storedDateNotice(const QString &storedDate);

    EntryRegistration(Connection &company, const QString &operatorName);
    EntryRegistration(const EntryRegistration &) = delete;
    EntryRegistration &operator=(const EntryRegistration &) = delete;

    static const QString kEntryChanged;
    static const QString kNoEntry;
    static inline const QString &kLinesAddedElsewhere = BufferOwnership::kLinesAddedElsewhere;
    static inline const QString &kLinesRemovedElsewhere = BufferOwnership::kLinesRemovedElsewhere;

    // The stored numbering method; re-read whenever new mode starts.
    int readMethod();
    int method() const { return m_method; }
    QString nextNumber(const QDate &date);

    // The operator's buffers (OperatorBuffers tells what each does).
    int addLine(Buffer buffer, bool debit, const Line &line) { return m_buffers.addLine(buffer, debit, line); }
    static void appendLine(ResultSet &rows, int serial, bool debit, const Line &line)
    {
        OperatorBuffers::appendLine(rows, serial, debit, line);
    }
    void deleteLine(Buffer buffer, int serial) { m_buffers.deleteLine(buffer, serial); }
    EntryTotals totals(Buffer buffer) { return m_buffers.totals(buffer); }
    ResultSet lines(Buffer buffer) { return m_buffers.lines(buffer); }
    void discard(Buffer buffer, const ShownLines &shown = std::nullopt) { m_buffers.discard(buffer, shown); }
    static EntryTotals totalsOf(const ResultSet &rows) { return OperatorBuffers::totalsOf(rows); }
    std::optional<LoadedRow> loadedRow(int sn) { return m_buffers.loadedRow(sn); }
    void setLoadedHeader(const QDate &date, const QString &description) { m_buffers.setLoadedHeader(date, description); }
    void changeLoadedRow(const LoadedRow &row) { m_buffers.changeLoadedRow(row); }
    ResultSet takeNewLines() { return m_buffers.takeNewLines(); }
    const QString &owner() const { return m_buffers.owner(); }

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
    // `number` dated `date`, each line keeping its own statement and document number; the
    // copies as LedgerCopies gives them for `writer`. Takes no lock
    // and opens no transaction: the caller's transaction holds the whole entry.
    void writeLines(const ResultSet &rows, int number, const QDate &date, const QString &description,
                    LedgerCopies::Writer writer);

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

    QByteArray fingerprint(const Identity &entry);

    Connection &m_company;
    QString m_operator;
    std::unique_ptr<NewEntryWriter> m_newEntry;
    OperatorBuffers m_buffers;   // tells m_newEntry what it does to the new-entry buffer
    int m_method = 0;
    std::optional<Identity> m_loaded;
    QString m_modificationRight;
};
