#pragma once

#include <QStringList>
#include <QTableWidget>

#include <functional>

// A grid edited in place whose changed row is saved when the grid leaves it, as a dataset posts
// its row: moving to another row, or commit() from a button or on closing. The screen saves the
// row; when it refuses, the grid is filled again from the stored rows.
class RowSavingGrid : public QTableWidget
{
    Q_OBJECT

public:
    struct Column
    {
        QString caption;
        int width = 0;
        bool leftToRight = false;   // numbers and dates
    };

    // True when the row went through; false after a refusal (already shown to the operator).
    using SaveRow = std::function<bool(int row)>;
    using Reload = std::function<void()>;

    RowSavingGrid(const QList<Column> &columns, QWidget *parent = nullptr);

    void setSaveRow(SaveRow save) { m_save = std::move(save); }
    void setReload(Reload reload) { m_reload = std::move(reload); }

    // Fills the grid; nothing is pending afterwards. The current row stays where it was when it
    // still exists.
    void setRows(const QList<QStringList> &rows);
    void setRowTexts(int row, const QStringList &texts);
    QStringList rowTexts(int row) const;
    QString text(int row, int column) const;

    // The pending row, saved now; true when nothing was pending or it went through.
    bool commit();
    int pendingRow() const { return m_pending; }
    int currentRowOrNone() const;

private:
    void rowLeft(int current, int previous);
    void saveOrReload(int row);

    QList<Column> m_columns;
    SaveRow m_save;
    Reload m_reload;
    int m_pending = -1;
    bool m_filling = false;
    bool m_saving = false;
};
