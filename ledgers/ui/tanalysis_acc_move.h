#pragma once

#include "ledgers/core/analyticalledger.h"
#include "ledgers/ui/ledgerscreenparts.h"

#include <QWidget>

#include <optional>

class LedgerGrid;
class LedgerTableModel;
class LookupField;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QStackedWidget;
class ScreenHost;
struct AppContext;

// "حركة حساب تحليلي": every line of an account and its sub-accounts, as a plain listing
// ("عرض") or with the balance after each line ("الارصدة"), sortable by a column title.
class TAnalysis_Acc_Move : public QWidget
{
    Q_OBJECT

public:
    TAnalysis_Acc_Move(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);

    void showListing(AnalyticalLedger::Listing listing);   // "عرض" / "الارصدة"
    void sortBy(const QString &field);                      // a click on a column title
    void printResult();                                     // the listing shown last
    void exportResult();
    QWidget *openEntry(int row);
    const std::optional<AnalyticalLedger::Result> &result() const { return m_result; }

private:
    void clearResult();
    void present(AnalyticalLedger::Result result, int highlighted);
    LedgerTableModel *modelOf(AnalyticalLedger::Listing listing) const;
    LedgerGrid *gridOf(AnalyticalLedger::Listing listing) const;

    AppContext &m_context;
    ScreenHost &m_host;
    QLineEdit *m_e1 = nullptr;
    LookupField *m_edit4 = nullptr;
    QCheckBox *m_checkBox1 = nullptr;
    QDateEdit *m_dtp1 = nullptr;
    QDateEdit *m_dtp2 = nullptr;
    QStackedWidget *m_grids = nullptr;
    LedgerTableModel *m_linesModel = nullptr;
    LedgerTableModel *m_balanceModel = nullptr;
    LedgerGrid *m_dbGrid2 = nullptr;   // lines
    LedgerGrid *m_dbGrid1 = nullptr;   // running balance
    LedgerScreenParts::Totals m_totals;
    std::optional<AnalyticalLedger::Result> m_result;
};
