#pragma once

#include "store/resultset.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <vector>

class Connection;
class Query;

// Registers the operator's new-entry buffer as one entry, in four exchanges with the server:
// the buffer read, the entry's values, every write with the number check in one text, and
// the commit. The statements that are sent again and again stay prepared on the connection.
class NewEntryWriter
{
public:
    NewEntryWriter(Connection &company, const QString &operatorName);
    ~NewEntryWriter();
    NewEntryWriter(const NewEntryWriter &) = delete;
    NewEntryWriter &operator=(const NewEntryWriter &) = delete;

    // Returns the buffer's lines as registered. Refusals (InputError, or EntryRefusal for the
    // number) leave nothing written and the buffer as it was. Inside the caller's transaction it
    // runs once and undoes only its own writes on a refusal; alone it retries a conflict.
    ResultSet write(int number, const QDate &date, const QString &description);

private:
    // One row of the ledger: a buffer line's side that has an amount.
    struct LedgerRow
    {
        int line = 0;
        bool debit = true;
        bool analysed = false;
    };

    ResultSet attempt(int number, const QDate &date, const QString &description, bool nested);
    ResultSet readBuffer();
    void sendValues(const ResultSet &lines, const std::vector<LedgerRow> &rows, int number, const QDate &date,
                    const QString &description);
    static QStringList statements(const std::vector<LedgerRow> &rows, bool nested);

    Connection &m_company;
    QString m_operator;
    std::unique_ptr<Query> m_read;
    std::vector<std::unique_ptr<Query>> m_values;   // by slice, kept prepared while the shape repeats
};
