#pragma once

#include "ledgers/core/ledgerrows.h"

#include <QStringList>

class Connection;

// Every line of one year in entry order, with the year's totals.
class YearJournal
{
public:
    struct Inputs
    {
        int year = 0;   // a year of the books
    };

    struct Result
    {
        Inputs inputs;
        bool perMonth = true;   // entries numbered per month: listed by month, then number
        LedgerRows rows;        // sn, mon, EntityNo, XDate, AccNo, Madeen, Daeen, Description, AName
        Amount debit;           // every line of the year, accounts missing from the chart included
        Amount credit;
        Amount balance() const { return credit - debit; }
    };

    explicit YearJournal(Connection &company) : m_company(company) {}
    Result show(const Inputs &inputs);
    static QStringList gridColumns();

private:
    Connection &m_company;
};
