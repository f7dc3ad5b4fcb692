/*
 * Shows the console's result in a grid from a ResultSet that grows page by page. attach resets the
 * model to the console's columns and reads the first page. The view then calls canFetchMore and
 * fetchMore as it scrolls, and each call appends one page. Cells are kept as raw bytes and decoded
 * only for display.
 */
#include "access/ui/consoleresultmodel.h"

#include "access/core/sqlconsole.h"
#include "app/widgets/messages.h"
#include "store/dberror.h"
#include "store/textcodec.h"

ConsoleResultModel::ConsoleResultModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ConsoleResultModel::attach(SqlConsole *console)
{
    // The reset brackets the swap, so views drop the old rows before the columns change.
    beginResetModel();
    m_console = console;
    m_rows.clear();
    if (m_console)
        m_rows.setColumns(m_console->columns());
    endResetModel();
    if (m_console && !m_console->atEnd())
        fetchMore({});
}

int ConsoleResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int ConsoleResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.columnCount();
}

QVariant ConsoleResultModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const std::optional<QByteArray> &cell = m_rows.cell(index.row(), index.column());
    // An absent cell is a NULL of the server and is shown as "(NULL)".
    return cell ? TextCodec::decode(*cell) : QStringLiteral("(NULL)");
}

QVariant ConsoleResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_rows.columnNames().value(section);
    // Row headers count from 1.
    return section + 1;
}

bool ConsoleResultModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_console && !m_console->atEnd();
}

void ConsoleResultModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    ResultSet page;
    try {
        // On a server error a message is shown and the rows already read stay in the grid.
        m_console->fetchPage(page);
    } catch (const DbError &e) {
        Messages::error(nullptr, e.message());
        return;
    }
    // An empty page inserts nothing, since begin/endInsertRows needs first not to exceed last.
    if (page.rowCount() == 0)
        return;
    const int first = m_rows.rowCount();
    // Example: with 500 rows held, a page of 500 becomes rows 500 to 999.
    beginInsertRows({}, first, first + page.rowCount() - 1);
    for (int r = 0; r < page.rowCount(); ++r) {
        std::vector<std::optional<QByteArray>> row;
        for (int c = 0; c < page.columnCount(); ++c)
            row.push_back(page.cell(r, c));
        m_rows.appendRow(std::move(row));
    }
    endInsertRows();
}
