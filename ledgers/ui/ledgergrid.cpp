#include "ledgers/ui/ledgergrid.h"

#include "ledgers/ui/ledgertablemodel.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

class LedgerDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Numbers keep their sign and digits in reading order inside the right-to-left grid.
        if (index.data(LedgerTableModel::LeftToRightRole).toBool())
            option->direction = Qt::LeftToRight;
        if ((option->state & QStyle::State_HasFocus) && index.data(LedgerTableModel::DebitRowRole).toBool()) {
            // The black cell is the focus mark on a pink row; the selection colour would hide the pink.
            option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            option->backgroundBrush = Qt::black;
            option->palette.setColor(QPalette::Text, Qt::white);
        }
    }
};

} // namespace

LedgerGrid::LedgerGrid(QWidget *parent)
    : ResultGrid(parent)
{
    setItemDelegate(new LedgerDelegate(this));
    // The last column takes what the window has to spare, so no empty strip beside the rows.
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (!m_ledgerModel || !horizontalHeader()->sectionsClickable())
            return;
        if (section >= 0 && section < m_ledgerModel->columns().size())
            emit sortRequested(m_ledgerModel->columns().at(section).field);
    });
    setSortable(false);
}

void LedgerGrid::setSortable(bool sortable)
{
    horizontalHeader()->setSectionsClickable(sortable);
    if (sortable)
        horizontalHeader()->setCursor(Qt::PointingHandCursor);
    else
        horizontalHeader()->unsetCursor();
}

void LedgerGrid::setLedgerModel(LedgerTableModel *model)
{
    if (m_ledgerModel)
        disconnect(m_ledgerModel, nullptr, this, nullptr);
    m_ledgerModel = model;
    setModel(model);
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this, &LedgerGrid::applyWidths);
    applyWidths();
}

void LedgerGrid::applyWidths()
{
    if (!m_ledgerModel)
        return;
    const auto &columns = m_ledgerModel->columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).width > 0)
            setColumnWidth(i, columns.at(i).width);
        else
            resizeColumnToContents(i);
    }
}
