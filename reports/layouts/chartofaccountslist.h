#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"

#include <QString>

class Connection;

// The printed chart of accounts: one framed line per account, account number and name.
class ChartOfAccountsList
{
public:
    static QString title();
    static ReportDefinition definition(const QString &companyName, const QString &footer);
    // Every account in number order, with the columns ano, aname and acclevel.
    static ReportRows rows(Connection &connection);
};
