#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"
#include "statements/core/finalstatement.h"

#include <QString>

// The revenues and expenses account and the profit and loss account: one list of the
// month's lines with debit and credit columns, the totals and the net result.
class StatementListReport
{
public:
    static ReportDefinition definition(const QString &companyName, const FinalStatement::Result &result);
    // Debit lines then credit lines: AccNo, AccName, Madeen, Daeen.
    static ReportRows rows(const FinalStatement::Result &result);
};
