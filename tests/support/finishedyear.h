#pragma once

#include "store/amount.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

// A small company that finished 2025: a five-level chart, the trading, profit and loss and
// balance-sheet lists, four entries and a closing stock of 1500 on its stock account, so that
// the year's profit is 2800.250 (sales 6000.500, purchases 4000, expenses 700.250, stock 1500).
namespace FinishedYear {

inline constexpr int kYear = 2025;
inline const QDate kClosing{2025, 12, 31};
inline const char *const kResultAccount = "310101002";   // retained profits, on the balance sheet
inline const char *const kLooseAccount = "910101001";    // outside every statement list

struct Posting
{
    const char *accNo;
    bool debit;
    const char *amount;
};

void load(Connection &company);
// Registers one entry of the given lines, dated `date`, as the journal's import path does.
void registerEntry(Connection &company, const QDate &date, const std::vector<Posting> &lines);

} // namespace FinishedYear
