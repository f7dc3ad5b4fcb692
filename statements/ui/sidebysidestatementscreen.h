#pragma once

#include "statements/core/finalstatement.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// The yearly statements set side by side (trading, operating cost): the debit side's lines in
// DBGrid2 on the right, the credit side's in DBGrid1 on the left, each amount in dinars and
// dirhams, the totals and the coloured result. The screen keeps the rows of its last Show for
// its grids, its print and its spreadsheet, whatever another screen computes meanwhile.
class SideBySideStatementScreen : public QWidget
{
    Q_OBJECT

public:
    // B1: the statement of the chosen year; false when refused.
    bool showStatement();
    // B3: the preview of the last Show.
    void printStatement();
    // The spreadsheet of the last Show; false when there is none or it cannot be written.
    bool exportTo(const QString &path);

    const FinalStatement::Result *lastResult() const { return m_last ? &*m_last : nullptr; }
    FinalStatement::Inputs currentInputs() const;

protected:
    SideBySideStatementScreen(AppContext &context, StatementKind kind, QWidget *parent);

    // Where a screen adds what it has beyond the statement.
    QVBoxLayout *mainLayout() const { return m_main; }
    virtual void statementShown(const FinalStatement::Result &) {}

    AppContext &m_context;

private:
    ResultGrid *sideGrid(const char *name, bool debit, ResultTableModel *&model);

    StatementKind m_kind;
    std::optional<FinalStatement::Result> m_last;
    QSpinBox *m_year = nullptr;
    ResultTableModel *m_debitModel = nullptr;
    ResultTableModel *m_creditModel = nullptr;
    QLineEdit *m_totalDebit = nullptr;
    QLineEdit *m_totalCredit = nullptr;
    QLineEdit *m_result = nullptr;
    QLabel *m_resultLabel = nullptr;
    QLabel *m_shownFor = nullptr;
    QVBoxLayout *m_main = nullptr;
};
