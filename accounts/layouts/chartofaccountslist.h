#pragma once

#include "reports/core/reportdefinition.h"

#include <QString>

// The printed chart of accounts: one framed line per account, account number and name. The
// rows are the chart's own list (ano, aname, acclevel).
class ChartOfAccountsList
{
public:
    static QString title();
    static ReportDefinition definition(const QString &companyName, const QString &footer);
};
