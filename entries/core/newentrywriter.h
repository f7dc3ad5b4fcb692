#pragma once

#include "store/amount.h"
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
// starts again from the buffer as it is then.
class NewEntryWriter
{
public:
    NewEntryWriter(Connection &company, const QString &operatorName);
    ~NewEntryWriter();
    NewEntryWriter(const NewEntryWriter &) = delete;
    NewEntryWriter &operator=(const NewEntryWriter &) = delete;

    // Returns the buffer's lines as registered. Refusals (InputError, or EntryRefusal for the
    // number) leave nothing written and the buffer as it was. Inside the caller's transaction it
    // undoes only its own writes on a refusal; alone it retries a conflict. Given `shown`, the
    // lines written are exactly those (EntryRegistration::checkShown).
    ResultSet write(int number, const QDate &date, const QString &description,
                    const std::optional<std::vector<int>> &shown = std::nullopt);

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
    // One row of the ledger: a buffer line's side that has an amount.
    struct LedgerRow
    {
        int line = 0;
        bool debit = true;
        bool analysed = false;
    };
    enum class Outcome { Written, StaleLines };

    Outcome attempt(int number, const QDate &date, const QString &description, bool nested,
                    const std::optional<std::vector<int>> &shown, ResultSet &written);
    std::vector<PendingLine> readBuffer();
    bool committedAfterAll(const std::vector<PendingLine> &lines);
    void sendValues(const std::vector<PendingLine> &lines, const std::vector<LedgerRow> &rows, int number,
                    const QDate &date, const QString &description);
    static QStringList statements(const std::vector<LedgerRow> &rows, bool nested);
    static std::vector<PendingLine> pendingLines(const ResultSet &rows);
    static bool sameLines(const std::vector<PendingLine> &a, const std::vector<PendingLine> &b);

    Connection &m_company;
    QString m_operator;
    std::optional<std::vector<PendingLine>> m_known;   // the buffer in serial order, when known
    std::unique_ptr<Query> m_read;
    std::vector<std::unique_ptr<Query>> m_values;   // by slice, kept prepared while the shape repeats
};
