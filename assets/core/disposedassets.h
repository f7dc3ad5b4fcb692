#pragma once

#include "store/amount.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

// One disposal as `cancelled` keeps it.
struct DisposalRecord
{
    int sn = 0;
    QString name;
    QString accNo;
    QDate xdate;
    Amount qty;          // the asset's whole quantity at the disposal
    Amount uprice;
    Amount total;
    Amount previnterset;
    QDate cancelDate;
    QString cancelPurpose;
    Amount cancelQty;
};

// The disposals of a date range with the range they came from.
struct DisposedList
{
    QDate from;
    QDate to;
    std::vector<DisposalRecord> rows;   // by purchase date
    Amount total;                       // Σ Qty × UPrice: whole quantities, not the disposed parts
};

// The list of disposed assets.
class DisposedAssets
{
public:
    explicit DisposedAssets(Connection &company);

    // Both dates inclusive; AssetRefusal for a date that is not one.
    DisposedList list(const QDate &from, const QDate &to);

private:
    Connection &m_company;
};
