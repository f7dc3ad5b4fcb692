/*
 * Holds a listing's rows as typed cells under named columns, built from a query result or appended
 * by hand, and reads cells back by case-insensitive column name. An unknown column or a cell of
 * another kind yields an empty value, zero or an invalid date instead of failing. plainText turns
 * any cell into plain text.
 */
#include "ledgers/core/ledgerrows.h"

#include "store/amountformat.h"
#include "store/query.h"

namespace {

// A static empty cell, so value() can return a reference even for an unknown column.
const LedgerValue kNone;

// A date an older workstation stored under a lenient mode (day 0, month 0, 30 February) is
// no day of the calendar: the cell keeps the text as stored, and the listing leaves it where
// the server's own comparisons put it, as the trial balance counts it.
LedgerValue dateOrStoredText(const QByteArray &stored)
{
    // Only the first ten bytes, the date part of a stored date-time, are parsed as ISO; a stored
    // day 0 fails the parse and the cell keeps the text.
    const QString text = QString::fromLatin1(stored.left(10));
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return date;
    return text;
}

} // namespace

LedgerRows::LedgerRows(std::vector<LedgerColumn> columns)
    : m_columns(std::move(columns))
{
    // Names are indexed lowercased, so "daeen" and "Daeen" find the same column.
    for (int i = 0; i < int(m_columns.size()); ++i)
        m_index.insert(m_columns[size_t(i)].name.toLower(), i);
}

LedgerRows LedgerRows::fromQuery(const Query &query, std::vector<LedgerColumn> columns)
{
    LedgerRows rows(std::move(columns));
    const ResultSet &result = query.result();
    std::vector<int> source;
    for (const LedgerColumn &c : rows.m_columns)
        source.push_back(result.requiredColumn(c.name));
    rows.reserve(result.rowCount());
    for (int r = 0; r < result.rowCount(); ++r) {
        std::vector<LedgerValue> row;
        row.reserve(source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            const Field f = query.value(r, source[i]);
            switch (rows.m_columns[i].kind) {
            case LedgerColumn::Kind::Text: row.emplace_back(f.toString()); break;
            case LedgerColumn::Kind::Integer: row.emplace_back(f.toLongLong()); break;
            case LedgerColumn::Kind::Amount: row.emplace_back(f.toAmount()); break;
            case LedgerColumn::Kind::Date:
                // A null date becomes the empty cell, which plainText shows as an empty string.
                if (f.isNull())
                    row.emplace_back();
                else
                    row.push_back(dateOrStoredText(f.raw()));
                break;
            }
        }
        rows.m_rows.push_back(std::move(row));
    }
    return rows;
}

QStringList LedgerRows::columnNames() const
{
    QStringList names;
    for (const LedgerColumn &c : m_columns)
        names << c.name;
    return names;
}

int LedgerRows::columnIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

void LedgerRows::append(std::vector<LedgerValue> row)
{
    // Short rows are padded with empty cells and long rows are cut to the column count.
    row.resize(m_columns.size());
    m_rows.push_back(std::move(row));
}

void LedgerRows::appendRows(const LedgerRows &other)
{
    // Rows are copied as they stand; the other set must list the same columns in the same order.
    m_rows.insert(m_rows.end(), other.m_rows.begin(), other.m_rows.end());
}

void LedgerRows::setValue(int row, int column, LedgerValue value)
{
    m_rows[size_t(row)][size_t(column)] = std::move(value);
}

const LedgerValue &LedgerRows::value(int row, const QString &column) const
{
    const int c = columnIndex(column);
    return c < 0 ? kNone : value(row, c);
}

Amount LedgerRows::amount(int row, const QString &column) const
{
    const LedgerValue &v = value(row, column);
    // A cell of the wrong kind or an unknown column yields zero rather than an error.
    return std::holds_alternative<Amount>(v) ? std::get<Amount>(v) : Amount();
}

qint64 LedgerRows::integer(int row, const QString &column) const
{
    const LedgerValue &v = value(row, column);
    return std::holds_alternative<qint64>(v) ? std::get<qint64>(v) : 0;
}

QDate LedgerRows::date(int row, const QString &column) const
{
    const LedgerValue &v = value(row, column);
    return std::holds_alternative<QDate>(v) ? std::get<QDate>(v) : QDate();
}

QString LedgerRows::text(int row, const QString &column) const
{
    return plainText(value(row, column));
}

QString LedgerRows::plainText(const LedgerValue &value)
{
    if (const auto *s = std::get_if<QString>(&value))
        return *s;
    if (const auto *i = std::get_if<qint64>(&value))
        return QString::number(*i);
    if (const auto *a = std::get_if<Amount>(&value))
        return Amount_To_Text(*a).trimmed();
    if (const auto *d = std::get_if<QDate>(&value))
        return d->toString(Qt::ISODate);
    return {};
}
