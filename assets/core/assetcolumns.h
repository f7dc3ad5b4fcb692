#pragma once

#include <QString>
#include <QStringList>

// The names of the fixed-asset listings' columns. Their rows, grids and printed layouts and the
// command line's CSV header all name a column through these, and each listing's columns are
// listed here once, in the order its CSV header prints them.
namespace AssetColumns {

// How the screens write a total under a listing: grouped by thousands, as every figure.
inline const QString kTotalPattern = QStringLiteral("###,###,##0.000");

inline const QString kSn = QStringLiteral("Sn");
inline const QString kAccNo = QStringLiteral("AccNo");
inline const QString kName = QStringLiteral("Name");
inline const QString kXdate = QStringLiteral("Xdate");
inline const QString kQty = QStringLiteral("Qty");
inline const QString kUPrice = QStringLiteral("UPrice");
inline const QString kTotal = QStringLiteral("Total");
inline const QString kPrevinterset = QStringLiteral("Previnterset");
inline const QString kDeptNo = QStringLiteral("DeptNo");
// A depreciation schedule's figures at its date.
inline const QString kInterset = QStringLiteral("Interset");
inline const QString kTotinterset = QStringLiteral("Totinterset");
inline const QString kBalance = QStringLiteral("Balance");
// A disposal.
inline const QString kCancelDate = QStringLiteral("CancelDate");
inline const QString kCancelQty = QStringLiteral("CancelQty");
inline const QString kCancelPurpose = QStringLiteral("CancelPurpose");

// An account's assets bought in a date range.
inline QStringList accountList()
{
    return {kAccNo, kName, kXdate, kQty, kUPrice, kTotal};
}

// A department's custody: the account is not printed.
inline QStringList custodyList()
{
    return {kName, kXdate, kQty, kUPrice, kTotal};
}

inline QStringList schedule()
{
    return {kName, kXdate, kQty, kUPrice, kTotal, kInterset, kPrevinterset, kTotinterset, kBalance};
}

inline QStringList disposals()
{
    return {kAccNo, kName, kXdate, kQty, kUPrice, kCancelDate, kCancelQty, kCancelPurpose};
}

} // namespace AssetColumns
