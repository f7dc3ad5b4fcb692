#pragma once

#include "entries/core/bufferownership.h"
#include "entries/core/entrytotals.h"
#include "store/amount.h"
#include "store/resultset.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <optional>

class Connection;
class NewEntryWriter;
class Query;

// The entry buffers of one operator. New entries are composed in `tempentity`, the operator's
// own lines, which wait there for them across restarts. Registered entries are reloaded into
// `tempentity2`, where the rows belong to this object alone (one per screen), so no other screen
// of the same operator can replace them. Every statement on the buffers is built here, so their
// callers never splice a buffer's condition into their own SQL. What happens to the new-entry
// buffer is told to the writer that registers it, so it need not read the buffer again.
class OperatorBuffers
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

    using ShownLines = BufferOwnership::ShownLines;

    OperatorBuffers(Connection &company, const QString &operatorName, NewEntryWriter &notes);
    // Removes this screen's rows of the second buffer.
    ~OperatorBuffers();
    OperatorBuffers(const OperatorBuffers &) = delete;
    OperatorBuffers &operator=(const OperatorBuffers &) = delete;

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

    // Refuses (PostingAccounts) a line on a summary account left in the new-entry buffer from
    // before lines were checked as they were added, until this object has seen it emptied.
    void checkLeftAccounts();
    // The new-entry buffer was registered whole and is empty now.
    void registered();
    // The sides of `buffer` are read again when next needed.
    void forgetSides(Buffer buffer) { sides(buffer).known = false; }

    const QString &owner() const { return m_owner; }

private:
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
    void bindOwnRows(Query &q, Buffer buffer) const;
    static QString ownLoadedRows() { return QStringLiteral("opname <=> :OP and owner <=> :OW"); }

    Connection &m_company;
    QString m_operator;
    QString m_owner;
    NewEntryWriter &m_notes;
    SideTotals m_sides[2];
    QSet<QString> m_leafAccounts;   // accounts found of the deepest level
    // Whether every line of the new-entry buffer came through addLine, of this release: true
    // once this object has seen the buffer emptied.
    bool m_newBufferChecked = false;
};
