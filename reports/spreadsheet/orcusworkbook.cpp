/*
 * Gives the orcus import filters the objects they fill: one settings, styles, shared strings and
 * reference resolver object each, owned by the workbook and handed out by address, and the sheets,
 * created in order by append_sheet. m_names holds each sheet's name at the sheet's index, so the
 * lookup by name walks that parallel vector. m_strings is handed to every sheet and is declared
 * before m_sheets, so the sheets are destroyed first.
 */
#include "reports/spreadsheet/orcusworkbook.h"

OrcusWorkbook::OrcusWorkbook() = default;
OrcusWorkbook::~OrcusWorkbook() = default;

const OrcusSheet *OrcusWorkbook::firstSheet() const
{
    return m_sheets.empty() ? nullptr : m_sheets.front().get();
}

OrcusSheet *OrcusWorkbook::firstSheet()
{
    return m_sheets.empty() ? nullptr : m_sheets.front().get();
}

orcus::spreadsheet::iface::import_global_settings *OrcusWorkbook::get_global_settings()
{
    return &m_settings;
}

orcus::spreadsheet::iface::import_styles *OrcusWorkbook::get_styles()
{
    return &m_styles;
}


orcus::spreadsheet::iface::import_shared_strings *OrcusWorkbook::get_shared_strings()
{
    return &m_strings;
}

orcus::spreadsheet::iface::import_reference_resolver *OrcusWorkbook::get_reference_resolver(
    orcus::spreadsheet::formula_ref_context_t)
{
    return &m_resolver;
}

orcus::spreadsheet::iface::import_sheet *OrcusWorkbook::append_sheet(orcus::spreadsheet::sheet_t sheet_index,
                                                                    std::string_view name)
{
    // The filters number sheets from 0 in order; anything else means a confused file.
    if (sheet_index != orcus::spreadsheet::sheet_t(m_sheets.size()))
        return nullptr;
    // The index must equal the current count: 0 is accepted first, then 1. A first call with index
    // 1 returns null and adds nothing.
    m_sheets.push_back(std::make_unique<OrcusSheet>(m_strings));
    m_names.emplace_back(name);
    return m_sheets.back().get();
}

orcus::spreadsheet::iface::import_sheet *OrcusWorkbook::get_sheet(std::string_view name)
{
    // The first sheet with the name wins; an unknown name gives null.
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name)
            return m_sheets[i].get();
    return nullptr;
}

orcus::spreadsheet::iface::import_sheet *OrcusWorkbook::get_sheet(orcus::spreadsheet::sheet_t sheet_index)
{
    if (sheet_index < 0 || std::size_t(sheet_index) >= m_sheets.size())
        return nullptr;
    return m_sheets[std::size_t(sheet_index)].get();
}
