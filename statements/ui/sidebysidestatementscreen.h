#pragma once

#include "statements/ui/finalstatementscreen.h"

class QLabel;
class QLineEdit;
class ResultGrid;
class ResultTableModel;

// The yearly statements set side by side (trading, operating cost): the debit side's lines in
// DBGrid2 on the right, the credit side's in DBGrid1 on the left, each amount in dinars and
// dirhams, the totals and the coloured result.
class SideBySideStatementScreen : public FinalStatementScreen
{
    Q_OBJECT

protected:
    SideBySideStatementScreen(AppContext &context, StatementKind kind, QWidget *parent);

    void display(const FinalStatement::Result &result) override;
    void preview(const FinalStatement::Result &result) override;

private:
    ResultGrid *sideGrid(const char *name, bool debit, ResultTableModel *&model);

    ResultTableModel *m_debitModel = nullptr;
    ResultTableModel *m_creditModel = nullptr;
    QLineEdit *m_totalDebit = nullptr;
    QLineEdit *m_totalCredit = nullptr;
    QLineEdit *m_result = nullptr;
    QLabel *m_resultLabel = nullptr;
};
