#pragma once

#include "reports/core/reportdefinition.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Amount;
class ReportTable;

// What the fixed-asset reports print the same way: the page header with the inputs the rows
// came from, the footer with the page number, and how their cells are written.
class AssetReportParts
{
public:
    // Company name (14 pt), the title, then one centred line per input; printing date and time
    // at the left.
    static void addHeader(ReportDefinition &d, const QString &companyName, const QStringList &inputs);
    // The company footer and "صفحة" with the page number.
    static void addFooter(ReportDefinition &d, const QString &footer);
    // "من yyyy/mm/dd الى yyyy/mm/dd".
    static QString range(const QDate &from, const QDate &to);
    static QString date(const QDate &date);      // yyyy/mm/dd, empty for none
    static QString amount(const Amount &value);  // three decimals
    static constexpr const char *kAmountPattern = "0.000";
};
