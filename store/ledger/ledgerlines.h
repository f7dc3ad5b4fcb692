#pragma once

#include "store/ledger/ledgerline.h"

#include <QString>

#include <vector>

class Connection;

// Each writes one row: the amount on its own side, 0 on the other. Entry number, month and
// year are checked first (InputError, nothing written). None opens a transaction, so a caller
// may run a whole entry inside its own.
void Insert_Details_Debit(Connection &conn, const DetailsLine &line);
void Insert_Details_Credit(Connection &conn, const DetailsLine &line);
void Insert_Analysis_Debit(Connection &conn, const CopyLine &line);
void Insert_BalanceSheet_Debit(Connection &conn, const CopyLine &line);

// The same rows as the single-line forms above, many in one statement per table (a very long
// entry takes a few): what a whole entry sends instead of a statement per line. Rows keep the
// order given, so their serials do too; every row is checked before anything is written.
enum class LedgerSide { Debit, Credit };
struct SidedDetailsLine
{
    DetailsLine line;
    LedgerSide side;
};
struct SidedCopyLine
{
    CopyLine line;
    LedgerSide side;
};
void Insert_Details_Lines(Connection &conn, const std::vector<SidedDetailsLine> &lines);
void Insert_Analysis_Lines(Connection &conn, const std::vector<SidedCopyLine> &lines);
void Insert_BalanceSheet_Lines(Connection &conn, const std::vector<SidedCopyLine> &lines);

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
