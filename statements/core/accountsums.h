#pragma once

#include "store/amount.h"

#include <QString>

#include <utility>
#include <vector>

class ResultSet;

// Ledger totals per stored account number, read once by a grouped statement, and rolled up
// for any account by number prefix: an account's figures cover every number that begins
// with its own, as the ledger totals always have.
class AccountSums
{
public:
    struct Sums
    {
        Amount debit, credit;             // movement (or the period's lines)
        Amount prevDebit, prevCredit;     // before the period, where a listing has one

        Sums &operator+=(const Sums &o);
    };

    // Rows with the column accno and the given amount columns (an empty name leaves that sum 0).
    static AccountSums fromResult(const ResultSet &rows, const char *debit, const char *credit,
                                  const char *prevDebit = nullptr, const char *prevCredit = nullptr);

    // Adds other's rows (sign -1 takes them away); a number present in both counts both.
    void merge(const AccountSums &other, int sign = 1);
    // The same sums moved into the previous columns.
    AccountSums asPrevious() const;

    // The sums of every stored number that begins with prefix (taken literally).
    Sums total(const QString &prefix) const;
    int size() const { return int(m_rows.size()); }

private:
    std::vector<std::pair<QString, Sums>> m_rows;   // sorted by number
};
