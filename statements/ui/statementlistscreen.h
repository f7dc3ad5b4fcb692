#pragma once

#include "statements/core/finalstatement.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class ResultGrid;
class ResultTableModel;
class ScreenHost;
class StatementTransferPanel;
struct AppContext;

// The monthly statements listed in one grid (revenues and expenses, profit and loss): the
// month's lines with debit and credit columns, the totals, the coloured net result and its
// transfer to the balance sheet. The rows of the last Show stay the screen's own for its grid,
// print and transfer.
class StatementListScreen : public QWidget
{
    Q_OBJECT

public:
    // B1: the chosen month's statement; false when refused.
    bool showStatement();
    // B3: the preview of the last Show.
    void printStatement();
    // The spreadsheet of the last Show; false when there is none or it cannot be written.
    bool exportTo(const QString &path);

    const FinalStatement::Result *lastResult() const { return m_last ? &*m_last : nullptr; }
    FinalStatement::Inputs currentInputs() const;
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

private:
    AppContext &m_context;
    StatementKind m_kind;
    std::optional<FinalStatement::Result> m_last;
    QSpinBox *m_year = nullptr;
    QComboBox *m_month = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
    QLineEdit *m_totalDebit = nullptr;
    QLineEdit *m_totalCredit = nullptr;
    QLineEdit *m_result = nullptr;
    QLabel *m_resultLabel = nullptr;
    QLabel *m_shownFor = nullptr;
    StatementTransferPanel *m_transfer = nullptr;
};
