#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"

#include <QString>

struct DisposedList;

// The printed list of the disposals of a date range, A4 landscape.
class DisposedAssetsReport
{
public:
    static QString title();   // "كشف الاصول المستبعدة"
    static ReportDefinition definition(const QString &companyName, const QString &footer, const DisposedList &list);
    // Columns AccNo, Name, Xdate, Qty, UPrice, CancelDate, CancelQty, CancelPurpose.
    static ReportRows rows(const DisposedList &list);
};
