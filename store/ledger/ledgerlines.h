#pragma once

#include "store/ledger/ledgerline.h"

#include <QString>

class Connection;

// Remove the entry's lines from `details`, `analysis` and `balancesheet`; `entitydesc` keeps
// its description. The month may come as "3" or "03".
void Delete_Entity_In_Year(Connection &conn, const QString &entityNo, const QString &year);
void Delete_Entity_In_Month(Connection &conn, const QString &entityNo, const QString &month,
                            const QString &year);

// Make room for an entry numbered first by moving it and every later one of its month up by
// one (`details` only).
void Shift_Entity_Numbers_In_Month(Connection &conn, int first, const QString &month, const QString &year);

// Empties `balancesheet`.
void Reset_BalanceSheet(Connection &conn);
// Sets the month and year of every `balancesheet` row from its date; rows without a date keep theirs.
void Refresh_BalanceSheet_Period(Connection &conn);
