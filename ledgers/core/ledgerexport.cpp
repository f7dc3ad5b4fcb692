#include "ledgers/core/ledgerexport.h"

namespace {

LedgerExport sheet(int headerRow, int firstRow, int firstColumn, QStringList captions, QStringList fields)
{
    return {headerRow, firstRow, firstColumn, std::move(captions), std::move(fields)};
}

} // namespace

LedgerExport LedgerExport::analyticalLines()
{
    return sheet(5, 6, 2,
                 {QStringLiteral("رقم القيد"), QStringLiteral("التاريخ"), QStringLiteral("مدين"), QStringLiteral("دائن"),
                  QStringLiteral("الوصف"), QStringLiteral("ر. المستند")},
                 {QStringLiteral("EntityNo"), QStringLiteral("XDate"), QStringLiteral("Madeen"), QStringLiteral("Daeen"),
                  QStringLiteral("moredesc"), QStringLiteral("docno")});
}

LedgerExport LedgerExport::balanceSummary()
{
    return sheet(5, 6, 2,
                 {QStringLiteral("رقم الحساب"), QStringLiteral("اسم الحساب"), QStringLiteral("مدين"), QStringLiteral("دائن"),
                  QStringLiteral("الرصيد")},
                 {QStringLiteral("AccNo"), QStringLiteral("AName"), QStringLiteral("Madeen"), QStringLiteral("daeen"),
                  QStringLiteral("Balance")});
}

LedgerExport LedgerExport::accountStatement()
{
    return sheet(0, 6, 4, {},
                 {QStringLiteral("EntityNo"), QStringLiteral("XDate"), QStringLiteral("Madeen"), QStringLiteral("Daeen"),
                  QStringLiteral("Description")});
}

LedgerExport LedgerExport::accountMovement()
{
    return sheet(1, 2, 1,
                 {QStringLiteral("مدين"), QStringLiteral("دائن"), QStringLiteral("رصيد مدين"), QStringLiteral("رصيد دائن"),
                  QStringLiteral("البيـــــــــــــــــــــان")},
                 {QStringLiteral("TotMa"), QStringLiteral("TotDa"), QStringLiteral("BalMa"), QStringLiteral("BalDa"),
                  QStringLiteral("AccName")});
}

LedgerExport LedgerExport::runningBalance()
{
    return sheet(1, 2, 1,
                 {QStringLiteral("ر. القيد"), QStringLiteral("التاريخ"), QStringLiteral("مدين"), QStringLiteral("دائن"),
                  QStringLiteral("الرصيد"), QStringLiteral("البيان"), QStringLiteral("ر.المستند")},
                 {QStringLiteral("EntityNo"), QStringLiteral("XDate"), QStringLiteral("Madeen"), QStringLiteral("Daeen"),
                  QStringLiteral("Balance"), QStringLiteral("moredesc"), QStringLiteral("docno")});
}

LedgerExport LedgerExport::monthlyJournal()
{
    return sheet(1, 2, 1,
                 {QStringLiteral("ر. القيد"), QStringLiteral("التاريخ"), QStringLiteral("ر.الحساب"),
                  QStringLiteral("اسم الحســــــــاب"), QStringLiteral("مدين"), QStringLiteral("دائن"),
                  QStringLiteral("شرح القيد"), QStringLiteral("رقم المستند"), QStringLiteral("البيان")},
                 {QStringLiteral("EntityNo"), QStringLiteral("XDate"), QStringLiteral("AccNo"), QStringLiteral("AName"),
                  QStringLiteral("Madeen"), QStringLiteral("Daeen"), QStringLiteral("Description"), QStringLiteral("docno"),
                  QStringLiteral("moredesc")});
}

LedgerExport LedgerExport::yearJournal()
{
    const QStringList fields{QStringLiteral("sn"),     QStringLiteral("EntityNo"), QStringLiteral("XDate"),
                             QStringLiteral("AccNo"),  QStringLiteral("Madeen"),   QStringLiteral("Daeen"),
                             QStringLiteral("Description"), QStringLiteral("AName")};
    return sheet(1, 2, 1, fields, fields);   // this grid is titled with the field names themselves
}

LedgerExport LedgerExport::trialBalanceAtDate()
{
    return sheet(1, 2, 1,
                 {QStringLiteral("رقم الحساب"), QStringLiteral("اسم الحساب"), QStringLiteral("مدين"), QStringLiteral("دائن"),
                  QStringLiteral("مدين"), QStringLiteral("دائن"), QStringLiteral("مدين"), QStringLiteral("دائن")},
                 {QStringLiteral("AccNo"), QStringLiteral("AccName"), QStringLiteral("MonMa"), QStringLiteral("MonDa"),
                  QStringLiteral("TotMa"), QStringLiteral("TotDa"), QStringLiteral("BalMa"), QStringLiteral("BalDa")});
}
