#pragma once

#include "ledgers/core/ledgerpager.h"
#include "ledgers/core/ledgerrows.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class Connection;

// The analytical ledger of an account and its sub-accounts: every line, as a plain listing
// or with the balance after each line, over a date range or the whole ledger. Only lines whose
// account is in the chart take part.
class AnalyticalLedger
{
public:
    enum class Listing { Lines, RunningBalance };

    struct Inputs
    {
        QString account;
        bool byDate = true;   // "حسب التاريخ"
        QDate from;           // printed in the period line even when byDate is off
        QDate to;
        QString sortColumn;   // empty: by date, entry and line
    };

    struct Totals
    {
        Amount debit;
        Amount credit;
        Amount balance() const { return debit - credit; }
    };

    // A shown listing: its inputs, totals and rows, the rows read a page at a time.
    struct Result
    {
        Inputs inputs;
        Listing listing = Listing::Lines;
        QString accountName;
        bool accountFound = false;   // false: no rows, zero totals, as the screen shows it
        Totals totals;
        std::shared_ptr<LedgerPager> pager;   // null when the account is not in the chart
        QString leftOut;                      // by date: what it says of the lines it left out for their dates

        int rowCount() const { return pager ? pager->rowCount() : 0; }
        LedgerRows page(int offset, int count) const;
        LedgerRows allRows() const;
    };

    explicit AnalyticalLedger(Connection &company) : m_company(company) {}

    // Throws InputError for an account that is not digits, bad dates or an unknown sort column.
    Result show(Listing listing, const Inputs &inputs);

    // The fields each listing may be sorted by; the running balance itself is not one of them.
    static QStringList sortColumns(Listing listing);
    static QStringList gridColumns(Listing listing);
    static std::vector<LedgerColumn> columns(Listing listing);        // as read
    static std::vector<LedgerColumn> listedColumns(Listing listing);  // with Balance when it has one

private:
    Connection &m_company;
};
