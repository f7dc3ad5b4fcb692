#pragma once

#include <orcus/spreadsheet/import_interface.hpp>

#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

// The workbook's string table for the orcus filters; formatting of rich text is dropped and
// its segments joined.
class OrcusSharedStrings : public orcus::spreadsheet::iface::import_shared_strings
{
public:
    QString text(std::size_t index) const;
    // An .xlsx writes some characters as "_xHHHH_"; its texts are read as the characters.
    void decodeEscapes() { m_escaped = true; }

    std::size_t append(std::string_view s) override;
    std::size_t add(std::string_view s) override;

    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t) override {}
    void append_segment(std::string_view s) override;
    std::size_t commit_segments() override;

private:
    std::vector<std::string> m_strings;
    std::unordered_map<std::string, std::size_t> m_index;
    std::string m_segments;
    bool m_escaped = false;
};
