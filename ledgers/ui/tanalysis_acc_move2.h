#pragma once

#include "ledgers/core/balancesummary.h"

#include "ledgers/ui/ledgerscreenparts.h"

#include <QWidget>

#include <optional>

class LedgerGrid;
class LedgerTableModel;
class LookupField;
class QDateEdit;
class QLineEdit;
class ScreenHost;
struct AppContext;

// "حركة حساب تجميعي": one line per account under the typed number with its debit, credit
// and balance over a date range; balanced accounts are left out of the lines, not the totals.
class TAnalysis_Acc_Move2 : public QWidget
{
    Q_OBJECT

public:
    TAnalysis_Acc_Move2(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);

    void showResult();
    void printResult();
    void exportResult();
    const std::optional<BalanceSummary::Result> &result() const { return m_result; }

private:
    void clearResult();

    AppContext &m_context;
    QLineEdit *m_e1 = nullptr;
    LookupField *m_edit4 = nullptr;
    QDateEdit *m_dtp1 = nullptr;
    QDateEdit *m_dtp2 = nullptr;
    LedgerTableModel *m_model = nullptr;
    LedgerGrid *m_grid = nullptr;
    LedgerScreenParts::Totals m_totals;
    std::optional<BalanceSummary::Result> m_result;
};
