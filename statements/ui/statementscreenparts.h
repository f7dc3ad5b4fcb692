#pragma once

#include "store/amount.h"
#include "store/ledger/ledgerline.h"
#include "store/resultset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;

// What the statement screens make alike: trial-balance rows as a grid result, the total boxes
// with their captions and balance colours, the chart button and the spreadsheet export.
class StatementScreenParts
{
public:
    // One column per name, in the order account number, name, previous debit and credit,
    // movement debit and credit, closing debit and credit.
    static ResultSet sheetResult(const std::vector<SheetLine> &rows, const QStringList &names);

    // Boxes side by side, each under its caption, a gap after every pair.
    static QGridLayout *totalBoxes(QWidget *parent, const QList<QPair<QLineEdit *, QString>> &boxes);
    // The two totals written with that pattern and coloured by whether their texts agree.
    static void showTotalPair(QLineEdit *debit, QLineEdit *credit, const Amount &debitTotal, const Amount &creditTotal,
                              const QString &pattern);

    // The "…" button beside an account number.
    static QToolButton *chartButton(QWidget *parent, const char *name);

    // Asks where to save the rows' spreadsheet, writes it and opens it; nothing for no rows.
    static void exportSheet(QWidget *screen, const QString &title, const std::vector<SheetLine> &rows);
};
