#pragma once

#include "store/amount.h"

#include <QString>
#include <cstdint>
#include <variant>

// One value to export: text, an amount (a number shown with three decimals) or an integer.
// A default cell is left blank.
class SpreadsheetCell
{
public:
    SpreadsheetCell() = default;
    SpreadsheetCell(const QString &text) : m_value(text) {}
    SpreadsheetCell(const Amount &amount) : m_value(amount) {}
    SpreadsheetCell(std::int64_t integer) : m_value(integer) {}
    SpreadsheetCell(int integer) : m_value(std::int64_t(integer)) {}

    bool isBlank() const { return std::holds_alternative<std::monostate>(m_value); }
    const QString *text() const { return std::get_if<QString>(&m_value); }
    const Amount *amount() const { return std::get_if<Amount>(&m_value); }
    const std::int64_t *integer() const { return std::get_if<std::int64_t>(&m_value); }

private:
    std::variant<std::monostate, QString, Amount, std::int64_t> m_value;
};
