#pragma once

#include "ledgers/core/ledgerrows.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Connection;
class Query;

// A listing read a page at a time in a total order, so a grid shows its first screenful
// without reading every line. With a running balance, each row carries debit minus credit
// accumulated from the first row of the listing, whichever page it arrives on.
class LedgerPager
{
public:
    struct Statement
    {
        QString select;       // "SELECT ... " with the listed columns
        QString from;         // "From ... Where ..." with the filters
        QString orderBy;      // a total order, without "Order By"
        // The unique key of a line ("a.sn") and how the page's rows are joined back to it
        // ("From Details a, AccList b Where a.AccNo= b.ANO and a.sn = p.k"): the page is chosen
        // from the index alone and only its own rows are read whole.
        QString key;
        QString joinBack;
        QString balanceTerm;  // debit minus credit of one line; empty for no running balance
        std::function<void(Query &)> bind;
        std::vector<LedgerColumn> columns;   // as read; "Balance" is added when there is one
    };

    LedgerPager(Connection &company, Statement statement);

    int rowCount();                           // counted once, on first use
    // Rows from offset on, at most count of them.
    LedgerRows page(int offset, int count);
    LedgerRows all();
    const std::vector<LedgerColumn> &columns() const { return m_columns; }

private:
    Amount balanceBefore(int offset);

    Connection &m_company;
    Statement m_statement;
    std::vector<LedgerColumn> m_columns;
    std::optional<int> m_rowCount;
    // Where the last page ended and the balance there, so reading on costs no extra sum.
    int m_nextOffset = 0;
    Amount m_nextBalance;
};
