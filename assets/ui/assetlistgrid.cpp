#include "assets/ui/assetlistgrid.h"

#include "app/widgets/resulttablemodel.h"

ResultTableModel *Asset_List_Model(bool withAccount, QObject *parent)
{
    using C = ResultTableModel::Column;
    const QString three = QStringLiteral("0.000");
    QList<C> columns;
    if (withAccount)
        columns.append(C::text(QStringLiteral("AccNo"), QStringLiteral("ر.الحساب"), 90));
    columns.append({C::text(QStringLiteral("Name"), QStringLiteral("البيـــــــــــــان"), 260),
                    C::date(QStringLiteral("Xdate"), QStringLiteral("تاريخ الشراء"), 100),
                    C::amount(QStringLiteral("Qty"), QStringLiteral("الكمية"), three, 80),
                    C::amount(QStringLiteral("UPrice"), QStringLiteral("السعر"), three, 110),
                    C::amount(QStringLiteral("Total"), QStringLiteral("الاجمالي"), three, 120)});
    return new ResultTableModel(columns, parent);
}
