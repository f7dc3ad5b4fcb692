#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"
#include "statements/layouts/sidebysidestatementreport.h"
#include "statements/core/finalstatement.h"

// The balance sheet: assets on the right, liabilities on the left, amounts printed whole,
// each side's total and no result line.
class BalanceSheetReport
{
public:
    using Header = SideBySideStatementReport::Header;

    static ReportDefinition definition(const Header &header, const FinalStatement::Result &result);
    // As the side-by-side statements: Madeen, Mad_Name, Daeen, Dae_Name.
    static ReportRows rows(const FinalStatement::Result &result) { return SideBySideStatementReport::rows(result); }
};
