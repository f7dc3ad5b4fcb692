#pragma once

#include "ledgers/core/yearjournal.h"
#include "ledgers/ui/ledgerscreenparts.h"

#include <QWidget>

#include <optional>

class LedgerGrid;
class LedgerTableModel;
class QSpinBox;
class ScreenHost;
struct AppContext;

// "كل القيود خلال السنة": every line of one year in entry order with the year's totals.
class TYear_Entity_Move : public QWidget
{
    Q_OBJECT

public:
    TYear_Entity_Move(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);

    void showResult();
    void printResult();
    void exportResult();
    const std::optional<YearJournal::Result> &result() const { return m_result; }

private:
    void clearResult();

    AppContext &m_context;
    QSpinBox *m_se2 = nullptr;
    LedgerTableModel *m_model = nullptr;
    LedgerGrid *m_grid = nullptr;
    LedgerScreenParts::Totals m_totals;
    std::optional<YearJournal::Result> m_result;
};
