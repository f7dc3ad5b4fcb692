#pragma once

#include "store/amount.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Connection;
class Query;

// One row of the asset register as the screens and lists show it.
struct AssetRecord
{
    int sn = 0;
    QString name;
    QString accNo;
    QDate xdate;
    Amount qty;
    Amount uprice;
    Amount total;
    Amount previnterset;
    std::optional<Amount> nesba;
    std::optional<int> deptNo;

    bool operator==(const AssetRecord &) const = default;

    // The current row of a query that selected the register's columns.
    static AssetRecord read(const Query &query);
    // The columns read() needs, for "Select <columns> From Asset".
    static QString columns();
    // Opens a query that selects those columns and reads every row.
    static std::vector<AssetRecord> readAll(Query &query);
    // The asset with that serial, locked for update until the transaction ends; none when it
    // has gone.
    static std::optional<AssetRecord> locked(Connection &conn, int sn);
};
