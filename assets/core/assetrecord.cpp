/*
 * Turns rows of the Asset table into AssetRecord values. columns() gives the select list that
 * every reader here and in the asset lists uses, and readAll and locked both build each record
 * through read().
 */
#include "assets/core/assetrecord.h"

#include "store/query.h"

AssetRecord AssetRecord::read(const Query &q)
{
    AssetRecord r;
    r.sn = q.field(QStringLiteral("Sn")).toInt();
    r.name = q.field(QStringLiteral("Name")).toString();
    r.accNo = q.field(QStringLiteral("AccNo")).toString();
    r.xdate = q.field(QStringLiteral("XDate")).toDate();
    r.qty = q.field(QStringLiteral("Qty")).toAmount();
    r.uprice = q.field(QStringLiteral("UPrice")).toAmount();
    r.total = q.field(QStringLiteral("Total")).toAmount();
    r.previnterset = q.field(QStringLiteral("Previnterset")).toAmount();
    // Nesba and DeptNo may be NULL and then stay empty; the other fields are converted as they
    // come.
    const Field nesba = q.field(QStringLiteral("Nesba"));
    if (!nesba.isNull())
        r.nesba = nesba.toAmount();
    const Field dept = q.field(QStringLiteral("DeptNo"));
    if (!dept.isNull())
        r.deptNo = dept.toInt();
    return r;
}

std::vector<AssetRecord> AssetRecord::readAll(Query &q)
{
    q.open();
    std::vector<AssetRecord> rows;
    // Reserves room for the query's record count before reading.
    rows.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next())
        rows.push_back(read(q));
    return rows;
}

std::optional<AssetRecord> AssetRecord::locked(Connection &conn, int sn)
{
    Query q(conn);
    // "for update" locks the row until the surrounding transaction ends, so callers read it inside
    // one to keep the lock.
    q.add(QStringLiteral("Select ") + columns() + QStringLiteral(" From Asset where Sn= :X1 for update"));
    q.bindInt(QStringLiteral("X1"), sn);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return read(q);
}

QString AssetRecord::columns()
{
    return QStringLiteral("Sn, Name, AccNo, XDate, Qty, UPrice, Total, Previnterset, Nesba, DeptNo");
}
