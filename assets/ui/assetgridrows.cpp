/*
 * Converts the records returned by the asset core into ResultSets that the grids show. Each row
 * becomes a list of optional byte arrays. Text is encoded with TextCodec, amounts become decimal
 * text in Latin-1, dates become ISO text, and an absent value becomes an empty optional, which
 * reaches the grid as a null. In each builder, the setColumns list and the values passed to
 * appendRow must be in the same order.
 */
#include "assets/ui/assetgridrows.h"

#include "assets/core/assetcolumns.h"
#include "assets/core/assetrecord.h"
#include "assets/core/depreciationschedule.h"
#include "assets/core/disposedassets.h"
#include "store/amount.h"
#include "store/textcodec.h"

#include <QDate>

namespace {

using Cell = std::optional<QByteArray>;

Cell text(const QString &value) { return TextCodec::encode(value); }
Cell amount(const Amount &value) { return value.toDecimalText().toLatin1(); }
// An invalid date becomes a null cell, not an empty string; a valid one is written as yyyy-MM-dd.
Cell date(const QDate &value)
{
    if (!value.isValid())
        return std::nullopt;
    return value.toString(Qt::ISODate).toLatin1();
}

} // namespace

ResultSet AssetGridRows::assets(const std::vector<AssetRecord> &rows)
{
    ResultSet result;
    result.setColumns({AssetColumns::kSn, AssetColumns::kName, AssetColumns::kAccNo, AssetColumns::kXdate,
                       AssetColumns::kQty, AssetColumns::kUPrice, AssetColumns::kTotal,
                       AssetColumns::kPrevinterset, AssetColumns::kDeptNo});
    for (const AssetRecord &r : rows) {
        // sn is written as plain decimal digits. deptNo is optional: an asset without a department
        // gets a null cell, not 0.
        result.appendRow({QByteArray::number(r.sn), text(r.name), text(r.accNo), date(r.xdate), amount(r.qty),
                          amount(r.uprice), amount(r.total), amount(r.previnterset),
                          r.deptNo ? Cell(QByteArray::number(*r.deptNo)) : Cell()});
    }
    return result;
}

ResultSet AssetGridRows::disposals(const std::vector<DisposalRecord> &rows)
{
    ResultSet result;
    result.setColumns({AssetColumns::kAccNo, AssetColumns::kName, AssetColumns::kXdate, AssetColumns::kQty,
                       AssetColumns::kUPrice, AssetColumns::kTotal, AssetColumns::kCancelQty,
                       AssetColumns::kCancelDate, AssetColumns::kCancelPurpose});
    for (const DisposalRecord &r : rows) {
        // This order differs from the printed disposal list: it includes the total, and the
        // disposed quantity comes before the disposal date.
        result.appendRow({text(r.accNo), text(r.name), date(r.xdate), amount(r.qty), amount(r.uprice), amount(r.total),
                          amount(r.cancelQty), date(r.cancelDate), text(r.cancelPurpose)});
    }
    return result;
}

ResultSet AssetGridRows::schedule(const std::vector<ScheduleRow> &rows)
{
    ResultSet result;
    result.setColumns({AssetColumns::kName, AssetColumns::kXdate, AssetColumns::kQty, AssetColumns::kUPrice,
                       AssetColumns::kTotal, AssetColumns::kInterset, AssetColumns::kPrevinterset,
                       AssetColumns::kTotinterset, AssetColumns::kBalance});
    for (const ScheduleRow &r : rows) {
        // Schedule rows have no serial or account number, so the result starts with the name.
        result.appendRow({text(r.name), date(r.xdate), amount(r.qty), amount(r.uprice), amount(r.total),
                          amount(r.interset), amount(r.previnterset), amount(r.totinterset), amount(r.balance)});
    }
    return result;
}
