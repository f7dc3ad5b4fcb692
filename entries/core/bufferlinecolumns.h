#pragma once

#include <QString>
#include <QStringList>

// The columns of an entry's lines as the operator's buffers hold them: the lines' grids, the
// printed vouchers and the writers that copy them into the books name a column through these.
namespace BufferLineColumns {

inline const QString kSn = QStringLiteral("sn");
inline const QString kMadeen = QStringLiteral("madeen");
inline const QString kDaeen = QStringLiteral("daeen");
inline const QString kAccNo = QStringLiteral("accno");
inline const QString kAName = QStringLiteral("aname");
inline const QString kMoreDesc = QStringLiteral("moredesc");
inline const QString kDocNo = QStringLiteral("docno");
inline const QString kEntityNo = QStringLiteral("entityno");
inline const QString kXDate = QStringLiteral("xdate");
inline const QString kDescription = QStringLiteral("description");

// A line as the buffers hand it over, in this order.
inline QStringList line()
{
    return {kSn, kMadeen, kDaeen, kAccNo, kAName, kMoreDesc, kDocNo, kEntityNo, kXDate, kDescription};
}

// The columns that hold amounts.
inline QStringList amounts()
{
    return {kMadeen, kDaeen};
}

} // namespace BufferLineColumns
