#include "reports/spreadsheet/orcussheet.h"

#include "reports/spreadsheet/orcussharedstrings.h"

#include <QDate>
#include <QTime>
#include <cmath>

OrcusSheet::OrcusSheet(const OrcusSharedStrings &strings)
    : m_strings(strings), m_formula(m_cells)
{
}

orcus::spreadsheet::iface::import_formula *OrcusSheet::get_formula()
{
    return &m_formula;
}

void OrcusSheet::set_auto(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, std::string_view s)
{
    m_cells.set(row, col, QString::fromUtf8(s.data(), qsizetype(s.size())));
}

void OrcusSheet::set_string(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                            orcus::spreadsheet::string_id_t sindex)
{
    m_cells.set(row, col, m_strings.text(sindex));
}

void OrcusSheet::set_value(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, double value)
{
    m_cells.set(row, col, SheetCells::numberText(value));
}

void OrcusSheet::set_bool(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, bool value)
{
    m_cells.set(row, col, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void OrcusSheet::set_date_time(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                               int year, int month, int day, int hour, int minute, double second)
{
    // The same texts the .xls reader gives for dates and date-times.
    QString text = QDate(year, month, day).toString(QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime(0, 0).addSecs(hour * 3600 + minute * 60 + int(std::lround(second)));
    if (time != QTime(0, 0))
        text += QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    m_cells.set(row, col, text);
}

void OrcusSheet::fill_down_cells(orcus::spreadsheet::row_t src_row, orcus::spreadsheet::col_t src_col,
                                 orcus::spreadsheet::row_t range_size)
{
    const QString text = m_cells.text(src_row, src_col);
    for (orcus::spreadsheet::row_t i = 1; i <= range_size; ++i)
        m_cells.set(src_row + i, src_col, text);
}

orcus::spreadsheet::range_size_t OrcusSheet::get_sheet_size() const
{
    return {1048576, 16384};
}
