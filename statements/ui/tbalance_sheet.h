#pragma once

#include "statements/core/trialbalance.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class NoticeLabel;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "ميزان المراجعة بالمجاميع والارصدة": every account of one chart level with its previous
// balance, its movement over a date range and its closing balance, with the six totals.
// Print and export use the rows of the last "عرض", kept by this screen alone.
class TBalance_Sheet : public QWidget
{
    Q_OBJECT

public:
    explicit TBalance_Sheet(AppContext &context, QWidget *parent = nullptr);

    // "عرض"
    void showResult();
    // "طباعة": the preview of the last result; nothing before a first "عرض".
    void print();
    // "للإكسل": nothing while the grid is empty.
    void exportToSpreadsheet();

    const std::optional<TrialBalance::Result> &result() const { return m_result; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TrialBalance::Inputs inputs() const;
    void clearTotals();

    AppContext &m_context;
    std::optional<TrialBalance::Result> m_result;
    QCheckBox *m_byDate = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QSpinBox *m_level = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
    QLineEdit *m_prevDebit = nullptr;
    QLineEdit *m_prevCredit = nullptr;
    QLineEdit *m_debit = nullptr;
    QLineEdit *m_credit = nullptr;
    QLineEdit *m_balanceDebit = nullptr;
    QLineEdit *m_balanceCredit = nullptr;
    NoticeLabel *m_leftOut = nullptr;
};
