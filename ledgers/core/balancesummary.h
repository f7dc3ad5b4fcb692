#pragma once

#include "ledgers/core/ledgerrows.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

// One line per account under the typed number with its debit, credit and balance over a
// date range; balanced accounts are left out of the lines but not out of the totals.
class BalanceSummary
{
public:
    struct Inputs
    {
        QString account;   // leading digits; any prefix, empty for all
        QDate from;
        QDate to;
    };

    struct Result
    {
        Inputs inputs;
        QString accountName;   // for the title; empty when the prefix is no account itself
        LedgerRows rows;       // AccNo, AName, Madeen, daeen, Balance, in account order
        Amount debit;          // every line of the range, balanced accounts included
        Amount credit;
        Amount balance() const { return debit - credit; }
        QString leftOut;       // what it says of the lines it left out for their dates
    };

    // The credit column as this listing has always named it, in its CSV header and its sheet.
    static inline const QString kDaeen = QStringLiteral("daeen");

    explicit BalanceSummary(Connection &company) : m_company(company) {}
    Result show(const Inputs &inputs);
    static QStringList gridColumns();

private:
    Connection &m_company;
};
