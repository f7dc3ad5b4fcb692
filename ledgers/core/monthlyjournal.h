#pragma once

#include "ledgers/core/ledgerrows.h"
#include "store/bookcalendar.h"

#include <QString>
#include <QStringList>

class Connection;

// The journal book of one month of one year: every line in entry order, with the month's totals.
class MonthlyJournal
{
public:
    struct Inputs
    {
        int month = 0;        // 1 to 12
        int year = 0;         // a year of the books
        QString sortColumn;   // empty: by entry and line
    };

    struct Result
    {
        Inputs inputs;
        // sn, mon, yr, EntityNo, XDate, AccNo, Madeen, Daeen, Description, AName, docno, moredesc
        LedgerRows rows;
        Amount debit;    // every line of the month, accounts missing from the chart included
        Amount credit;
        Amount balance() const { return credit - debit; }
        QString monthName() const { return BookCalendar::monthName(inputs.month); }
    };

    explicit MonthlyJournal(Connection &company) : m_company(company) {}
    Result show(const Inputs &inputs);

    static QStringList sortColumns();
    static QStringList gridColumns();

private:
    Connection &m_company;
};
