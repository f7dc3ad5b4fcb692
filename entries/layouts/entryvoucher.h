#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"

#include <QDate>
#include <QString>

class ResultSet;

// The printed journal voucher: one entry's lines with both totals, its description and the
// three signature places.
class EntryVoucher
{
public:
    struct Header
    {
        QString companyName;
        QString voucherNumber;   // as voucherNumber() writes it
        QDate date;
        QString logo;            // picture file; empty prints none
        QString description;
        QString preparedBy;      // the operator's name under "اعـــــــــداد"
    };

    // At least two digits, and " / " with the month under per-month numbering: "07 / 03".
    static QString voucherNumber(const QString &entityNo, bool perMonth, const QDate &date);
    static ReportDefinition definition(const Header &header);
    // Buffer lines with the columns madeen, daeen, aname, moredesc, docno and accno.
    static ReportRows rows(const ResultSet &lines);
};
