// The accounts of the server the set-up scripts start: the administrator only on the socket,
// and nothing but the program's own users over TCP.
#include "access/core/centralsetup.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/query.h"
#include "store/serverkind.h"
#include "tests/support/testcentral.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

namespace {

// Runs the query and returns its column n as an int, so every query given here must alias its
// count as n.
int count(Connection &c, const QString &sql)
{
    Query q(c);
    q.add(sql);
    q.open();
    return q.field(QStringLiteral("n")).toInt();
}

// Counts root accounts on any host but localhost, plus anonymous accounts (empty user) on any
// host; zero means neither can sign in over TCP.
const QString kRootOnTcp = QStringLiteral("select count(*) as n from mysql.global_priv where (User = 'root' and Host <> 'localhost') or User = ''");
// Counts root@localhost accounts whose privileges JSON names unix_socket anywhere; json_search
// gives null when it is absent.
const QString kRootOnSocket = QStringLiteral("select count(*) as n from mysql.global_priv where User = 'root' and Host = 'localhost' "
                                             "and json_search(Priv, 'one', 'unix_socket') is not null");

TEST(ServerAccounts, RootAnswersOnlyOnTheSocket)
{
    Connection admin(Test_Server_Settings());
    EXPECT_EQ(count(admin, kRootOnTcp), 0);
    EXPECT_EQ(count(admin, kRootOnSocket), 1);

    ConnectionSettings root = Test_Server_Settings();
    root.user = QStringLiteral("root");
    root.password.clear();
    root.socket.clear();
    root.host = QStringLiteral("127.0.0.1");
    Connection tcpRoot(root);
    EXPECT_THROW(tcpRoot.open(), DbError);
}

// Company creation signs in over TCP as the administrator account the set-up makes on
// 127.0.0.1 alone, with the password it stores; root keeps only his socket sign-in.
TEST(ServerAccounts, TheStoredPasswordOpensTheAdministratorOnLoopbackOnly)
{
    TestCentralDatabase central;
    CentralSetup setup(central.connection(), central.name());
    // The account name ends with the last six characters of this test's central database name.
    const QString admin = QStringLiteral("tadm_") + central.name().right(6);
    const QString password = CentralSetup::generatePassword();
    // The same 41 and 77 read the password back below.
    setup.setRootPassword(41, password, 77, admin);
    EXPECT_TRUE(setup.groupHasRootPassword(41));
    EXPECT_EQ(setup.storedRootPassword(41, 77), password);
    EXPECT_EQ(count(central.connection(), kRootOnTcp), 0);
    EXPECT_EQ(count(central.connection(), kRootOnSocket), 1);
    EXPECT_EQ(count(central.connection(), QStringLiteral("select count(*) as n from mysql.global_priv where User = '%1' "
                                                         "and Host = '127.0.0.1'").arg(admin)), 1);
    EXPECT_EQ(count(central.connection(), QStringLiteral("select count(*) as n from mysql.global_priv where User = '%1'").arg(admin)), 1);

    ConnectionSettings s = Test_Server_Settings();
    s.user = admin;
    s.password = password;
    // Clearing the socket makes the sign-in go over TCP to the loopback host.
    s.socket.clear();
    Connection tcp(s);
    EXPECT_NO_THROW(tcp.open());
    s.password = QStringLiteral("wrong");
    Connection refused(s);
    EXPECT_THROW(refused.open(), DbError);
    // The account lives in the server's user table, not in the test database, so it is dropped
    // here.
    central.connection().execute(QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(admin));
}

TEST(ServerKind, OnlyMariaDbServersAreAccepted)
{
    // Versions carrying "-MariaDB", including the form with a "5.5.5-" prefix, are accepted; plain
    // numeric versions with or without a suffix, and the empty string, are refused.
    const struct { const char *version; bool accepted; } cases[] = {
        {"10.11.6-MariaDB-0+deb12u1", true}, {"5.5.5-10.3.39-MariaDB", true}, {"11.4.2-MariaDB-log", true},
        {"8.0.36", false}, {"8.0.36-0ubuntu0.22.04.1", false}, {"5.7.44-log", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Is_MariaDb_Server(QString::fromLatin1(c.version)), c.accepted) << c.version;
    // The test server is one, and a connection to it opens.
    Connection admin(Test_Server_Settings());
    EXPECT_NO_THROW(admin.open());
    EXPECT_TRUE(Is_MariaDb_Server(admin.serverVersion()));
}

} // namespace
