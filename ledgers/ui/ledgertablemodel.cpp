/*
 * Shows LedgerRows in a Qt item view through a fixed list of column descriptions. The rows come
 * either from one LedgerRows held whole (setRows) or from a PageReader that is asked for 200-row
 * pages as they are needed (setPaged). Every cell lookup goes through holder, which turns a grid
 * row into the rows object and local index that hold it. It reads and caches each page on first
 * touch and drops the earliest-read page once 64 are kept. value and displayText build on holder,
 * and data maps them to Qt roles, with the highlighted column and the debit field choosing fonts
 * and colours.
 */
#include "ledgers/ui/ledgertablemodel.h"

#include "store/amountformat.h"
#include "store/usererror.h"

#include <QColor>
#include <QFont>

LedgerTableModel::Column LedgerTableModel::Column::text(const QString &field, const QString &caption, int width)
{
    // Text and date columns leave pattern and alignment empty, so displayText uses the plain
    // amount text path and data picks the alignment from the kind.
    return {field, caption, Kind::Text, {}, width, {}};
}

LedgerTableModel::Column LedgerTableModel::Column::amount(const QString &field, const QString &caption,
                                                          const QString &pattern, int width, Qt::Alignment alignment)
{
    return {field, caption, Kind::Amount, pattern, width, alignment};
}

LedgerTableModel::Column LedgerTableModel::Column::date(const QString &field, const QString &caption, int width)
{
    return {field, caption, Kind::Date, {}, width, {}};
}

LedgerTableModel::LedgerTableModel(QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

int LedgerTableModel::columnOf(const QString &field) const
{
    // The match ignores case and the first matching column wins, so two columns whose fields
    // differ only in case always resolve to the earlier one.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void LedgerTableModel::setRows(LedgerRows rows)
{
    beginResetModel();
    // An empty reader makes holder serve rows straight from m_rows.
    m_reader = {};
    m_pages.clear();
    m_pageOrder.clear();
    m_rows = std::move(rows);
    // The count is fixed here, and every later read goes through holder, which checks rows against
    // it.
    m_rowCount = m_rows.rowCount();
    endResetModel();
}

void LedgerTableModel::setPaged(int rowCount, PageReader reader)
{
    beginResetModel();
    m_rows = LedgerRows();
    m_pages.clear();
    m_pageOrder.clear();
    m_reader = std::move(reader);
    // Without a reader the count is forced to zero, so holder never calls an empty std::function,
    // which would throw std::bad_function_call.
    m_rowCount = m_reader ? rowCount : 0;
    endResetModel();
}

void LedgerTableModel::clear()
{
    // Because this goes through setRows, clear also drops any page reader and cached pages.
    setRows(LedgerRows());
}

void LedgerTableModel::setHighlightedColumn(int column)
{
    m_highlighted = column;
    // Header backgrounds depend on m_highlighted, so every title is repainted, including the one
    // that lost the highlight.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // Only the font and text colour depend on the highlight. The check skips an empty model, where
    // index(m_rowCount - 1, ...) would be invalid.
    if (m_rowCount > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1), {Qt::FontRole, Qt::ForegroundRole});
}

const LedgerRows *LedgerTableModel::holder(int row, int &local) const
{
    // On this path local is left untouched, so callers must not read it after nullptr.
    if (row < 0 || row >= m_rowCount)
        return nullptr;
    if (!m_reader) {
        local = row;
        return &m_rows;
    }
    // This rounds down to the page start. For example, row 457 gives 457 - 57 = 400, the page
    // covering rows 400 to 599.
    const int first = row - row % kPageRows;
    auto it = m_pages.find(first);
    if (it == m_pages.end()) {
        LedgerRows page;
        try {
            page = m_reader(first, kPageRows);
        } catch (const UserError &) {
            // A page the server would not give stays blank; the next paint asks again.
            return nullptr;
        }
        // m_pageOrder records read order and a hit does not reorder it, so the page read earliest
        // is dropped even if it was used last. At most 64 × 200 = 12,800 rows stay cached.
        if (m_pages.size() >= kKeptPages) {
            m_pages.erase(m_pageOrder.takeFirst());
        }
        it = m_pages.emplace(first, std::move(page)).first;
        m_pageOrder.append(first);
    }
    local = row - first;
    // A page shorter than kPageRows yields nullptr past its end. For example, with 450 rows the
    // page at 400 holds 50, so row 449 gives local 49 and is found.
    return local < it->second.rowCount() ? &it->second : nullptr;
}

LedgerValue LedgerTableModel::value(int row, const QString &field) const
{
    int local = 0;
    const LedgerRows *rows = holder(row, local);
    if (!rows)
        return {};
    // The field is looked up in the rows, not in m_columns, which is why fields not shown as
    // columns can still be read.
    const int column = rows->columnIndex(field);
    return column < 0 ? LedgerValue() : rows->value(local, column);
}

bool LedgerTableModel::isDebitRow(int row) const
{
    if (m_debitField.isEmpty())
        return false;
    const LedgerValue v = value(row, m_debitField);
    const auto *a = std::get_if<Amount>(&v);
    // Only a non-zero Amount marks the row. Text, dates and empty values never do.
    return a && !a->isZero();
}

QString LedgerTableModel::displayText(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const Column &c = m_columns.at(column);
    const LedgerValue v = value(row, c.field);
    if (const auto *a = std::get_if<Amount>(&v))
        return c.pattern.isEmpty() ? Amount_To_Text(*a).trimmed() : Format_Amount(*a, c.pattern);
    if (const auto *d = std::get_if<QDate>(&v))
        return d->isValid() ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString();
    if (const auto *i = std::get_if<qint64>(&v))
        return QString::number(*i);
    if (const auto *t = std::get_if<QString>(&v))
        return *t;
    return {};
}

int LedgerTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int LedgerTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant LedgerTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Column &c = m_columns.at(index.column());
    const bool highlighted = index.column() == m_highlighted;
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // An explicit column alignment overrides the defaults based on kind.
        if (c.alignment)
            return c.alignment.toInt();
        if (c.kind == Kind::Text)
            return (Qt::AlignLeading | Qt::AlignVCenter).toInt();
        // AlignAbsolute keeps amounts and dates on the right edge even in right-to-left layouts.
        return (Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter).toInt();
    case Qt::BackgroundRole:
        // Both colour roles call isDebitRow, which may read a page through holder while painting.
        return isDebitRow(index.row()) ? QVariant(QColor(255, 204, 204)) : QVariant();
    case Qt::ForegroundRole:
        // Every cell in the highlighted column is blue, whether or not its row is a debit row.
        return highlighted || isDebitRow(index.row()) ? QVariant(QColor(Qt::blue)) : QVariant();
    case Qt::FontRole:
        if (highlighted) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case LeftToRightRole:
        // Amounts and dates report left-to-right so digits are not reordered inside right-to-left
        // text.
        return c.kind != Kind::Text;
    case DebitRowRole:
        return isDebitRow(index.row());
    default:
        return {};
    }
}

QVariant LedgerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles fall back to the base class.
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns.at(section).caption;
        if (role == Qt::BackgroundRole && section == m_highlighted)
            return QColor(Qt::yellow);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags LedgerTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
