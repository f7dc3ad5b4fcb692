#pragma once

#include "store/amount.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

// Statement transfers and closing-stock values are single ledger lines with no opposite line,
// on purpose. They carry a mark in `details.applyx` (a column nothing else writes, 0 on every
// ordinary line), so that checks of the books can list them apart instead of as faults.
class OneSidedLine
{
public:
    enum class Kind { Transfer = 1, ClosingStock = 2 };

    // Marks the `details` line this connection inserted last.
    static void markLast(Connection &company, Kind kind);

    // A line already registered, named in the question before a repeat.
    struct Earlier
    {
        QString entityNo;
        QDate date;
        Amount debit, credit;
    };
    // The rows of an opened query with the columns entityno, xdate, madeen and daeen.
    static std::vector<Earlier> read(class Query &q);
    // "\nسبق تسجيل …" with each earlier line, or empty text when there is none.
    static QString earlierText(const std::vector<Earlier> &earlier);
};
