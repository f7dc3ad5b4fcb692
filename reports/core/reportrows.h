#pragma once

#include "store/amount.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

class ResultSet;

// One cell of a report: text, or an amount kept as the amount it is, so the layout writes it
// in its own pattern without reading it back from text.
class ReportCell
{
public:
    ReportCell() = default;
    ReportCell(QString text) : m_value(std::move(text)) {}
    ReportCell(const Amount &amount) : m_value(amount) {}

    const Amount *amount() const { return std::get_if<Amount>(&m_value); }
    // Text as it is; an amount as a plain decimal with three places ("-12.500").
    QString text() const;
    bool operator==(const ReportCell &) const = default;

private:
    std::variant<QString, Amount> m_value;
};

// The rows a report prints: named columns of cells, read from a query's result or built in
// code by a core class, so one layout serves both.
class ReportRows
{
public:
    ReportRows() = default;
    explicit ReportRows(const QStringList &columns);
    // Every cell as text in the program's own encoding (NULL becomes empty text), except the
    // columns named in `amountColumns` (any letter case), read as Amounts (NULL stays empty text).
    static ReportRows fromResult(const ResultSet &result, const QStringList &amountColumns = {});

    // Cells in column order; missing trailing cells are empty text.
    void append(std::vector<ReportCell> cells);
    void reserve(int rows) { m_rows.reserve(static_cast<size_t>(rows)); }

    const QStringList &columns() const { return m_columns; }
    int columnIndex(const QString &name) const;   // any letter case; -1 when absent
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const ReportCell &cell(int row, int column) const { return m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)]; }
    QString value(int row, int column) const { return cell(row, column).text(); }
    QString value(int row, const QString &column) const;   // empty for an unknown column

private:
    QStringList m_columns;
    QHash<QString, int> m_index;
    std::vector<std::vector<ReportCell>> m_rows;
};
