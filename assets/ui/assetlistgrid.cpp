/*
 * Builds the grid model for the asset lists: description, purchase date, and quantity, price and
 * total shown with three decimals. When withAccount is set, the account number comes first. The
 * model is created with the given parent.
 */
#include "assets/ui/assetlistgrid.h"

#include "app/widgets/resulttablemodel.h"
#include "assets/core/assetcolumns.h"

ResultTableModel *Asset_List_Model(bool withAccount, QObject *parent)
{
    using C = ResultTableModel::Column;
    const QString three = QStringLiteral("0.000");
    QList<C> columns;
    // Only the list that spans accounts gets this column, so every later column sits one place
    // further right in that list.
    if (withAccount)
        columns.append(C::text(AssetColumns::kAccNo, QStringLiteral("ر.الحساب"), 90));
    columns.append({C::text(AssetColumns::kName, QStringLiteral("البيـــــــــــــان"), 260),
                    C::date(AssetColumns::kXdate, QStringLiteral("تاريخ الشراء"), 100),
                    C::amount(AssetColumns::kQty, QStringLiteral("الكمية"), three, 80),
                    C::amount(AssetColumns::kUPrice, QStringLiteral("السعر"), three, 110),
                    C::amount(AssetColumns::kTotal, QStringLiteral("الاجمالي"), three, 120)});
    return new ResultTableModel(columns, parent);
}
