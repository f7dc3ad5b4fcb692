#pragma once

#include "entries/core/entryregistration.h"
#include "entries/core/entrytotals.h"
#include "store/resultset.h"

#include <QDate>
#include <QString>

class Connection;
class Query;

// Finds ledger lines by entry number, date, account or amount and keeps them in the
// operator's own second buffer (`tempentity2`), so a search never empties what another
// operator is composing. Changes nothing in the ledger. Input that cannot be read throws
// InputError before the buffer is touched.
class EntrySearch
{
public:
    struct Entry
    {
        int lines = 0;          // result rows
        QString description;    // of the last line found
        EntryTotals totals;
    };

    EntrySearch(Connection &company, const QString &operatorName);

    // The first day of the working month stored for the company (today's while none is stored).
    QDate storedPeriod();

    // The entry's lines in that month and year, whatever the numbering method.
    Entry byNumber(const QString &entityNo, int month, int year);
    // Each returns the number of result rows.
    int byDate(const QDate &date);
    // The account itself; its sub-accounts are not searched.
    int byAccount(const QString &accNo);
    // Lines with the amount on either side; "12.5" finds 12.500.
    int byAmount(const QString &amountText);

    // Columns sn, madeen, daeen, accno, aname, moredesc, docno, entityno, xdate, description.
    ResultSet lines();
    EntryTotals totals();
    // Removes a row from the result only; the ledger keeps the line.
    void deleteLine(int sn);

private:
    enum class Period { Searched, OfLine };
    // Empties the buffer and copies the found lines in: a line with zero on a side gives a row
    // on the other side, one with zero on both sides two rows. Returns the rows written.
    int fill(Query &found, const QDate &date, Period period, QString *lastDescription = nullptr);

    Connection &m_company;
    QString m_operator;
    EntryRegistration m_buffer;
};
