/*
 * Turns A1-style references into zero-based addresses on sheet 0. Surrounding brackets are
 * removed, and any sheet prefix is cut at the last '!' or '.'. The letters and digits are then
 * parsed, each with an optional leading '$'. Input that is malformed or too large throws
 * orcus::invalid_arg_error, quoting the whole reference.
 */
#include "reports/spreadsheet/orcusreferenceresolver.h"

#include <orcus/exception.hpp>

#include <string>

namespace {

std::string_view Strip_Brackets(std::string_view s)
{
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']')
        return s.substr(1, s.size() - 2);
    return s;
}

// Drops a sheet prefix: "Sheet1!A1", "'My sheet'!A1", ".A1", "Sheet1.A1".
std::string_view Cell_Part(std::string_view s)
{
    // The last separator is used, so a quoted sheet name that contains '.' or '!' is still cut off
    // whole.
    const std::size_t cut = s.find_last_of("!.");
    return cut == std::string_view::npos ? s : s.substr(cut + 1);
}

orcus::spreadsheet::src_address_t Parse_Cell(std::string_view whole, std::string_view s)
{
    const auto bad = [whole] { return orcus::invalid_arg_error("not a cell address: " + std::string(whole)); };
    std::size_t i = 0;
    if (i < s.size() && s[i] == '$')
        ++i;
    long column = 0;
    const std::size_t letters = i;
    // Letters count in base 26 with A=1, and the & ~0x20 makes the letters uppercase. "AB" gives
    // 1×26 + 2 = 28, which becomes column index 27. The limits are 16384 columns and 1048576 rows,
    // the same as get_sheet_size.
    for (; i < s.size() && ((s[i] >= 'A' && s[i] <= 'Z') || (s[i] >= 'a' && s[i] <= 'z')); ++i) {
        column = column * 26 + ((s[i] & ~0x20) - 'A' + 1);
        if (column > 16384)
            throw bad();
    }
    if (i == letters)
        throw bad();
    if (i < s.size() && s[i] == '$')
        ++i;
    long row = 0;
    const std::size_t digits = i;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        row = row * 10 + (s[i] - '0');
        if (row > 1048576)
            throw bad();
    }
    // Rejects a missing row number, trailing text such as "A1x", and row 0.
    if (i == digits || i != s.size() || row == 0)
        throw bad();
    return {0, orcus::spreadsheet::row_t(row - 1), orcus::spreadsheet::col_t(column - 1)};
}

}

orcus::spreadsheet::src_address_t OrcusReferenceResolver::resolve_address(std::string_view address)
{
    return Parse_Cell(address, Cell_Part(Strip_Brackets(address)));
}

orcus::spreadsheet::src_range_t OrcusReferenceResolver::resolve_range(std::string_view range)
{
    const std::string_view inner = Strip_Brackets(range);
    const std::size_t colon = inner.find(':');
    // Without a colon the range is a single cell. Otherwise each end is parsed on its own, so
    // "$A$1:$C$9" gives rows 0..8 and columns 0..2.
    if (colon == std::string_view::npos) {
        const auto cell = Parse_Cell(range, Cell_Part(inner));
        return {cell, cell};
    }
    return {Parse_Cell(range, Cell_Part(inner.substr(0, colon))),
            Parse_Cell(range, Cell_Part(inner.substr(colon + 1)))};
}
