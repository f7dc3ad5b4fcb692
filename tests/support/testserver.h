#pragma once

#include "store/connection.h"
#include "store/connectionsettings.h"

#include <QString>

#include <memory>

// Where the test server is, from the environment the test script exports. Throws with a
// readable reason when it is not configured, so tests fail instead of skipping.
ConnectionSettings Test_Server_Settings();

// A company database of its own for one test suite: created with a random name and the full
// schema, dropped again when the object goes.
class TestCompanyDatabase
{
public:
    TestCompanyDatabase();
    ~TestCompanyDatabase();

    const QString &name() const { return m_name; }
    Connection &connection() { return *m_connection; }
    ConnectionSettings settings() const;   // administrator account, this database
    // Opens a further, independent session on the same database (a second workstation).
    std::unique_ptr<Connection> openSecondConnection() const;
    // Empties the given tables between tests (an emptied audit trail starts a new chain).
    void empty(const QStringList &tables);

private:
    QString m_name;
    std::unique_ptr<Connection> m_connection;
};
