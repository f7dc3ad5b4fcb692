#pragma once

#include <QTableView>

class ResultTableModel;

// The program's read-only grid: right to left, whole rows selected one at a time, captions and
// column widths from the model's declared columns. A debit row's current cell is drawn on
// black, since the selection colour would hide which row is a debit. The arrows move the current
// row; Enter on it chooses it as a double-click does.
class ResultGrid : public QTableView
{
    Q_OBJECT

public:
    explicit ResultGrid(QWidget *parent = nullptr);

    void setResultModel(ResultTableModel *model);
    ResultTableModel *resultModel() const { return m_model; }
    // The current row, -1 when the grid is empty or nothing is current.
    int currentRow() const;

signals:
    // A row double-clicked, or current when Enter was pressed.
    void rowChosen(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyWidths();

    ResultTableModel *m_model = nullptr;
};
