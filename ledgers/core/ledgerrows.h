#pragma once

#include "store/amount.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

class Query;

// One cell of a listing, typed, so that grids, reports, spreadsheets and the command line
// each write it their own way from the same value.
using LedgerValue = std::variant<std::monostate, QString, qint64, Amount, QDate>;

struct LedgerColumn
{
    // A Date cell holds a QDate, or the stored text of a date no calendar has ("2024-02-30").
    enum class Kind { Text, Integer, Amount, Date };
    QString name;
    Kind kind = Kind::Text;
};

// The rows of one listing, kept in memory by whoever asked for them.
class LedgerRows
{
public:
    LedgerRows() = default;
    explicit LedgerRows(std::vector<LedgerColumn> columns);

    // Every row of the query's result, each column read as its kind.
    static LedgerRows fromQuery(const Query &query, std::vector<LedgerColumn> columns);

    const std::vector<LedgerColumn> &columns() const { return m_columns; }
    QStringList columnNames() const;
    int columnIndex(const QString &name) const;   // any letter case; -1 when absent
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    void clear() { m_rows.clear(); }
    void reserve(int rows) { m_rows.reserve(size_t(rows)); }

    void append(std::vector<LedgerValue> row);
    void appendRows(const LedgerRows &other);   // same columns
    void setValue(int row, int column, LedgerValue value);

    const LedgerValue &value(int row, int column) const { return m_rows[size_t(row)][size_t(column)]; }
    const LedgerValue &value(int row, const QString &column) const;
    Amount amount(int row, const QString &column) const;
    qint64 integer(int row, const QString &column) const;
    QDate date(int row, const QString &column) const;
    QString text(int row, const QString &column) const;

    // Plain text of a value: amounts with three decimals and no grouping, dates yyyy-mm-dd.
    static QString plainText(const LedgerValue &value);

private:
    std::vector<LedgerColumn> m_columns;
    QHash<QString, int> m_index;
    std::vector<std::vector<LedgerValue>> m_rows;
};
