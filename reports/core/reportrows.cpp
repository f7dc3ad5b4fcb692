/*
 * Holds a report's rows as cells that are either text or Amounts. fromResult copies a query result
 * cell by cell, and append adds rows built in code, padded or cut to the column count. A lowercase
 * name index lets columnIndex and the name-based value find a column in any letter case; value
 * returns an empty string for an unknown name.
 */
#include "reports/core/reportrows.h"

#include "store/amountformat.h"
#include "store/field.h"
#include "store/resultset.h"

QString ReportCell::text() const
{
    // An Amount cell is turned into text by Amount_To_Text, and trimmed drops any spaces around
    // that result.
    if (const Amount *a = amount())
        return Amount_To_Text(*a).trimmed();
    return std::get<QString>(m_value);
}

ReportRows::ReportRows(const QStringList &columns)
    : m_columns(columns)
{
    // Keys are lowercased so that lookups ignore case. If two names differ only in case, the later
    // column wins, because QHash::insert replaces the earlier entry.
    for (int i = 0; i < columns.size(); ++i)
        m_index.insert(columns.at(i).toLower(), i);
}

ReportRows ReportRows::fromResult(const ResultSet &result, const QStringList &amountColumns)
{
    ReportRows rows(result.columnNames());
    rows.reserve(result.rowCount());
    const QStringList &names = result.columnNames();
    // There is one flag per result column. Names in amountColumns that the result does not have,
    // where columnIndex returns below 0, are skipped without any error.
    std::vector<bool> isAmount(size_t(names.size()), false);
    for (const QString &name : amountColumns) {
        const int c = result.columnIndex(name);
        if (c >= 0)
            isAmount[size_t(c)] = true;
    }
    for (int r = 0; r < result.rowCount(); ++r) {
        std::vector<ReportCell> cells;
        cells.reserve(size_t(names.size()));
        for (int c = 0; c < names.size(); ++c) {
            const Field f(names.at(c), &result.cell(r, c));
            // A NULL in an amount column fails this test and takes the text branch.
            if (isAmount[size_t(c)] && !f.isNull())
                cells.emplace_back(f.toAmount());
            else
                cells.emplace_back(f.toString());
        }
        rows.m_rows.push_back(std::move(cells));
    }
    return rows;
}

void ReportRows::append(std::vector<ReportCell> cells)
{
    // resize pads a short row with default empty-text cells and also cuts off any cells past the
    // column count.
    cells.resize(size_t(m_columns.size()));
    m_rows.push_back(std::move(cells));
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
