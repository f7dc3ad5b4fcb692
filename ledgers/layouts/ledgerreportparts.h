#pragma once

#include "ledgers/core/ledgerrows.h"
#include "reports/core/reportdefinition.h"
#include "reports/core/reportrows.h"

#include <QDate>
#include <QString>

// What the ledger reports share: the company and the labels they print, their rows for printing,
// the period line and the footer.
class LedgerReportParts
{
public:
    struct Heading
    {
        QString companyName;   // GenCompName
        QString footer;        // GenCompFooter
    };

    static inline const QString kAmountPattern = QStringLiteral("###,###,##0.000");
    static inline const QString kTotalPattern = QStringLiteral("###,###,###.000");

    // Amounts as Amounts, dates as day/month/year text, the rest as plain text.
    static ReportRows rows(const LedgerRows &rows);
    // "عن  الفترة من " + from + " الى " + " " + to, dates year/month/day.
    static QString periodLine(const QDate &from, const QDate &to);
    static QString printedDate(const QDate &date);   // yyyy/mm/dd
    // The footer text centred at the bottom of every page, with the page number when asked.
    static void addFooter(ReportDefinition &d, const QString &footer, bool pageNumber);
    // The statements' header: company, title, period line, account and the printing time.
    static void addStatementHeader(ReportDefinition &d, const QDate &from, const QDate &to, const QString &account,
                                   const Heading &heading);
    // Formatted amount, or empty text for zero when blankZero.
    static QString amountText(const Amount &amount, const QString &pattern, bool blankZero = false);
};
