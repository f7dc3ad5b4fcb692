/*
 * Fills SheetCells as the filters report cells, writing each value as text straight away. Number
 * cells are also recorded in m_numbers, and cell formats in m_formats, both keyed by (row, column)
 * in row-major order. Formula results come through m_formula, which calls back into setNumber.
 * applyFormats has to run after every cell and format has arrived; it then rewrites the number
 * cells whose format shows a date or time.
 */
#include "reports/spreadsheet/orcussheet.h"

#include "reports/spreadsheet/orcussharedstrings.h"

#include <QDate>
#include <QTime>
#include <cmath>

OrcusSheet::OrcusSheet(const OrcusSharedStrings &strings)
    : m_strings(strings),
      m_formula(m_cells, [this](int row, int column, std::optional<double> value) { setNumber(row, column, value); })
{
}

void OrcusSheet::setNumber(int row, int column, std::optional<double> value)
{
    // The entry is removed when there is no number, so a cell later overwritten with text no
    // longer counts as a number when formats are applied.
    if (value)
        m_numbers[{row, column}] = *value;
    else
        m_numbers.erase({row, column});
}

orcus::spreadsheet::iface::import_formula *OrcusSheet::get_formula()
{
    return &m_formula;
}

void OrcusSheet::set_auto(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, std::string_view s)
{
    m_cells.set(row, col, QString::fromUtf8(s.data(), qsizetype(s.size())));
    setNumber(row, col, std::nullopt);
}

void OrcusSheet::set_string(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                            orcus::spreadsheet::string_id_t sindex)
{
    m_cells.set(row, col, m_strings.text(sindex));
    setNumber(row, col, std::nullopt);
}

void OrcusSheet::set_value(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, double value)
{
    m_cells.set(row, col, SheetCells::numberText(value));
    setNumber(row, col, value);
}

void OrcusSheet::set_bool(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, bool value)
{
    m_cells.set(row, col, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    setNumber(row, col, std::nullopt);
}

void OrcusSheet::set_format(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, std::size_t xf_index)
{
    m_formats[{row, col}] = xf_index;
}

void OrcusSheet::set_format(orcus::spreadsheet::row_t row_start, orcus::spreadsheet::col_t col_start,
                            orcus::spreadsheet::row_t row_end, orcus::spreadsheet::col_t col_end, std::size_t xf_index)
{
    // Only the cells that hold a number need their format; a range over a whole column or
    // row would otherwise fill the map with empty cells.
    for (auto it = m_numbers.lower_bound({row_start, col_start}); it != m_numbers.end() && it->first.first <= row_end; ++it) {
        if (it->first.second >= col_start && it->first.second <= col_end)
            m_formats[it->first] = xf_index;
    }
}

void OrcusSheet::applyFormats(const OrcusStyles &styles, const QDate &origin)
{
    // Formats on cells without numbers are skipped. An empty result from serialText leaves the
    // number's text in place.
    for (const auto &[position, xf] : m_formats) {
        const auto number = m_numbers.find(position);
        if (number == m_numbers.end())
            continue;
        const QString text = OrcusStyles::serialText(number->second, origin, styles.kind(xf));
        if (!text.isEmpty())
            m_cells.set(position.first, position.second, text);
    }
}

void OrcusSheet::set_date_time(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                               int year, int month, int day, int hour, int minute, double second)
{
    // The same texts the .xls reader gives for dates and date-times.
    QString text = QDate(year, month, day).toString(QStringLiteral("yyyy-MM-dd"));
    // Seconds are rounded, so 13:05:07.6 becomes 13:05:08. A time of exactly midnight adds
    // nothing, leaving the date alone.
    const QTime time = QTime(0, 0).addSecs(hour * 3600 + minute * 60 + int(std::lround(second)));
    if (time != QTime(0, 0))
        text += QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    m_cells.set(row, col, text);
    setNumber(row, col, std::nullopt);
}

void OrcusSheet::fill_down_cells(orcus::spreadsheet::row_t src_row, orcus::spreadsheet::col_t src_col,
                                 orcus::spreadsheet::row_t range_size)
{
    // The source cell's text, number and format are copied to the range_size rows below it. A
    // range_size of 3 from row 5 fills rows 6, 7 and 8.
    const QString text = m_cells.text(src_row, src_col);
    const auto number = m_numbers.find({src_row, src_col});
    const auto format = m_formats.find({src_row, src_col});
    for (orcus::spreadsheet::row_t i = 1; i <= range_size; ++i) {
        m_cells.set(src_row + i, src_col, text);
        setNumber(src_row + i, src_col, number == m_numbers.end() ? std::nullopt : std::optional<double>(number->second));
        if (format != m_formats.end())
            m_formats[{src_row + i, src_col}] = format->second;
    }
}

orcus::spreadsheet::range_size_t OrcusSheet::get_sheet_size() const
{
    // The size is fixed at 1048576 rows by 16384 columns, the same limits that Parse_Cell
    // enforces.
    return {1048576, 16384};
}
