#pragma once

#include "entries/core/entryregistration.h"
#include "entries/core/entrytotals.h"
#include "store/resultset.h"

#include <QDate>
#include <QString>

class Connection;

// An entry registered under a number the operator chooses inside the existing sequence: the
// entries from that number on move up by one to make room. It is composed in the operator's
// new-entry buffer (`tempentity`, shared with the journal screen). The move and the writes are
// one transaction under the company's entry lock, and the move takes the entries' lines,
// copies and descriptions together, within the entry's year (and month under per-month
// numbering). Refusals throw InputError (EntryRefusal when a field is to blame).
class AdjustingEntry
{
public:
    // The width of the line statement in the buffer and the ledger.
    static constexpr int kStatementLength = 25;

    AdjustingEntry(Connection &company, const QString &operatorName);

    int readMethod();
    int method() const { return m_buffer.method(); }

    // The amount as the field shows it once left: "25" -> "25.000", nothing -> "0.000".
    static QString normalisedAmount(const QString &typed);
    // The words for that amount, for the line statement.
    static QString amountInWords(const QString &amountText);

    // Checks the number, an amount above zero and the account, in that order.
    void addLine(bool debit, const QString &amountText, EntryRegistration::Line line);
    void deleteLine(int sn);
    // Columns sn, madeen, daeen, accno, aname, moredesc, docno, entityno, xdate, description.
    ResultSet lines();
    EntryTotals totals();
    // Given `shown`, only those lines (EntryRegistration::discard).
    void discard(const EntryRegistration::ShownLines &shown = std::nullopt);

    // Moves the entries from `entityNo` on up by one and registers the buffer as `entityNo`.
    // The lines removed from the buffer are those written, value for value, or the whole
    // step runs again from the buffer as it is then; given `shown`, only those lines are
    // registered (BufferOwnership::checkShown).
    void save(const QString &entityNo, const QDate &date, const QString &description,
              const EntryRegistration::ShownLines &shown = std::nullopt);

    // The balance copy made again from the whole ledger, account numbers cut to two or three
    // characters; returns the rows written.
    int rebuildBalanceSheet();

private:
    void shiftNumbers(int first, const QDate &date, int method);
    // Removes the operator's buffer; false when the rows removed are not `written`.
    bool removeWritten(const ResultSet &written);

    Connection &m_company;
    EntryRegistration m_buffer;
};
