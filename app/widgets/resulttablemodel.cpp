/*
 * Shows a ResultSet through a fixed list of declared columns. setResult() maps each column to the
 * result's field once, displayText() formats each cell by its column's kind, and data() adds
 * alignment, reading direction and the debit colours. A debit field, when set, marks each row
 * whose amount there is not zero. m_source and m_debitColumn refer to the result held, and are -1
 * while there is none.
 */
#include "app/widgets/resulttablemodel.h"

#include "store/amountformat.h"
#include "store/inputerror.h"
#include "store/textcodec.h"

#include <QDate>

ResultTableModel::Column ResultTableModel::Column::text(const QString &field, const QString &caption, int width)
{
    // The alignment member stays empty, so data() derives it from the kind.
    return {field, caption, Kind::Text, {}, width, {}};
}

ResultTableModel::Column ResultTableModel::Column::amount(const QString &field, const QString &caption,
                                                          const QString &pattern, int width)
{
    return {field, caption, Kind::Amount, pattern, width, {}};
}

ResultTableModel::Column ResultTableModel::Column::date(const QString &field, const QString &caption, int width)
{
    return {field, caption, Kind::Date, {}, width, {}};
}

ResultTableModel::ResultTableModel(QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
    // A pattern the formatter cannot read shows up here, not at the first painted cell.
    for (const Column &c : std::as_const(m_columns)) {
        if (c.kind == Kind::Amount)
            Format_Amount(Amount(), c.pattern);
    }
    // Every column is unmapped until a result arrives, so each cell shows empty.
    m_source.fill(-1, m_columns.size());
}

QList<int> ResultTableModel::sourcesIn(const ResultSet &result, const QList<Column> &columns)
{
    QList<int> sources;
    for (const Column &c : columns)
        sources.append(result.columnCount() == 0 ? -1 : result.requiredColumn(c.field));
    return sources;
}

int ResultTableModel::debitColumnIn(const ResultSet &result, const QString &field)
{
    if (field.isEmpty() || result.columnCount() == 0)
        return -1;
    return result.requiredColumn(field);
}

void ResultTableModel::setResult(ResultSet result)
{
    // Checked before the reset, so a refused result leaves the grid as it was.
    QList<int> sources = sourcesIn(result, m_columns);
    const int debit = debitColumnIn(result, m_debitField);
    beginResetModel();
    m_result = std::move(result);
    m_source = std::move(sources);
    m_debitColumn = debit;
    endResetModel();
}

void ResultTableModel::clear()
{
    // An empty ResultSet gives no columns, so every source and the debit column become -1.
    setResult(ResultSet());
}

void ResultTableModel::setDebitField(const QString &field)
{
    // Resolved in the result held now; on an empty one it is -1, and the next setResult() looks it
    // up again.
    const int debit = debitColumnIn(m_result, field);
    m_debitField = field;
    m_debitColumn = debit;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

bool ResultTableModel::isDebitRow(int row) const
{
    if (m_debitColumn < 0 || row < 0 || row >= m_result.rowCount())
        return false;
    const std::optional<QByteArray> &cell = m_result.cell(row, m_debitColumn);
    // A null cell, or text that is no amount, makes no debit row.
    if (!cell)
        return false;
    try {
        return !Amount::fromDatabaseText(*cell).isZero();
    } catch (const InputError &) {
        return false;
    }
}

Field ResultTableModel::field(int row, const QString &name) const
{
    return Field(name, &m_result.cell(row, m_result.requiredColumn(name)));
}

QString ResultTableModel::displayText(int row, int column) const
{
    // value() gives -1 for a column past the list instead of failing.
    const int source = m_source.value(column, -1);
    if (source < 0 || row < 0 || row >= m_result.rowCount())
        return {};
    const std::optional<QByteArray> &cell = m_result.cell(row, source);
    if (!cell)
        return {};
    const Column &c = m_columns.at(column);
    if (c.kind == Kind::Amount) {
        try {
            return Format_Amount(Amount::fromDatabaseText(*cell), c.pattern);
        } catch (const InputError &) {
            // not a number after all: shown as the server sent it
        }
    } else if (c.kind == Kind::Date) {
        // An empty or all-zero database date shows blank.
        if (cell->isEmpty() || cell->startsWith("0000-00-00"))
            return {};
        // Only the first ten characters count, so a time after the date is ignored: "yyyy-MM-dd
        // hh:mm:ss" shows as dd/MM/yyyy.
        const QDate date = QDate::fromString(QString::fromLatin1(cell->left(10)), Qt::ISODate);
        if (date.isValid())
            return date.toString(QStringLiteral("dd/MM/yyyy"));
    }
    // Text columns, and any date or amount that could not be read, show the decoded raw cell.
    return TextCodec::decode(*cell);
}

int ResultTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_result.rowCount();
}

int ResultTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ResultTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Column &c = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // A column's own alignment wins. Otherwise text follows the reading direction, while
        // amounts and dates stay on the right even in the right-to-left grid.
        if (c.alignment)
            return c.alignment.toInt();
        if (c.kind == Kind::Text)
            return (Qt::AlignLeading | Qt::AlignVCenter).toInt();
        return (Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter).toInt();
    case Qt::BackgroundRole:
        return isDebitRow(index.row()) ? QVariant(debitBackground()) : QVariant();
    case Qt::ForegroundRole:
        return isDebitRow(index.row()) ? QVariant(debitText()) : QVariant();
    case LeftToRightRole:
        // Read by ResultDelegate to draw amount and date cells left to right.
        return c.kind != Kind::Text;
    default:
        return {};
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex &index) const
{
    // Selectable but never editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
