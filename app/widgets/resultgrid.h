#pragma once

#include <QTableView>

class ResultTableModel;

// The program's read-only grid: right to left, whole rows selected one at a time, captions and
// column widths from the model's declared columns. A debit row's current cell is drawn on
// black, since the selection colour would hide which row is a debit.
class ResultGrid : public QTableView
{
    Q_OBJECT

public:
    explicit ResultGrid(QWidget *parent = nullptr);

    void setResultModel(ResultTableModel *model);
    ResultTableModel *resultModel() const { return m_model; }
    // The current row, -1 when the grid is empty or nothing is current.
    int currentRow() const;

private:
    void applyWidths();

    ResultTableModel *m_model = nullptr;
};
