#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"
#include "statements/core/finalstatement.h"

#include <QString>

// The trading account and the operating cost account: debit side on the right and credit
// side on the left, each amount in dinars and dirhams, the totals and the result line.
class SideBySideStatementReport
{
public:
    struct Header
    {
        QString companyName;
        QString operatorLevel;   // the main window's operator-level panel
        QString footer;
    };

    static ReportDefinition definition(const Header &header, const FinalStatement::Result &result);
    // One row per pair of lines: Madeen, Mad_Name, Daeen, Dae_Name; the side that has run out
    // is left empty, so it prints blank rather than 0.
    static ReportRows rows(const FinalStatement::Result &result);
};
