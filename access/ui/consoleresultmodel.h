#pragma once

#include "store/resultset.h"

#include <QAbstractTableModel>

class SqlConsole;

// The rows of the console's last statement, read from the server a page at a time as the
// grid scrolls towards them.
class ConsoleResultModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ConsoleResultModel(QObject *parent = nullptr);

    // Takes the first page of the console's open result; nullptr empties the grid.
    void attach(SqlConsole *console);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    SqlConsole *m_console = nullptr;
    ResultSet m_rows;
};
