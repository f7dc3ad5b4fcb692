/*
 * Gathers one formula cell's saved result between set_position and commit. commit then writes the
 * text into the shared cells and hands the number, or its absence, to the sink. Afterwards the
 * position returns to −1 and the result is cleared, so each cell needs its own set_position.
 */
#include "reports/spreadsheet/orcusformula.h"

#include "reports/spreadsheet/sheetcells.h"

void OrcusFormula::set_position(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col)
{
    m_row = row;
    m_column = col;
    m_result.clear();
    m_value.reset();
}

void OrcusFormula::set_result_string(std::string_view value)
{
    m_result = QString::fromUtf8(value.data(), qsizetype(value.size()));
    m_value.reset();
}

void OrcusFormula::set_result_value(double value)
{
    // Only a number result keeps m_value. The other result kinds reset it, so the sink clears any
    // number left from before.
    m_result = SheetCells::numberText(value);
    m_value = value;
}

void OrcusFormula::set_result_bool(bool value)
{
    m_result = value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    m_value.reset();
}

void OrcusFormula::set_result_empty()
{
    m_result.clear();
    m_value.reset();
}

void OrcusFormula::commit()
{
    m_cells.set(m_row, m_column, m_result);
    m_number(m_row, m_column, m_value);
    m_row = m_column = -1;
    m_result.clear();
    m_value.reset();
}
