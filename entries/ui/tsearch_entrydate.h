#pragma once

#include "entries/core/entrysearch.h"

#include <QWidget>

class QDateEdit;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "بحث عن قيد حسب التاريخ": the ledger lines of one date, with their entry numbers.
class TSearch_EntryDate : public QWidget
{
    Q_OBJECT

public:
    explicit TSearch_EntryDate(AppContext &context, QWidget *parent = nullptr);

    void search();

private:
    EntrySearch m_search;
    QDateEdit *m_e8 = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
};
