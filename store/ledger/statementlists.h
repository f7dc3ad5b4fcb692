#pragma once

#include "store/amount.h"
#include "store/ledger/ledgerline.h"

#include <QString>

class Connection;

// One computed line of a final statement. table is one of motajara, takaleef, arbahkhasaer,
// erad_masrof, mezania in any letter case; any other name is refused (InputError).
// flag is "M" for the debit side, "D" for the credit side.
void Insert_Statement_Line(Connection &conn, const QString &table, const QString &accNo,
                           const QString &accName, const Amount &debit, const Amount &credit,
                           const QString &flag);
// One account of the computed trial balance.
void Insert_Sheet_Line(Connection &conn, const SheetLine &line);

// Whether the account is on the debit (madeen) / credit (daeen) side of the statement code.
bool Is_In_Madeen_List(Connection &conn, const QString &accNo, const QString &code);
bool Is_In_Daeen_List(Connection &conn, const QString &accNo, const QString &code);
// Takes the account off that side of that one statement; other statements keep it.
void Delete_Madeen_Account(Connection &conn, const QString &accNo, const QString &code);
void Delete_Daeen_Account(Connection &conn, const QString &accNo, const QString &code);
