#pragma once

#include "statements/core/periodtrialbalance.h"

#include <QWidget>

#include <optional>

class QDateEdit;
class QLineEdit;
class QSpinBox;
class NoticeLabel;
class ResultGrid;
class ResultTableModel;
class ScreenHost;
struct AppContext;

// "ميزان المراجعة بالمجاميع والارصدة حتى تاريخ": every account with lines in one year up to a
// date, its totals and its balance on one side. Print and export use the last "عرض".
class TDate_Balance_Sheet : public QWidget
{
    Q_OBJECT

public:
    TDate_Balance_Sheet(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);

    // "عرض"
    void showResult();
    // "طباعة": the preview of the last result; nothing before a first "عرض".
    void print();
    // "للإكسل": nothing while the grid is empty.
    void exportToSpreadsheet();

    const std::optional<PeriodTrialBalance::Result> &result() const { return m_result; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppContext &m_context;
    ScreenHost &m_host;
    std::optional<PeriodTrialBalance::Result> m_result;
    bool m_shown = false;
    QSpinBox *m_year = nullptr;
    QDateEdit *m_upTo = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
    QLineEdit *m_debit = nullptr;
    QLineEdit *m_credit = nullptr;
    QLineEdit *m_balanceDebit = nullptr;
    QLineEdit *m_balanceCredit = nullptr;
    NoticeLabel *m_leftOut = nullptr;
};
