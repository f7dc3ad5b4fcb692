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

// Another year set beside this one: its figures under the same names after "Last", and the
// difference; the comparison's screen and print show a trial balance's closing balances
// (this year's, last year's) or a statement line's amount and the difference.
inline const QString kLastPrevMadeen = QStringLiteral("LastPrevMadeen");
inline const QString kLastPrevDaeen = QStringLiteral("LastPrevDaeen");
inline const QString kLastTotMa = QStringLiteral("LastTotMa");
inline const QString kLastTotDa = QStringLiteral("LastTotDa");
inline const QString kLastBalMa = QStringLiteral("LastBalMa");
inline const QString kLastBalDa = QStringLiteral("LastBalDa");
inline const QString kLastMadeen = QStringLiteral("LastMadeen");
inline const QString kLastDaeen = QStringLiteral("LastDaeen");
inline const QString kLastBalanceMa = QStringLiteral("LastBalanceMa");
inline const QString kLastBalanceDa = QStringLiteral("LastBalanceDa");
inline const QString kAmount = QStringLiteral("Amount");
inline const QString kLastAmount = QStringLiteral("LastAmount");
inline const QString kDifference = QStringLiteral("Difference");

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

inline QStringList trialBalanceCompared()
{
    return trialBalance() + QStringList{kLastPrevMadeen, kLastPrevDaeen, kLastTotMa, kLastTotDa, kLastBalMa, kLastBalDa, kDifference};
}

inline QStringList periodTrialBalanceCompared()
{
    return periodTrialBalance() + QStringList{kLastMadeen, kLastDaeen, kLastBalanceMa, kLastBalanceDa, kDifference};
}

inline QStringList statementLinesCompared()
{
    return statementLines() + QStringList{kLastMadeen, kLastDaeen, kDifference};
}

// What the comparison's screen and print show of a trial balance, and of a statement.
inline QStringList trialBalanceShown()
{
    return {kAccNo, kAccName, kBalMa, kBalDa, kLastBalMa, kLastBalDa, kDifference};
}

inline QStringList statementShown()
{
    return {kSide, kAccNo, kAccName, kAmount, kLastAmount, kDifference};
}

} // namespace StatementColumns
