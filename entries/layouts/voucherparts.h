#pragma once

#include "reports/core/reportdefinition.h"

#include <QDate>
#include <QString>

// What every entry voucher prints the same way: its number, its page header, and the
// description box with the three signature places.
class VoucherParts
{
public:
    // At least two digits, then " / " and the month text under per-month numbering.
    static QString number(const QString &entityNo, bool perMonth, const QString &month);
    // Company name and the definition's title centred, the date, the logo at the top left.
    static ReportBand &addHeader(ReportDefinition &d, const QString &companyName, const QDate &date, const QString &logo);
    // "البيــــــــــــان" with the description framed, then "اعداد" (with the preparer's name
    // when given, else a dotted line), "مراجعة" and "اعتماد" over dotted lines.
    static void addSignatures(ReportBand &summary, qreal width, const QString &description, const QString &preparedBy);
};
