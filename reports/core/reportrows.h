#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class ResultSet;

// The rows a report prints: named columns of text, read from a query's result or built in code
// by a core class, so one layout serves both.
class ReportRows
{
public:
    ReportRows() = default;
    explicit ReportRows(const QStringList &columns);
    // Every cell as text in the program's own encoding; NULL becomes empty text.
    static ReportRows fromResult(const ResultSet &result);

    // Values in column order; missing trailing values are empty.
    void append(QStringList values);
    void reserve(int rows) { m_rows.reserve(static_cast<size_t>(rows)); }

    const QStringList &columns() const { return m_columns; }
    int columnIndex(const QString &name) const;   // any letter case; -1 when absent
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const QString &value(int row, int column) const { return m_rows[static_cast<size_t>(row)][column]; }
    QString value(int row, const QString &column) const;   // empty for an unknown column

private:
    QStringList m_columns;
    QHash<QString, int> m_index;
    std::vector<QStringList> m_rows;
};
