#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct st_mysql_res;

// The rows of one result, held as the server's text of each cell (NULL kept apart).
class ResultSet
{
public:
    void setColumns(const QStringList &names);
    void appendRow(std::vector<std::optional<QByteArray>> row) { m_rows.push_back(std::move(row)); }
    void clear();
    // Takes every row of a text-protocol result; the caller still frees it.
    void readAll(st_mysql_res *result);
    // The column names of a text-protocol result, and one of its fetched rows appended.
    static QStringList columnsOf(st_mysql_res *result);
    void appendRow(st_mysql_res *result, char **row);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return static_cast<int>(m_names.size()); }
    const QStringList &columnNames() const { return m_names; }
    int columnIndex(const QString &name) const;   // any letter case; -1 when absent
    int requiredColumn(const QString &name) const; // as columnIndex, but throws DbError when absent
    const std::optional<QByteArray> &cell(int row, int column) const { return m_rows[row][column]; }

private:
    QStringList m_names;
    QHash<QString, int> m_index;
    std::vector<std::vector<std::optional<QByteArray>>> m_rows;
};
