#pragma once

#include "ledgers/core/monthlyjournal.h"
#include "ledgers/ui/ledgerscreenparts.h"

#include <QWidget>

#include <optional>

class LedgerGrid;
class LedgerTableModel;
class QComboBox;
class QSpinBox;
class ScreenHost;
struct AppContext;

// "دفتر اليومية": every line of one month of one year in entry order with the month's totals;
// a title click sorts, a double-click opens the line's entry.
class TMonthly_Entity_Move : public QWidget
{
    Q_OBJECT

public:
    TMonthly_Entity_Move(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);

    void showResult();
    void sortBy(const QString &field);
    void printResult();
    void exportResult();
    QWidget *openEntry(int row);
    const std::optional<MonthlyJournal::Result> &result() const { return m_result; }

private:
    void clearResult();

    AppContext &m_context;
    ScreenHost &m_host;
    QComboBox *m_cb1 = nullptr;
    QSpinBox *m_se2 = nullptr;
    LedgerTableModel *m_model = nullptr;
    LedgerGrid *m_grid = nullptr;
    LedgerScreenParts::Totals m_totals;
    std::optional<MonthlyJournal::Result> m_result;
};
