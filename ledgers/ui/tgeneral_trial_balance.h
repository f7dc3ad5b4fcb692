#pragma once

#include "ledgers/core/trialbalanceatdate.h"

#include <QWidget>

#include <optional>

class LedgerGrid;
class LedgerTableModel;
class QDateEdit;
class ScreenHost;
struct AppContext;

// "ميزان مراجعة عام": for each two-digit account, the closing date's month up to that date,
// the year's totals up to it and the balance.
class TGeneral_Trial_Balance : public QWidget
{
    Q_OBJECT

public:
    TGeneral_Trial_Balance(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);

    void showResult();
    void printResult();
    void exportResult();
    const std::optional<TrialBalanceAtDate::Result> &result() const { return m_result; }

private:
    AppContext &m_context;
    QDateEdit *m_dtp2 = nullptr;
    LedgerTableModel *m_model = nullptr;
    LedgerGrid *m_grid = nullptr;
    std::optional<TrialBalanceAtDate::Result> m_result;
};
