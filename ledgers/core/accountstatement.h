#pragma once

#include "ledgers/core/ledgerrows.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

// The lines of exactly one account (its sub-accounts left aside), over a date range or over
// the whole ledger.
class AccountStatement
{
public:
    struct Inputs
    {
        QString account;
        bool byDate = true;   // "حسب التاريخ"; false is "بدون تحديد"
        QDate from;           // printed in the period line even when the dates are ignored
        QDate to;
    };

    struct Result
    {
        Inputs inputs;
        QString accountName;
        bool accountFound = false;   // false: no rows and zero totals
        LedgerRows rows;   // sn, mon, yr, EntityNo, XDate, AccNo, Madeen, Daeen, Description, AName
        Amount debit;
        Amount credit;
        Amount balance() const { return credit - debit; }   // this statement shows credit minus debit
        QString leftOut;   // by date: what it says of the lines it left out for their dates
    };

    explicit AccountStatement(Connection &company) : m_company(company) {}
    Result show(const Inputs &inputs);
    static QStringList gridColumns();

private:
    Connection &m_company;
};
