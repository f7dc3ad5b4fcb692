#pragma once

#include "store/ledger/ledgerline.h"
#include "store/resultset.h"

#include <QStringList>

#include <vector>

class QLineEdit;

// Computed trial-balance rows as a grid result: one column per name, in the order account
// number, name, previous debit and credit, movement debit and credit, closing debit and credit.
ResultSet Sheet_Result(const std::vector<SheetLine> &rows, const QStringList &names);

// The two totals written with that pattern and coloured by whether their texts agree.
void Show_Total_Pair(QLineEdit *debit, QLineEdit *credit, const Amount &debitTotal, const Amount &creditTotal,
                     const QString &pattern);
