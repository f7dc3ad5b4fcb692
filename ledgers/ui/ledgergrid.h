#pragma once

#include "app/widgets/resultgrid.h"

class LedgerTableModel;

// The program's read-only grid over a listing's rows. With sorting on, a click on a column
// title asks for that column (the hand pointer over the titles says so).
class LedgerGrid : public ResultGrid
{
    Q_OBJECT

public:
    explicit LedgerGrid(QWidget *parent = nullptr);

    void setLedgerModel(LedgerTableModel *model);
    LedgerTableModel *ledgerModel() const { return m_ledgerModel; }
    void setSortable(bool sortable);

signals:
    void sortRequested(const QString &field);

private:
    void applyWidths();

    LedgerTableModel *m_ledgerModel = nullptr;
};
