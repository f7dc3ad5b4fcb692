#pragma once

#include "store/tablekeys.h"

#include <QString>
#include <QStringList>

class Connection;

// The tables of a company database. Every step only adds what is missing.
class CompanySchema
{
public:
    static QString creationScript();      // the tables, in their fixed order
    static QString accessScript();        // operator tables and the two-digit account list
    static QString indexScript();

    // Lower-case names. The creation script's tables are in every company, however old; the
    // schema step adds the rest, and makes its own views and triggers.
    static QStringList creationTables();
    static QStringList allTables();
    static QStringList madeViewsAndTriggers();

    // Runs all of them on the connection's current database and sets up the kept account
    // totals; returns what ensureKeys and the totals report.
    // `totals`: Recompute also recomputes the kept totals when they differ from the ledger,
    // for a caller that cannot trust them (a restore, or the administrator's schema command);
    // Later never recomputes them, for a sign-in, which must not wait for it.
    enum class Totals { AsNeeded, Recompute, Later };
    static TableKeys::Report create(Connection &connection, Totals totals = Totals::AsNeeded);
    // Adds the secondary indexes to an existing company without touching its rows.
    static void ensureIndexes(Connection &connection);
    // Brings a company made by an older release up to what this one needs (the operator
    // tables, the buffer owner column, the indexes and keys, the kept account totals); the
    // rows of the books are never touched.
    static TableKeys::Report upgrade(Connection &connection, Totals totals = Totals::AsNeeded);
    // Every table InnoDB with a primary key, as a cluster needs, and the natural unique keys
    // where the rows allow them; a key ruled out by an older company's duplicate rows is
    // reported, never a reason to stop the upgrade.
    static TableKeys::Report ensureKeys(Connection &connection);

    // Makes an empty Rights table where it is missing: every operator of an older release is
    // then free again until his rights are saved. Only on the administrator's explicit word.
    static void createEmptyRights(Connection &connection);

private:
    // The Rights table where it is missing, unless this program set up the company before: a
    // table gone since is an error the gate fails closed on, never a fresh empty one.
    static void ensureRights(Connection &connection, QStringList &problems);
    static TableKeys::Report finish(Connection &connection, const QStringList &rightsProblems, Totals totals);
    static TableKeys::Report withKeptTotals(Connection &connection, TableKeys::Report report, Totals totals);
};
