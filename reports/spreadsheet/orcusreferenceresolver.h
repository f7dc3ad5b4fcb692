#pragma once

#include <orcus/spreadsheet/import_interface.hpp>

// Reads the A1-style references the filters hand over ("B7", "$A$1:$C$9", "Sheet1!A1",
// "[.A1:.C3]"). Every reference is taken on the first sheet: the reader keeps no other.
class OrcusReferenceResolver : public orcus::spreadsheet::iface::import_reference_resolver
{
public:
    orcus::spreadsheet::src_address_t resolve_address(std::string_view address) override;
    orcus::spreadsheet::src_range_t resolve_range(std::string_view range) override;
};
