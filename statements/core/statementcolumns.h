#pragma once

#include <QString>
#include <QStringList>

// The names of the trial balances' and final statements' columns. Their rows, grids and printed
// layouts and the command line's CSV header all name a column through these, and each listing's
// columns are listed here once, in the order its CSV header prints them.
namespace StatementColumns {

inline const QString kAccNo = QStringLiteral("AccNo");
inline const QString kAccName = QStringLiteral("AccName");
inline const QString kMadeen = QStringLiteral("Madeen");
inline const QString kDaeen = QStringLiteral("Daeen");
// The trial balance of a level: its CSV header and its screen have always spelt the account's
// number and name so.
inline const QString kTrialAccNo = QStringLiteral("Accno");
inline const QString kTrialAccName = QStringLiteral("accname");
inline const QString kPrevMadeen = QStringLiteral("PrevMadeen");
inline const QString kPrevDaeen = QStringLiteral("PrevDaeen");
inline const QString kTotMa = QStringLiteral("TotMa");
inline const QString kTotDa = QStringLiteral("TotDa");
inline const QString kBalMa = QStringLiteral("BalMa");
inline const QString kBalDa = QStringLiteral("BalDa");
// The trial balance of a year up to a date.
inline const QString kBalanceMa = QStringLiteral("BalanceMa");
inline const QString kBalanceDa = QStringLiteral("BalanceDa");
// A final statement: "M" for a debit line, "D" for a credit line; side by side, each side's name.
inline const QString kSide = QStringLiteral("side");
inline const QString kMadName = QStringLiteral("Mad_Name");
inline const QString kDaeName = QStringLiteral("Dae_Name");
// A final statement's screen: each side's amount as dinars and dirhams.
inline const QString kMDin = QStringLiteral("MDin");
inline const QString kMDrh = QStringLiteral("MDrh");
inline const QString kDDin = QStringLiteral("DDin");
inline const QString kDDrh = QStringLiteral("DDrh");

inline QStringList trialBalance()
{
    return {kTrialAccNo, kTrialAccName, kPrevMadeen, kPrevDaeen, kTotMa, kTotDa, kBalMa, kBalDa};
}

inline QStringList periodTrialBalance()
{
    return {kAccNo, kAccName, kMadeen, kDaeen, kBalanceMa, kBalanceDa};
}

// A final statement's lines, one side after the other.
inline QStringList statementLines()
{
    return {kSide, kAccNo, kAccName, kMadeen, kDaeen};
}

// A final statement printed side by side.
inline QStringList sideBySide()
{
    return {kMadeen, kMadName, kDaeen, kDaeName};
}

} // namespace StatementColumns
