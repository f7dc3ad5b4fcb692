/*
 * Creates a central database of its own on the test server and fills its portfolio and users
 * tables for sign-in tests. The constructor opens an administrator connection, builds the central
 * schema under a random name and only then switches to it. The destructor drops the database.
 */
#include "tests/support/testcentral.h"

#include "access/core/centralsetup.h"
#include "access/core/passwordhash.h"
#include "store/query.h"
#include "tests/support/testserver.h"

#include <QRandomGenerator>

TestCentralDatabase::TestCentralDatabase()
{
    // A random 64-bit number written in base 36 (at most 13 characters) keeps the names of
    // parallel suites apart.
    m_name = QStringLiteral("tstc_%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
    m_connection = std::make_unique<Connection>(Test_Server_Settings());
    m_connection->open();
    // The schema is created before useDatabase, because the database does not exist until this
    // call makes it.
    CentralSetup(*m_connection, m_name).createCentralDatabase();
    m_connection->useDatabase(m_name);
}

TestCentralDatabase::~TestCentralDatabase()
{
    // Errors are swallowed because a destructor must not throw.
    try {
        m_connection->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
    } catch (...) {
    }
}

void TestCentralDatabase::addCompany(int groupId, const QString &compname, const QString &compdata,
                                     const QString &compename, const QString &footer)
{
    Query q(*m_connection);
    q.add(QStringLiteral("insert into portfolio (compid, groupid, compname, compename, compdata, cheader, cfooter)"));
    // Company id is fixed at 1 and the header is left empty; only the footer is bound.
    q.add(QStringLiteral("values (1, :X1, :X2, :X3, :X4, '', :X5)"));
    q.bindInt(QStringLiteral("X1"), groupId)
        .bindText(QStringLiteral("X2"), compname)
        .bindText(QStringLiteral("X3"), compename)
        .bindText(QStringLiteral("X4"), compdata)
        .bindText(QStringLiteral("X5"), footer);
    q.exec();
}

int TestCentralDatabase::addOperator(const QString &name, const QString &password, int level, int status)
{
    Query q(*m_connection);
    q.add(QStringLiteral("insert into users (userid, rightsID, username, OperatorLevel, password1, status)"));
    // The user id and rights id are fixed at '1'. The password is stored as the result of
    // Password_Hash, not as the given text.
    q.add(QStringLiteral("values ('1', '1', :X1, :X2, :X3, :X4)"));
    q.bindText(QStringLiteral("X1"), name)
        .bindInt(QStringLiteral("X2"), level)
        .bindText(QStringLiteral("X3"), Password_Hash(password))
        .bindInt(QStringLiteral("X4"), status);
    q.exec();
    // The id comes from the insert's lastInsertId, narrowed to int.
    return static_cast<int>(q.lastInsertId());
}
