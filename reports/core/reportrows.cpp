#include "reports/core/reportrows.h"

#include "store/field.h"
#include "store/resultset.h"

ReportRows::ReportRows(const QStringList &columns)
    : m_columns(columns)
{
    for (int i = 0; i < columns.size(); ++i)
        m_index.insert(columns.at(i).toLower(), i);
}

ReportRows ReportRows::fromResult(const ResultSet &result)
{
    ReportRows rows(result.columnNames());
    rows.reserve(result.rowCount());
    const QStringList &names = result.columnNames();
    for (int r = 0; r < result.rowCount(); ++r) {
        QStringList values;
        values.reserve(names.size());
        for (int c = 0; c < names.size(); ++c)
            values.append(Field(names.at(c), &result.cell(r, c)).toString());
        rows.m_rows.push_back(std::move(values));
    }
    return rows;
}

void ReportRows::append(QStringList values)
{
    while (values.size() < m_columns.size())
        values.append(QString());
    m_rows.push_back(std::move(values));
}

int ReportRows::columnIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

QString ReportRows::value(int row, const QString &column) const
{
    const int c = columnIndex(column);
    return c < 0 ? QString() : value(row, c);
}
