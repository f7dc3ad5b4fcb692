#pragma once

#include <QString>

// The names of the ledger listings' columns: the books' own (details, acclist) and those a
// listing works out. The rows, the grids, the printed layouts, the spreadsheets and the command
// line's CSV header all name a column through these; the CSV header prints them as they stand.
namespace LedgerColumns {

// As details stores them.
inline const QString kSn = QStringLiteral("sn");
inline const QString kMon = QStringLiteral("mon");
inline const QString kYr = QStringLiteral("yr");
inline const QString kEntityNo = QStringLiteral("EntityNo");
inline const QString kXDate = QStringLiteral("XDate");
inline const QString kAccNo = QStringLiteral("AccNo");
inline const QString kMadeen = QStringLiteral("Madeen");
inline const QString kDaeen = QStringLiteral("Daeen");
inline const QString kDescription = QStringLiteral("Description");
inline const QString kMoreDesc = QStringLiteral("moredesc");
inline const QString kDocNo = QStringLiteral("docno");
// The chart's name of the line's account.
inline const QString kAName = QStringLiteral("AName");

// Worked out by a listing: the balance after a line or of an account, an account's or a
// month's name, and the month's, the running total's and the balance's two sides.
inline const QString kBalance = QStringLiteral("Balance");
inline const QString kAccName = QStringLiteral("AccName");
inline const QString kMonMa = QStringLiteral("MonMa");
inline const QString kMonDa = QStringLiteral("MonDa");
inline const QString kTotMa = QStringLiteral("TotMa");
inline const QString kTotDa = QStringLiteral("TotDa");
inline const QString kBalMa = QStringLiteral("BalMa");
inline const QString kBalDa = QStringLiteral("BalDa");

} // namespace LedgerColumns
