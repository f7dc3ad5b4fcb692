#pragma once

#include "ledgers/core/ledgerrows.h"

#include <QDate>
#include <QStringList>

class Connection;

// For each two-digit account of the account list, with all its sub-accounts: the movement of
// the closing date's month up to that date, the year's totals up to it and the balance.
class TrialBalanceAtDate
{
public:
    struct Inputs
    {
        QDate date;   // the closing date
    };

    struct Result
    {
        Inputs inputs;
        QDate yearStart;
        QDate monthStart;
        LedgerRows rows;   // AccNo, AccName, MonMa, MonDa, TotMa, TotDa, BalMa, BalDa, ascending AccNo
        Amount monMa, monDa, totMa, totDa, balMa, balDa;   // over the listed rows
        QString leftOut;   // what it says of the lines it left out for their dates
    };

    explicit TrialBalanceAtDate(Connection &company) : m_company(company) {}
    Result show(const Inputs &inputs);
    static QStringList gridColumns();

private:
    Connection &m_company;
};
