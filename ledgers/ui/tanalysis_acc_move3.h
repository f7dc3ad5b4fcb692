#pragma once

#include "ledgers/core/accountstatement.h"

#include "ledgers/ui/ledgerscreenparts.h"

#include <QWidget>

#include <optional>

class LedgerGrid;
class LedgerTableModel;
class LookupField;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class ScreenHost;
struct AppContext;

// "حساب الاستاذ التحليلي": the lines of exactly one account over a date range or the whole
// ledger, its balance as credit minus debit.
class TAnalysis_Acc_Move3 : public QWidget
{
    Q_OBJECT

public:
    TAnalysis_Acc_Move3(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);

    void showResult();
    void printResult();
    void exportResult();
    const std::optional<AccountStatement::Result> &result() const { return m_result; }

private:
    void clearResult();

    AppContext &m_context;
    QLineEdit *m_e1 = nullptr;
    LookupField *m_edit4 = nullptr;
    QRadioButton *m_byDate = nullptr;
    QRadioButton *m_allDates = nullptr;
    QDateEdit *m_dtp1 = nullptr;
    QDateEdit *m_dtp2 = nullptr;
    LedgerTableModel *m_model = nullptr;
    LedgerGrid *m_grid = nullptr;
    LedgerScreenParts::Totals m_totals;
    std::optional<AccountStatement::Result> m_result;
};
