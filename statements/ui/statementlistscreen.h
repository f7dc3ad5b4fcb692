#pragma once

#include "statements/ui/finalstatementscreen.h"

class QLabel;
class QLineEdit;
class ResultTableModel;
class ScreenHost;
class StatementTransferPanel;

// The monthly statements listed in one grid (revenues and expenses, profit and loss): the
// month's lines with debit and credit columns, the totals, the coloured net result and its
// transfer to the balance sheet.
class StatementListScreen : public FinalStatementScreen
{
    Q_OBJECT

public:
    StatementTransferPanel *transferPanel() const { return m_transfer; }

protected:
    struct Shape
    {
        StatementKind kind;
        const char *yearName;   // the year field's name
        bool withAccNo;         // the grid shows the account number
        bool withDate;          // the transfer shows its date
    };
    StatementListScreen(AppContext &context, ScreenHost &host, const Shape &shape, QWidget *parent);

    void display(const FinalStatement::Result &result) override;
    void preview(const FinalStatement::Result &result) override;

private:
    ResultTableModel *m_model = nullptr;
    QLineEdit *m_totalDebit = nullptr;
    QLineEdit *m_totalCredit = nullptr;
    QLineEdit *m_result = nullptr;
    QLabel *m_resultLabel = nullptr;
    StatementTransferPanel *m_transfer = nullptr;
};
