/*
 * A read-only table view whose delegate reads the model's LeftToRightRole and debit rows, and
 * whose Enter key and double-click both emit rowChosen(). Column widths come from the model's
 * declared columns and are applied again after every model reset.
 */
#include "app/widgets/resultgrid.h"

#include "app/widgets/resulttablemodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

class ResultDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Numbers keep their sign and digits in reading order inside the right-to-left grid.
        if (index.data(ResultTableModel::LeftToRightRole).toBool())
            option->direction = Qt::LeftToRight;
        const auto *model = qobject_cast<const ResultTableModel *>(index.model());
        // Only the focused cell of a debit row is drawn this way.
        if (model && model->isDebitRow(index.row()) && (option->state & QStyle::State_HasFocus)) {
            // The black cell is the focus mark; the style's own marks would tint it.
            option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            option->backgroundBrush = Qt::black;
            option->palette.setColor(QPalette::Text, Qt::white);
        }
    }
};

} // namespace

ResultGrid::ResultGrid(QWidget *parent)
    : QTableView(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    // Tab leaves the grid for the next widget instead of walking its cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setItemDelegate(new ResultDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height: the font's line height plus 6, so a 14-pixel font gives 20-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowChosen(index.row());
    });
}

void ResultGrid::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QTableView::keyPressEvent(event);
        return;
    }
    // Taken here: passed on, Enter would reach the screen's default button or its Enter order.
    event->accept();
    // The key is taken even with no current row (-1); then no row is chosen.
    if (const int row = currentRow(); row >= 0)
        emit rowChosen(row);
}

void ResultGrid::setResultModel(ResultTableModel *model)
{
    // Only this grid's connections to the old model are dropped; its other connections stay.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    // Content-sized columns must be measured again once new rows arrive.
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this, &ResultGrid::applyWidths);
    applyWidths();
}

int ResultGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ResultGrid::applyWidths()
{
    if (!m_model)
        return;
    const auto &columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        // A positive declared width is fixed; zero or less sizes the column to its contents.
        if (columns.at(i).width > 0)
            setColumnWidth(i, columns.at(i).width);
        else
            resizeColumnToContents(i);
    }
}
