#pragma once

#include <QString>
#include <QStringList>

class Connection;

// A Galera cluster replicates only InnoDB tables, and certifies writes coming from several
// nodes by primary key: a table without one cannot be kept the same on every node. Tables of
// databases made by older releases (or restored from older servers) may lack either.
class TableKeys
{
public:
    // The surrogate key given to a table that has none. Invisible: `SELECT *` and inserts
    // without a column list keep seeing the table as it was.
    static constexpr const char *kSurrogate = "row_sn";

    struct Report
    {
        QStringList changes;    // one line per table converted or keyed
        QStringList problems;   // what could not be done; the upgrade goes on without it
    };

    // Converts every base table of `database` to InnoDB and gives each one without a primary
    // key the surrogate key; rows keep their values. Run again, it changes nothing.
    static Report ensure(Connection &connection, const QString &database);
};
