/*
 * Lists the disposals whose disposal date falls in a range, ordered by purchase date. Both dates
 * are validated and returned with the rows, so a report printed later shows the range it was built
 * from. The total is taken as exact products over the listed rows and rounded once at the end.
 */
#include "assets/core/disposedassets.h"

#include "assets/core/assetvalues.h"
#include "store/query.h"

DisposedAssets::DisposedAssets(Connection &company)
    : m_company(company)
{
}

DisposedList DisposedAssets::list(const QDate &from, const QDate &to)
{
    DisposedList result;
    // Both dates are checked before the query; the query binds the same values that were checked.
    result.from = AssetValues::date(from, AssetRefusal::Field::Date, QStringLiteral("«من»"));
    result.to = AssetValues::date(to, AssetRefusal::Field::Date, QStringLiteral("«الى»"));

    Query q(m_company);
    q.add(QStringLiteral("Select Sn, Name, AccNo, XDate, Qty, UPrice, Total, Previnterset, CancelDate, CancelPurpose, CancelQty"));
    // ≥ and ≤ make both ends of the range inclusive.
    q.add(QStringLiteral("From Cancelled Where CancelDate>= :D1 And CancelDate<= :D2"));
    q.add(QStringLiteral("order By XDate"));
    q.bindDate(QStringLiteral("D1"), from).bindDate(QStringLiteral("D2"), to);
    q.open();
    // The total is taken from the very rows listed, in exact millionths, then rounded once.
    __int128 products = 0;
    result.rows.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next()) {
        DisposalRecord r;
        r.sn = q.field(QStringLiteral("Sn")).toInt();
        r.name = q.field(QStringLiteral("Name")).toString();
        r.accNo = q.field(QStringLiteral("AccNo")).toString();
        r.xdate = q.field(QStringLiteral("XDate")).toDate();
        r.qty = q.field(QStringLiteral("Qty")).toAmount();
        r.uprice = q.field(QStringLiteral("UPrice")).toAmount();
        r.total = q.field(QStringLiteral("Total")).toAmount();
        r.previnterset = q.field(QStringLiteral("Previnterset")).toAmount();
        r.cancelDate = q.field(QStringLiteral("CancelDate")).toDate();
        r.cancelPurpose = q.field(QStringLiteral("CancelPurpose")).toString();
        r.cancelQty = q.field(QStringLiteral("CancelQty")).toAmount();
        // Summing millionths avoids rounding each row: 0.500 × 0.001 is 500 millionths on each of
        // two rows. Rounding each row to 0.001 gives a total of 0.002; summing first gives 1000
        // millionths, which is 0.001.
        products += static_cast<__int128>(r.qty.thousandths()) * r.uprice.thousandths();
        result.rows.push_back(std::move(r));
    }
    // ratio throws InputError if the summed total exceeds the largest amount.
    result.total = AssetValues::ratio(products, 1000);
    return result;
}
