#pragma once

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

    // Runs all three on the connection's current database, then adds the asset keys; returns
    // the notices of keys that the rows an older company holds did not allow.
    static QStringList create(Connection &connection);
    // Adds the secondary indexes to an existing company without touching its rows.
    static void ensureIndexes(Connection &connection);
    // Brings a company made by an older release up to what this one needs (the operator
    // tables, the buffer owner column, the indexes); rows are never touched. Returns the
    // notices of keys that could not be added (see Ensure_Asset_Keys).
    static QStringList upgrade(Connection &connection);
};
