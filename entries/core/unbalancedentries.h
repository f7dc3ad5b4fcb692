#pragma once

#include "store/resultset.h"

#include <QDate>

class Connection;

// Entries that break the double-entry rule: those whose two sides differ, or those of a
// single line. An entry is its number in a month of a year, as everywhere else. The
// statements name one date per entry (its smallest) and order by month, number and year, so
// they run under a server that insists on full grouping as well. Statement transfers and
// closing-stock values are one-sided on purpose and carry a mark in `details.applyx`; they are
// left out of both checks and listed apart.
class UnbalancedEntries
{
public:
    enum class Check { Unbalanced, SingleLine };

    explicit UnbalancedEntries(Connection &company);

    // Columns entityno, mon, xdate, Daeen, Madeen, diff; Daeen is the credit sum, or the
    // number of lines in the single-line check. Dates from `from` to `to` inclusive when `byDate`.
    ResultSet list(Check check, bool byDate, const QDate &from, const QDate &to);
    // The marked one-sided lines over the same range: entityno, mon, xdate, accno, Madeen,
    // Daeen, description, in month and number order.
    ResultSet oneSidedLines(bool byDate, const QDate &from, const QDate &to);

private:
    Connection &m_company;
};
