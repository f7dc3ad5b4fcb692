#pragma once

#include "store/amount.h"
#include "store/ledger/ledgerline.h"

#include <QString>

class Connection;

// Whether the account is on the debit (madeen) / credit (daeen) side of the statement code.
bool Is_In_Madeen_List(Connection &conn, const QString &accNo, const QString &code);
bool Is_In_Daeen_List(Connection &conn, const QString &accNo, const QString &code);
// Takes the account off that side of that one statement; other statements keep it.
void Delete_Madeen_Account(Connection &conn, const QString &accNo, const QString &code);
void Delete_Daeen_Account(Connection &conn, const QString &accNo, const QString &code);
