#pragma once

#include "entries/core/entrysearch.h"

#include <QWidget>

class AmountEdit;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "بحث عن قيد حسب القيمة المالية": the ledger lines carrying an amount on either side.
class TSearch_EntryMoney : public QWidget
{
    Q_OBJECT

public:
    explicit TSearch_EntryMoney(AppContext &context, QWidget *parent = nullptr);

    void search();

private:
    EntrySearch m_search;
    AmountEdit *m_e1 = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
};
