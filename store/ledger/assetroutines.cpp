#include "store/ledger/assetroutines.h"

#include "store/amount.h"
#include "store/inputerror.h"
#include "store/ledger/ledgerline.h"
#include "store/query.h"

namespace {

// Amount's parser reads the decimal text exactly; its refusal speaks of an amount, so the
// operator is told about the quantity instead.
Amount checkedQuantity(const QString &text)
{
    try {
        return Amount::parseRounded(text);
    } catch (const InputError &) {
        throw InputError(QStringLiteral("الكمية يجب ان تكون عدداً: «%1»").arg(text));
    }
}

} // namespace

void Update_Asset_Qty(Connection &conn, const QString &serial, const QString &quantity)
{
    const int sn = Checked_Integer(serial, IntegerField::Serial);
    const Amount qty = checkedQuantity(quantity);
    Query q(conn);
    q.add(QStringLiteral("Update Asset Set Qty= :X2 where Sn= :X1"));
    q.bindInt(QStringLiteral("X1"), sn);
    q.bindAmount(QStringLiteral("X2"), qty);
    q.exec();
}

void Delete_Asset(Connection &conn, const QString &serial)
{
    const int sn = Checked_Integer(serial, IntegerField::Serial);
    Query q(conn);
    q.add(QStringLiteral("Delete From Asset where Sn= :X1"));
    q.bindInt(QStringLiteral("X1"), sn);
    q.exec();
}
