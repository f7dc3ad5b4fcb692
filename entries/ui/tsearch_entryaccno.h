#pragma once

#include "entries/core/entrysearch.h"

#include <QWidget>

class QLineEdit;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "بحث عن قيد حسب رقم الحساب": the ledger lines of one account (not of its sub-accounts).
class TSearch_EntryAccNo : public QWidget
{
    Q_OBJECT

public:
    explicit TSearch_EntryAccNo(AppContext &context, QWidget *parent = nullptr);

    void search();

private:
    EntrySearch m_search;
    QLineEdit *m_e1 = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
};
