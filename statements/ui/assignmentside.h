#pragma once

#include "statements/core/statementassignment.h"

#include <QString>

class AccountNumberEdit;
class LookupField;
class QGridLayout;
class QPushButton;
class QToolButton;
class QWidget;
class ResultGrid;
class ResultTableModel;
class Connection;

// One side of the assignment screen: the number and name of the account to add, the chart
// button, the add button and the side's list.
struct AssignmentSide
{
    StatementAssignment::Side side = StatementAssignment::Side::Debit;
    AccountNumberEdit *number = nullptr;
    LookupField *name = nullptr;
    QToolButton *chartButton = nullptr;
    QPushButton *addButton = nullptr;
    ResultGrid *grid = nullptr;
    ResultTableModel *model = nullptr;

    struct Names
    {
        const char *number, *name, *chartButton, *addButton, *grid;
        QString addCaption;
        QString numberField;   // the list's field of the account number
        QString heading;
    };

    // The side's widgets in `parent`, laid out in rows 0 to 3 of `column` of `layout`.
    void build(QWidget *parent, QGridLayout *layout, int column, Connection &company, const Names &names);
    void show(const std::vector<StatementAssignment::Item> &items);
    // The account number of a list row; empty for no row.
    QString accountAt(int row) const;
    void clearFields();
};
