#include "reports/spreadsheet/sheetcells.h"

#include "store/inputerror.h"

#include <QDir>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A stray mark far down a sheet would otherwise make a block of millions of empty cells.
constexpr qint64 kMaxBlockCells = 4'000'000;

// The value as a spreadsheet shows a number at its full precision.
std::string shownDigits(double value)
{
    char buffer[40];
    const int n = std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return std::string(buffer, n > 0 ? std::size_t(n) : 0);
}

}

void SheetCells::set(int row, int column, const QString &text)
{
    if (row < 0 || column < 0)
        return;
    if (text.isEmpty())
        m_cells.erase({row, column});
    else
        m_cells[{row, column}] = text;
}

QString SheetCells::text(int row, int column) const
{
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? QString() : it->second;
}

std::vector<QStringList> SheetCells::block(const QString &path) const
{
    if (m_cells.empty())
        return {};
    const int lastRow = m_cells.rbegin()->first.first;
    int lastColumn = 0;
    for (const auto &[position, text] : m_cells)
        lastColumn = std::max(lastColumn, position.second);

    const qint64 rows = qint64(lastRow) + 1;
    const qint64 columns = qint64(lastColumn) + 1;
    if (rows * columns > kMaxBlockCells)
        throw InputError(QStringLiteral("تعذر قراءة الملف %1: الورقة أكبر مما يمكن قراءته (%2 صف × %3 عمود)")
                             .arg(QDir::toNativeSeparators(path)).arg(rows).arg(columns));

    std::vector<QStringList> block(static_cast<std::size_t>(rows));
    for (QStringList &row : block)
        row.resize(columns);
    for (const auto &[position, text] : m_cells)
        block[std::size_t(position.first)][position.second] = text;
    return block;
}

QString SheetCells::numberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    // A number that a spreadsheet's fifteen significant digits show as a thousandth is that
    // thousandth: adding 0.1 and 0.2 stores 0.30000000000000004 and shows 0.3. Anything the
    // sheet shows with more decimals reads as it is.
    const double thousandth = std::round(value * 1000.0) / 1000.0;
    if (thousandth != value && std::isfinite(thousandth) && shownDigits(thousandth) == shownDigits(value))
        value = thousandth;
    if (value == 0)
        return QStringLiteral("0");
    // Shortest round-trip digits in fixed notation; the longest a double can need is ~330.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(value, 'g', 17);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}
