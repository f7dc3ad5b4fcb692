#pragma once

#include "statements/core/finalstatement.h"
#include "store/resultset.h"

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

// What the final-statement screens show and hand on the same way: a side's lines as grid rows,
// the totals and the coloured result, the period their rows came from, and the spreadsheet.
class FinalStatementParts
{
public:
    // AccNo, AccName, dinars and dirhams (MDin, MDrh on the debit side, DDin, DDrh on the
    // credit side), Madeen, Daeen for one side's lines; the other side's amount is NULL, so it
    // shows blank.
    static ResultSet sideRows(const std::vector<FinalStatement::Line> &lines, bool debit);
    // Debit lines then credit lines in the columns above.
    static ResultSet listRows(const FinalStatement::Result &result);

    // Totals and result as the statement writes them; the result on green with blue text for
    // a profit (zero included), on red with yellow text for a loss, under its label.
    static void showTotals(const FinalStatement::Result &result, QLineEdit *debit, QLineEdit *credit,
                           QLineEdit *resultField, QLabel *resultLabel);

    // The bold caption over one side's grid.
    static QLabel *sideCaption(QWidget *screen, const QString &text);

    // "سنة 2024" or "شهر مايو 2024".
    static QString periodText(const FinalStatement::Inputs &inputs);

    // The statement's two sides with their totals and result; InputError when it cannot be written.
    static void writeSpreadsheet(const QString &path, const QString &companyName, const FinalStatement::Result &result);
    // The refusal a print or export meets before any Show.
    static void refuseBeforeShow(QWidget *screen);
};
