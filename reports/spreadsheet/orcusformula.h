#pragma once

#include <orcus/spreadsheet/import_interface.hpp>

#include <QString>

#include <functional>
#include <optional>

class SheetCells;

// A formula cell reads as the result the file saved with it; the formula itself is not kept.
// A number result is handed to `number` as well, for the cell's format to read.
class OrcusFormula : public orcus::spreadsheet::iface::import_formula
{
public:
    using NumberSink = std::function<void(int row, int column, std::optional<double> value)>;
    OrcusFormula(SheetCells &cells, NumberSink number) : m_cells(cells), m_number(std::move(number)) {}

    void set_position(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col) override;
    void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(std::size_t) override {}
    void set_result_string(std::string_view value) override;
    void set_result_value(double value) override;
    void set_result_bool(bool value) override;
    void set_result_empty() override;
    void commit() override;

private:
    SheetCells &m_cells;
    NumberSink m_number;
    orcus::spreadsheet::row_t m_row = -1;
    orcus::spreadsheet::col_t m_column = -1;
    QString m_result;
    std::optional<double> m_value;
};
