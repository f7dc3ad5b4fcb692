#pragma once

#include "reports/spreadsheet/orcusreferenceresolver.h"
#include "reports/spreadsheet/orcussharedstrings.h"
#include "reports/spreadsheet/orcussheet.h"

#include <orcus/spreadsheet/import_interface.hpp>

#include <memory>
#include <string>
#include <vector>

// What the orcus .xlsx and .ods filters fill: the sheets in workbook order and their strings.
// Only the filters' import interfaces are implemented, so the spreadsheet-model library (and
// with it ixion) is not needed.
class OrcusWorkbook : public orcus::spreadsheet::iface::import_factory
{
public:
    OrcusWorkbook();
    ~OrcusWorkbook() override;

    // Null when the workbook has no sheet.
    const OrcusSheet *firstSheet() const;

    orcus::spreadsheet::iface::import_shared_strings *get_shared_strings() override;
    orcus::spreadsheet::iface::import_reference_resolver *get_reference_resolver(
        orcus::spreadsheet::formula_ref_context_t cxt) override;
    orcus::spreadsheet::iface::import_sheet *append_sheet(orcus::spreadsheet::sheet_t sheet_index,
                                                         std::string_view name) override;
    orcus::spreadsheet::iface::import_sheet *get_sheet(std::string_view name) override;
    orcus::spreadsheet::iface::import_sheet *get_sheet(orcus::spreadsheet::sheet_t sheet_index) override;
    void finalize() override {}

private:
    OrcusSharedStrings m_strings;
    OrcusReferenceResolver m_resolver;
    std::vector<std::unique_ptr<OrcusSheet>> m_sheets;
    std::vector<std::string> m_names;
};
