#pragma once

#include "entries/ui/entryscreenparts.h"

#include "entries/core/entrysearch.h"
#include "entries/ui/entrytotalfields.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class ResultGrid;
class ResultTableModel;
class ScreenHost;
struct AppContext;

// "بحث عن قيد": the lines of one entry found by number, month and year, with both totals.
class TSearch_Entry : public QWidget
{
    Q_OBJECT

public:
    TSearch_Entry(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);

    // The stored working year and month into the spinners, the focus on the number.
    void activate();
    // Back at the front: the stored working period, unless the operator has chosen another.
    void refresh();
    void search();
    // A double-click: the row leaves the result after the operator agrees.
    void removeRow(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showTotals(bool afterRemoval);

    ScreenHost &m_host;
    EntrySearch m_search;
    QSpinBox *m_year = nullptr;
    QSpinBox *m_month = nullptr;
    EntryScreenParts::ShownPeriod m_shownPeriod;
    QLineEdit *m_entryNumber = nullptr;
    QPlainTextEdit *m_description = nullptr;
    EntryTotalFields m_totals;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
};
