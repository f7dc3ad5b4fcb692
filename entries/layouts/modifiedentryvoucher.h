#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"

#include <QDate>
#include <QString>

class ResultSet;

// The voucher printed from entry modification: the reopened entry's lines with both totals,
// its description and three signature places over dotted lines.
class ModifiedEntryVoucher
{
public:
    struct Header
    {
        QString companyName;
        QString voucherNumber;   // as voucherNumber() writes it
        QDate date;
        QString logo;            // picture file; empty prints none
        QString description;
    };

    // At least two digits; under per-month numbering " / " and the month as the month field
    // shows it: "07 / 3".
    static QString voucherNumber(const QString &entityNo, bool perMonth, const QString &month);
    static ReportDefinition definition(const Header &header);
    // Buffer lines with the columns madeen, daeen, aname and accno.
    static ReportRows rows(const ResultSet &lines);
};
