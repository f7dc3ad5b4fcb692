/*
 * Holds the fixed spreadsheet layouts for each ledger listing: the caption row, the first data row
 * and column, and captions paired by position with the row columns they head. Every layout is
 * built through one helper, and each field must name a column that the listing's rows actually
 * hold.
 */
#include "ledgers/core/ledgerexport.h"

#include "ledgers/core/balancesummary.h"
#include "ledgers/core/ledgercolumns.h"

namespace {

LedgerExport sheet(int headerRow, int firstRow, int firstColumn, QStringList captions, QStringList fields)
{
    // Brace order follows the struct: headerRow, firstRow, firstColumn, captions, fields.
    return {headerRow, firstRow, firstColumn, std::move(captions), std::move(fields)};
}

} // namespace

LedgerExport LedgerExport::analyticalLines()
{
    // Captions go on row 5 and data starts on row 6, in column 2; there are six captions for six
    // fields.
    return sheet(5, 6, 2,
                 {QStringLiteral("رقم القيد"), QStringLiteral("التاريخ"), QStringLiteral("مدين"), QStringLiteral("دائن"),
                  QStringLiteral("الوصف"), QStringLiteral("ر. المستند")},
                 {LedgerColumns::kEntityNo, LedgerColumns::kXDate, LedgerColumns::kMadeen, LedgerColumns::kDaeen,
                  LedgerColumns::kMoreDesc, LedgerColumns::kDocNo});
}

LedgerExport LedgerExport::balanceSummary()
{
    // The credit field is the summary's own lowercase name, the alias its query gives the summed
    // column, not the stored Daeen.
    return sheet(5, 6, 2,
                 {QStringLiteral("رقم الحساب"), QStringLiteral("اسم الحساب"), QStringLiteral("مدين"), QStringLiteral("دائن"),
                  QStringLiteral("الرصيد")},
                 {LedgerColumns::kAccNo, LedgerColumns::kAName, LedgerColumns::kMadeen, BalanceSummary::kDaeen,
                  LedgerColumns::kBalance});
}

LedgerExport LedgerExport::accountStatement()
{
    // Header row 0 with no captions: only data is written, from row 6, column 4.
    return sheet(0, 6, 4, {},
                 {LedgerColumns::kEntityNo, LedgerColumns::kXDate, LedgerColumns::kMadeen, LedgerColumns::kDaeen,
                  LedgerColumns::kDescription});
}

LedgerExport LedgerExport::accountMovement()
{
    return sheet(1, 2, 1,
                 {QStringLiteral("مدين"), QStringLiteral("دائن"), QStringLiteral("رصيد مدين"), QStringLiteral("رصيد دائن"),
                  QStringLiteral("البيـــــــــــــــــــــان")},
                 {LedgerColumns::kTotMa, LedgerColumns::kTotDa, LedgerColumns::kBalMa, LedgerColumns::kBalDa,
                  LedgerColumns::kAccName});
}

LedgerExport LedgerExport::runningBalance()
{
    // Balance is the column the pager appends, so the exported rows must come from a listing that
    // carries a running balance.
    return sheet(1, 2, 1,
                 {QStringLiteral("ر. القيد"), QStringLiteral("التاريخ"), QStringLiteral("مدين"), QStringLiteral("دائن"),
                  QStringLiteral("الرصيد"), QStringLiteral("البيان"), QStringLiteral("ر.المستند")},
                 {LedgerColumns::kEntityNo, LedgerColumns::kXDate, LedgerColumns::kMadeen, LedgerColumns::kDaeen,
                  LedgerColumns::kBalance, LedgerColumns::kMoreDesc, LedgerColumns::kDocNo});
}

LedgerExport LedgerExport::monthlyJournal()
{
    // Nine captions for nine fields; Description and moredesc are separate columns, placed seventh
    // and ninth.
    return sheet(1, 2, 1,
                 {QStringLiteral("ر. القيد"), QStringLiteral("التاريخ"), QStringLiteral("ر.الحساب"),
                  QStringLiteral("اسم الحســــــــاب"), QStringLiteral("مدين"), QStringLiteral("دائن"),
                  QStringLiteral("شرح القيد"), QStringLiteral("رقم المستند"), QStringLiteral("البيان")},
                 {LedgerColumns::kEntityNo, LedgerColumns::kXDate, LedgerColumns::kAccNo, LedgerColumns::kAName,
                  LedgerColumns::kMadeen, LedgerColumns::kDaeen, LedgerColumns::kDescription, LedgerColumns::kDocNo,
                  LedgerColumns::kMoreDesc});
}

LedgerExport LedgerExport::yearJournal()
{
    const QStringList fields{LedgerColumns::kSn,     LedgerColumns::kEntityNo, LedgerColumns::kXDate,
                             LedgerColumns::kAccNo,  LedgerColumns::kMadeen,   LedgerColumns::kDaeen,
                             LedgerColumns::kDescription, LedgerColumns::kAName};
    // Captions and fields are the same list, so the sheet's header shows the raw column names.
    return sheet(1, 2, 1, fields, fields);   // this grid is titled with the field names themselves
}

LedgerExport LedgerExport::trialBalanceAtDate()
{
    // The three debit and credit caption pairs head, in order, the month's, the running total's
    // and the balance's two sides.
    return sheet(1, 2, 1,
                 {QStringLiteral("رقم الحساب"), QStringLiteral("اسم الحساب"), QStringLiteral("مدين"), QStringLiteral("دائن"),
                  QStringLiteral("مدين"), QStringLiteral("دائن"), QStringLiteral("مدين"), QStringLiteral("دائن")},
                 {LedgerColumns::kAccNo, LedgerColumns::kAccName, LedgerColumns::kMonMa, LedgerColumns::kMonDa,
                  LedgerColumns::kTotMa, LedgerColumns::kTotDa, LedgerColumns::kBalMa, LedgerColumns::kBalDa});
}
