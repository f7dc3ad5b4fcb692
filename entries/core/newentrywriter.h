#pragma once

#include "store/amount.h"
#include "store/ledger/ledgerwriter.h"
#include "store/resultset.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Connection;
class Query;

// Registers the operator's new-entry buffer as one entry: the entry's values in one prepared
// statement, every write with the number check in one text, and the commit. The buffer's lines
// as this workstation composed them are known without asking; when they are not (another
// screen, lines left from before), the buffer is read first. Either way the rows the
// registration removes from the buffer must be, value for value, the rows it wrote, or it
// starts again from the buffer as it is then. An import registers lines it holds itself, in
// its own transaction, without the buffer.
class NewEntryWriter
{
public:
    // A line given whole: one side's amount.
    struct GivenLine
    {
        bool debit = true;
        Amount amount;
        QString accNo;
        QString moreDesc;
        QString docNo;
    };

    NewEntryWriter(Connection &company, const QString &operatorName);
    ~NewEntryWriter();
    NewEntryWriter(const NewEntryWriter &) = delete;
    NewEntryWriter &operator=(const NewEntryWriter &) = delete;

    // Returns the buffer's lines as registered. Refusals (InputError, or EntryRefusal for the
    // number) leave the buffer as it was. Alone it writes nothing on a refusal and retries a
    // conflict. Inside the caller's transaction it throws, and the caller rolls back: its
    // transaction holds the refused entry's rows, and a buffer changed meanwhile is a conflict.
    // Given `shown`, the lines written are exactly those (BufferOwnership::checkShown).
    ResultSet write(int number, const QDate &date, const QString &description,
                    const std::optional<std::vector<int>> &shown = std::nullopt);
    // Registers `lines` inside the caller's transaction, the buffer untouched; refusals as
    // write() inside a transaction. Returns the serial of the entry's first ledger row, by which
    // the caller can tell later whether its transaction was committed.
    qint64 writeLines(int number, const QDate &date, const QString &description, const std::vector<GivenLine> &lines);

    // What this workstation did to the buffer, so that the next registration need not read it.
    void noteAdded(int serial, bool debit, const Amount &amount, const QString &accNo, const QString &moreDesc,
                   const QString &docNo);
    void noteRemoved(int serial);
    void noteEmptied();

private:
    // A buffer line as registration writes it.
    struct PendingLine
    {
        qint64 serial = 0;
        Amount debit;
        Amount credit;
        QString accNo;
        QString moreDesc;
        QString docNo;
    };
    enum class Outcome { Written, StaleLines };

    // `given` null: the buffer's lines, and given `shown`, exactly those.
    Outcome attempt(int number, const QDate &date, const QString &description, bool nested,
                    const std::optional<std::vector<int>> &shown, const std::vector<PendingLine> *given,
                    ResultSet &written, qint64 &firstSerial);
    std::vector<PendingLine> readBuffer();
    bool committedAfterAll(const std::vector<PendingLine> &lines);
    void sendValues(const std::vector<LedgerWriter::Line> &rows, int number, const QDate &date,
                    const QString &description);
    static QStringList statements(const std::vector<LedgerWriter::Line> &rows, bool nested, bool fromBuffer);
    static std::vector<PendingLine> pendingLines(const ResultSet &rows);
    static bool sameLines(const std::vector<PendingLine> &a, const std::vector<PendingLine> &b);

    Connection &m_company;
    QString m_operator;
    std::optional<std::vector<PendingLine>> m_known;   // the buffer in serial order, when known
    std::unique_ptr<Query> m_read;
    std::vector<std::unique_ptr<Query>> m_values;   // by slice, kept prepared while the shape repeats
};
