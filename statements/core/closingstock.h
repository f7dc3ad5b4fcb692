#pragma once

#include "statements/core/onesidedline.h"
#include "store/amount.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

// The value of the goods in stock at the end of the period, booked as one debit line on the
// chosen account (with its copies), confirmed by the operator before it is written.
class ClosingStock
{
public:
    struct Plan
    {
        QString accNo, accName;
        Amount value;
        QDate date;
        QString proposedNumber;
        std::vector<OneSidedLine::Earlier> earlier;   // closing stock of the account in that year

        QString question() const;
    };

    // The number a save dated `date` would get now (the screen's number label).
    static QString proposedNumber(Connection &company, const QDate &date);

    // Refuses an empty or unknown account ("يجب تحديد الحساب"), a value not above zero and a
    // date outside 2000 … 2099.
    static Plan prepare(Connection &company, const QString &accNo, const Amount &value, const QDate &date);
    // One protected transaction with the next number of the numbering method; returns it.
    // `operatorName` goes into the audit trail with the entry.
    static QString save(Connection &company, const Plan &plan, const QString &operatorName = {});
};
