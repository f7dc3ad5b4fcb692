#pragma once

#include "ledgers/core/balanceside.h"
#include "ledgers/core/ledgerrows.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

// The general ledger of an account and its sub-accounts, month by month over a date range.
class AccountMovement
{
public:
    struct Inputs
    {
        QString account;   // leading digits; empty for every account
        QDate from;
        QDate to;
    };

    struct Result
    {
        Inputs inputs;            // what the rows were computed from, for the report's labels
        QString accountName;      // empty for a prefix that is no account of its own
        LedgerRows rows;          // Mon, AccNo, AccName, MonMa, MonDa, TotMa, TotDa, BalMa, BalDa
        Amount totMa;
        Amount totDa;
        Amount balMa;             // sum of the month debit balances
        Amount balDa;
        SidedBalance general;     // the summed month balances set against each other
        QString leftOut;          // what it says of the lines it left out for their dates
    };

    explicit AccountMovement(Connection &company) : m_company(company) {}

    // Throws InputError for an account that is not digits or a range that is not one.
    Result show(const Inputs &inputs);

    static QString monthName(const QString &mon);
    // The grid's fields, in the order the grid lists them from the right.
    static QStringList gridColumns();

private:
    Connection &m_company;
};
