#pragma once

#include "reports/spreadsheet/orcusformula.h"
#include "reports/spreadsheet/orcusstyles.h"
#include "reports/spreadsheet/sheetcells.h"

#include <orcus/spreadsheet/import_interface.hpp>

#include <QDate>

#include <map>
#include <utility>

class OrcusSharedStrings;

// One worksheet as the orcus filters fill it: every value is kept as its text. A number's
// cell format is kept until the workbook's formats are known, so that a date stored as a
// serial number reads as a date; styles and the rest of the sheet's furniture are ignored.
class OrcusSheet : public orcus::spreadsheet::iface::import_sheet
{
public:
    explicit OrcusSheet(const OrcusSharedStrings &strings);

    const SheetCells &cells() const { return m_cells; }
    SheetCells &cells() { return m_cells; }
    // Numbers whose cell format shows a date or a time become that date or time.
    void applyFormats(const OrcusStyles &styles, const QDate &origin);

    orcus::spreadsheet::iface::import_formula *get_formula() override;

    void set_auto(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, std::string_view s) override;
    void set_string(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                    orcus::spreadsheet::string_id_t sindex) override;
    void set_value(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, double value) override;
    void set_bool(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, bool value) override;
    void set_date_time(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                       int year, int month, int day, int hour, int minute, double second) override;
    void set_format(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, std::size_t xf_index) override;
    void set_format(orcus::spreadsheet::row_t row_start, orcus::spreadsheet::col_t col_start,
                    orcus::spreadsheet::row_t row_end, orcus::spreadsheet::col_t col_end, std::size_t xf_index) override;
    void fill_down_cells(orcus::spreadsheet::row_t src_row, orcus::spreadsheet::col_t src_col,
                         orcus::spreadsheet::row_t range_size) override;
    orcus::spreadsheet::range_size_t get_sheet_size() const override;

private:
    using Position = std::pair<int, int>;
    void setNumber(int row, int column, std::optional<double> value);

    const OrcusSharedStrings &m_strings;
    SheetCells m_cells;
    OrcusFormula m_formula;
    std::map<Position, double> m_numbers;
    std::map<Position, std::size_t> m_formats;   // cell → cell format, where one is given
};
