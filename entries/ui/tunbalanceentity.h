#pragma once

#include "entries/core/unbalancedentries.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QDateEdit;
class QRadioButton;
class ResultGrid;
class ResultTableModel;
class ScreenHost;
struct AppContext;

// "قيود غير متوازنة": lists the entries whose sides differ or that have a single line, over
// the whole ledger or a date range; a double-click opens one for correction.
class TUnBalanceEntity : public QWidget
{
    Q_OBJECT

public:
    TUnBalanceEntity(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);

    // "عرض": the chosen check; nothing while neither is chosen.
    void showResult();
    // The entry of that result row in the journal screen, modify mode, through the host.
    QWidget *openEntry(int row);

private:
    ScreenHost &m_host;
    UnbalancedEntries m_check;
    QRadioButton *m_unbalanced = nullptr;
    QRadioButton *m_singleLine = nullptr;
    QCheckBox *m_byDate = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_balanceModel = nullptr;
    ResultTableModel *m_singleLineModel = nullptr;
    ResultTableModel *m_model = nullptr;   // the one shown
    // Transfers and closing-stock values: one-sided on purpose, so shown apart, not as faults.
    QLabel *m_oneSidedCaption = nullptr;
    ResultGrid *m_oneSidedGrid = nullptr;
    ResultTableModel *m_oneSidedModel = nullptr;
};
