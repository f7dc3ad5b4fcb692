#pragma once

#include "store/amount.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

// The ledger lines of one account, closing-stock values apart from the lines of ordinary
// entries, and the removal of exactly the listed closing-stock values.
class ClosingStockRemoval
{
public:
    struct Line
    {
        int serial = 0;   // details.sn
        QDate date;
        QString entityNo, mon, yr;
        Amount debit, credit;
        QString description;
        QString accName;
    };

    struct Listing
    {
        QString accNo;
        QString accName;
        std::vector<Line> stockLines;   // what a removal deletes
        std::vector<Line> otherLines;   // lines of ordinary entries: shown, never deleted

        QString question() const;
    };

    // Lines of exactly that account number, in date order; an account the chart lacks lists nothing.
    static Listing list(Connection &company, const QString &accNo);
    // Deletes the listed closing-stock lines and one copy of each in `balancesheet` and
    // `analysis`, in one protected transaction. Refuses when the account's closing-stock lines
    // changed since the listing ("تغيرت سطور الحساب منذ العرض، يجب العرض من جديد") or there is
    // none. Returns the number of lines deleted.
    static int remove(Connection &company, const Listing &listing);

    // The statement that tells a closing-stock line from the others, shared with the save's
    // look-up of earlier values: marked lines, and unmarked lines of older releases that carry
    // no description and belong to an entry without any credit line.
    static QString stockCondition(const QString &alias);
};
