/*
 * A QTableWidget that remembers one edited row and saves it through a callback, either when the
 * current cell leaves that row or when commit is called. itemChanged marks a row as pending unless
 * the grid is filling itself. currentCellChanged passes the row that was left to rowLeft, which
 * saves it once. When a save is refused, the reload callback runs; it is expected to call setRows,
 * which clears the pending row. m_filling and m_saving stop refills, and the save itself, from
 * starting another save.
 */
#include "assets/ui/rowsavinggrid.h"

#include <QHeaderView>

#include <algorithm>
#include <QTimer>

RowSavingGrid::RowSavingGrid(const QList<Column> &columns, QWidget *parent)
    : QTableWidget(parent), m_columns(columns)
{
    setLayoutDirection(Qt::RightToLeft);
    setColumnCount(int(columns.size()));
    QStringList captions;
    for (const Column &c : columns)
        captions.append(c.caption);
    setHorizontalHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i) {
        // Never narrower than its heading, which would be cut.
        const int heading = horizontalHeader()->fontMetrics().horizontalAdvance(columns[i].caption) + 28;
        if (columns[i].width > 0)
            setColumnWidth(i, std::max(columns[i].width, heading));
    }
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);

    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Edits made by setRows or setRowTexts are not the operator's, so they mark nothing; only
        // the row edited last is held.
        if (!m_filling)
            m_pending = item->row();
    });
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int current, int, int previous, int) { rowLeft(current, previous); });
}

void RowSavingGrid::setRows(const QList<QStringList> &rows)
{
    m_filling = true;
    // The current cell is read before setRowCount(0) removes it. qMax turns "no current column"
    // (-1) into column 0.
    const int keep = currentRow();
    const int keepColumn = qMax(0, currentColumn());
    // With signals blocked, clearing and refilling do not fire itemChanged or currentCellChanged,
    // so no row is marked and no save is started.
    const QSignalBlocker block(this);
    setRowCount(0);
    setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        setRowTexts(r, rows[r]);
    m_pending = -1;
    m_filling = false;
    if (!rows.isEmpty())
        setCurrentCell(qBound(0, keep, int(rows.size()) - 1), keepColumn);
}

void RowSavingGrid::setRowTexts(int row, const QStringList &texts)
{
    // The earlier flag is restored, so a call from setRows keeps filling on, and a call on its own
    // still marks no row pending.
    const bool wasFilling = m_filling;
    m_filling = true;
    for (int c = 0; c < columnCount(); ++c) {
        auto *cell = item(row, c);
        if (!cell) {
            cell = new QTableWidgetItem;
            // Numbers and dates are aligned to the physical right even though the grid runs right
            // to left.
            if (m_columns.value(c).leftToRight)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
            setItem(row, c, cell);
        }
        // A list shorter than the column count leaves the remaining cells empty.
        cell->setText(texts.value(c));
    }
    m_filling = wasFilling;
}

QStringList RowSavingGrid::rowTexts(int row) const
{
    QStringList texts;
    for (int c = 0; c < columnCount(); ++c)
        texts.append(text(row, c));
    return texts;
}

QString RowSavingGrid::text(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

int RowSavingGrid::currentRowOrNone() const
{
    const int row = currentRow();
    // Gives -1 when there is no current row or it is past the last row.
    return row >= 0 && row < rowCount() ? row : -1;
}

bool RowSavingGrid::commit()
{
    // A cell still open in its editor is part of the row.
    if (QWidget *editor = indexWidget(currentIndex()))
        commitData(editor);
    if (m_pending < 0)
        return true;
    const int row = m_pending;
    // The mark is cleared before the callback runs, so the row counts as handled whatever the save
    // does.
    m_pending = -1;
    // When no save callback is set, the result counts as a refusal and the grid reloads.
    if (m_save && m_save(row))
        return true;
    // Here the reload runs at once, unlike in saveOrReload, because no cell move is in progress.
    if (m_reload)
        m_reload();
    return false;
}

void RowSavingGrid::rowLeft(int current, int previous)
{
    // Returns without saving while filling, during a save, for a move within the same row, when
    // there was no previous row, and when the row left is not the pending one.
    if (m_filling || m_saving || previous < 0 || previous == current || previous != m_pending)
        return;
    m_pending = -1;
    saveOrReload(previous);
}

void RowSavingGrid::saveOrReload(int row)
{
    m_saving = true;
    // m_saving stays set for the whole callback, so a message box or focus change that moves the
    // current cell cannot start a second save.
    const bool saved = m_save && m_save(row);
    m_saving = false;
    // Refilled once the grid has finished moving its current cell.
    if (!saved && m_reload)
        QTimer::singleShot(0, this, [this] { m_reload(); });
}
