#pragma once

#include "reports/spreadsheet/orcusreferenceresolver.h"
#include "reports/spreadsheet/orcussharedstrings.h"
#include "reports/spreadsheet/orcussheet.h"
#include "reports/spreadsheet/orcusstyles.h"

#include <orcus/spreadsheet/import_interface.hpp>

#include <QDate>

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
    OrcusSheet *firstSheet();

    orcus::spreadsheet::iface::import_global_settings *get_global_settings() override;
    orcus::spreadsheet::iface::import_shared_strings *get_shared_strings() override;
    orcus::spreadsheet::iface::import_styles *get_styles() override;
    orcus::spreadsheet::iface::import_reference_resolver *get_reference_resolver(
        orcus::spreadsheet::formula_ref_context_t cxt) override;
    orcus::spreadsheet::iface::import_sheet *append_sheet(orcus::spreadsheet::sheet_t sheet_index,
                                                         std::string_view name) override;
    orcus::spreadsheet::iface::import_sheet *get_sheet(std::string_view name) override;
    orcus::spreadsheet::iface::import_sheet *get_sheet(orcus::spreadsheet::sheet_t sheet_index) override;
    void finalize() override {}

    // The cell formats, which come after the sheets, and the day date serial numbers count
    // from as far as the filter tells it.
    const OrcusStyles &styles() const { return m_styles; }
    OrcusSharedStrings &strings() { return m_strings; }
    QDate origin() const { return m_settings.origin.isValid() ? m_settings.origin : QDate(1899, 12, 30); }

private:
    // The day a date serial number counts from: 30 December 1899, or 1 January 1904 in a
    // workbook of the 1904 date system.
    class Settings : public orcus::spreadsheet::iface::import_global_settings
    {
    public:
        QDate origin{1899, 12, 30};
        void set_origin_date(int year, int month, int day) override { origin = QDate(year, month, day); }
        void set_default_formula_grammar(orcus::spreadsheet::formula_grammar_t grammar) override { m_grammar = grammar; }
        orcus::spreadsheet::formula_grammar_t get_default_formula_grammar() const override { return m_grammar; }
        void set_character_set(orcus::character_set_t) override {}

    private:
        orcus::spreadsheet::formula_grammar_t m_grammar = orcus::spreadsheet::formula_grammar_t::unknown;
    };

    Settings m_settings;
    OrcusStyles m_styles;
    OrcusSharedStrings m_strings;
    OrcusReferenceResolver m_resolver;
    std::vector<std::unique_ptr<OrcusSheet>> m_sheets;
    std::vector<std::string> m_names;
};
