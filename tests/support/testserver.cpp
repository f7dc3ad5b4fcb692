/*
 * Finds the test server from environment variables and gives each suite a company database of its
 * own. Every connection, including second sessions, gets its settings from Test_Server_Settings,
 * so one unset variable makes every test fail with the same reason. The company database is
 * created under a random checked name with the full schema and dropped by the destructor.
 */
#include "tests/support/testserver.h"

#include "store/companyschema.h"
#include "store/identifier.h"
#include "store/ledger/worktables.h"

#include <QRandomGenerator>
#include <QStringList>

#include <stdexcept>

ConnectionSettings Test_Server_Settings()
{
    // A missing host throws instead of letting the test skip.
    const QString host = qEnvironmentVariable("SIJALLAN_TEST_DB_HOST");
    if (host.isEmpty())
        throw std::runtime_error("no test database server: SIJALLAN_TEST_DB_HOST is not set "
                                 "(run the tests through scripts/test.sh)");
    ConnectionSettings s;
    s.host = host;
    // An unset or non-numeric port comes back as 0.
    s.port = qEnvironmentVariableIntValue("SIJALLAN_TEST_DB_PORT");
    // The user falls back to root when the variable is unset.
    s.user = qEnvironmentVariable("SIJALLAN_TEST_DB_USER", QStringLiteral("root"));
    s.password = qEnvironmentVariable("SIJALLAN_TEST_DB_PASSWORD");
    return s;
}

TestCompanyDatabase::TestCompanyDatabase()
{
    m_name = QStringLiteral("tst_%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
    // The name is checked because it is pasted, unquoted, into the CREATE and DROP statements.
    Checked_Identifier(m_name);
    m_connection = std::make_unique<Connection>(Test_Server_Settings());
    m_connection->open();
    // The database is created before useDatabase and before the schema is built inside it.
    m_connection->execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8").arg(m_name));
    m_connection->useDatabase(m_name);
    CompanySchema::create(*m_connection);
}

TestCompanyDatabase::~TestCompanyDatabase()
{
    try {
        m_connection->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
    } catch (...) {
        // The server may already be gone at the end of a failed run.
    }
}

ConnectionSettings TestCompanyDatabase::settings() const
{
    // These are the same administrator credentials with the database filled in, so a connection
    // opened with them starts inside this company.
    ConnectionSettings s = Test_Server_Settings();
    s.database = m_name;
    return s;
}

std::unique_ptr<Connection> TestCompanyDatabase::openSecondConnection() const
{
    auto c = std::make_unique<Connection>(settings());
    c->open();
    return c;
}

void TestCompanyDatabase::empty(const QStringList &tables)
{
    for (const QString &t : tables) {
        // The table name is matched case-insensitively, so "AuditTrail" also resets the chain
        // head.
        Clear_Table(*m_connection, t);
        // An emptied audit trail starts its chain afresh, as a new company's does.
        if (t.compare(QLatin1String("audittrail"), Qt::CaseInsensitive) == 0)
            m_connection->execute(QStringLiteral("UPDATE auditchain SET head = ''"));
    }
}
