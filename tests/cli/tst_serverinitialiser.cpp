#include "access/core/passwordhash.h"
#include "assets/core/assetlists.h"
#include "assets/core/depreciationschedule.h"
#include "app/core/appconfig.h"
#include "cli/core/serverinitialiser.h"
#include "entries/core/bookscheck.h"
#include "statements/core/finalstatement.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scopedenv.h"
#include "tests/support/testserver.h"
#include "tests/entries/entrytestdata.h"

#include <QRandomGenerator>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

// Sets up a server the way the run command does, twice, under names of its own so that it
// shares the test server with the other suites.
class ServerInitialiserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString tag = QString::number(QRandomGenerator::global()->generate(), 36);
        m_config = AppConfig::parse(QStringLiteral("info.txt"),
                                    {QStringLiteral("127.0.0.1"), QStringLiteral("tu_") + tag,
                                     QString::number(QRandomGenerator::global()->bounded(1000, 100000))});
        m_config.centralUser = QStringLiteral("tc_") + tag;
        m_config.dbPassword = QStringLiteral("pw-") + tag;
        m_config.scrambleKey = static_cast<quint16>(QRandomGenerator::global()->bounded(1, 47000));
        m_options.admin = Test_Server_Settings();
        m_options.companyDb = QStringLiteral("tst_init_") + tag;
        m_options.operatorName = QStringLiteral("مدير ") + tag;
        m_options.year = 2031;
        // A central database of its own, so the operator this run makes is the only one.
        m_config.centralDatabase = QStringLiteral("tst_central_") + tag;
    }

    void TearDown() override
    {
        // Nothing stays behind on the shared server: databases and the accounts made here.
        try {
            Connection admin(Test_Server_Settings());
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_options.companyDb));
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_config.centralDatabase));
            for (const QString &user : {m_config.line2, m_config.centralUser, m_otherUser})
                for (const char *host : {"%", "localhost", "127.0.0.1"})
                    admin.execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(user, QLatin1String(host)));
        } catch (...) {
        }
    }

    void initialise()
    {
        QString log;
        QTextStream stream(&log);
        ServerInitialiser(m_config, m_options, [](const QString &) { return QString(); }).run(stream);
    }

    // The company as a workstation reaches it: its own user and password.
    std::unique_ptr<Connection> workstation() const
    {
        ConnectionSettings company = m_options.admin;
        company.user = m_config.line2;
        company.password = m_config.dbPassword;
        company.database = m_options.companyDb;
        auto c = std::make_unique<Connection>(company);
        c->open();
        return c;
    }

    static int count(Connection &c, const QString &sql, int groupId = 0)
    {
        Query q(c);
        q.add(sql);
        if (sql.contains(QStringLiteral(":X1")))
            q.bindInt(QStringLiteral("X1"), groupId);
        q.open();
        return q.field(QStringLiteral("n")).toInt();
    }

    // Whether the workstation account opens with this password.
    bool opens(const QString &user, const QString &password, const QString &database = {})
    {
        ConnectionSettings s = m_options.admin;
        s.user = user;
        s.password = password;
        s.database = database;
        s.socket.clear();
        if (s.host.isEmpty() || s.host == QLatin1String("localhost"))
            s.host = QStringLiteral("127.0.0.1");
        Connection c(s);
        try {
            c.open();
            return true;
        } catch (const DbError &) {
            return false;
        }
    }

    static QString message(const std::function<void()> &run)
    {
        try {
            run();
        } catch (const InputError &e) {
            return e.message();
        }
        return {};
    }

    bool centralExists()
    {
        Connection admin(Test_Server_Settings());
        return count(admin, QStringLiteral("select count(*) as n from information_schema.SCHEMATA where SCHEMA_NAME = '%1'")
                                .arg(m_config.centralDatabase)) > 0;
    }

    AppConfig m_config;
    InitOptions m_options;
    QString m_otherUser = QStringLiteral("to_") + QString::number(QRandomGenerator::global()->generate(), 36);
    ScopedEnv m_password{"SIJALLAN_OPERATOR_PASSWORD", QByteArray("كلمة-سر")};
};

TEST_F(ServerInitialiserTest, RunningTwiceGivesOneCompanyOneOperatorAndOneYearOfBalancedEntries)
{
    initialise();
    initialise();

    Connection admin(Test_Server_Settings());
    const QString central = m_config.centralDatabase;
    EXPECT_EQ(count(admin, QStringLiteral("select count(*) as n from %1.portfolio where groupid= :X1").arg(central), m_config.groupId), 1);
    EXPECT_EQ(count(admin, QStringLiteral("select count(*) as n from %1.groups where groupid= :X1").arg(central), m_config.groupId), 1);

    const std::unique_ptr<Connection> company = this->workstation();
    Connection &workstation = *company;
    EXPECT_EQ(count(workstation, QStringLiteral("select count(*) as n from acclist")), 177);
    // The entries, without the closing stock, which is one line of its own by design.
    const QString entries = QStringLiteral("(select * from details where ifnull(applyx, 0) = 0) e");
    Query sums(workstation);
    sums.add(QStringLiteral("select count(distinct mon, entityno) as n, sum(madeen) as d, sum(daeen) as c, "
                            "min(yr) as y1, max(yr) as y2 from ") + entries);
    sums.open();
    EXPECT_GT(sums.field(QStringLiteral("n")).toInt(), 12 * 5);
    EXPECT_EQ(sums.field(QStringLiteral("d")).toAmount(), sums.field(QStringLiteral("c")).toAmount());
    EXPECT_EQ(sums.field(QStringLiteral("y1")).toString(), QStringLiteral("2031"));
    EXPECT_EQ(sums.field(QStringLiteral("y2")).toString(), QStringLiteral("2031"));
    // Every entry is balanced and has its description.
    EXPECT_EQ(count(workstation, QStringLiteral("select count(*) as n from (select mon, entityno from ") + entries
                                     + QStringLiteral(" group by mon, entityno having sum(madeen) <> sum(daeen)) x")), 0);
    EXPECT_EQ(count(workstation, QStringLiteral("select count(*) as n from entitydesc")),
              sums.field(QStringLiteral("n")).toInt());
    EXPECT_EQ(count(workstation, QStringLiteral("select count(*) as n from details")),
              count(workstation, QStringLiteral("select count(*) as n from balancesheet")));
    EXPECT_TRUE(BooksCheck::clean(BooksCheck(workstation).run()));

    ConnectionSettings cs = m_options.admin;
    cs.user = m_config.centralUser;
    cs.password = m_config.dbPassword;
    cs.database = central;
    Connection centralUser(cs);
    centralUser.open();
    Query op(centralUser);
    op.add(QStringLiteral("Select OperatorLevel, password1, status from users where username= :X1"));
    op.bindText(QStringLiteral("X1"), m_options.operatorName);
    op.open();
    // The first run made the operator at the top level; the second added none.
    ASSERT_EQ(op.recordCount(), 1);
    EXPECT_EQ(op.field(QStringLiteral("OperatorLevel")).toInt(), 3);
    EXPECT_EQ(op.field(QStringLiteral("status")).toInt(), 1);
    EXPECT_EQ(op.field(QStringLiteral("password1")).toString(), Password_Hash(QStringLiteral("كلمة-سر")));
    EXPECT_EQ(count(centralUser, QStringLiteral("select count(*) as n from users")), 1);
    // He can be restricted in the company: he has his rights row.
    Query rights(workstation);
    rights.add(QStringLiteral("select count(*) as n from Rights where Name = :X1")).bindText(QStringLiteral("X1"), m_options.operatorName);
    rights.open();
    EXPECT_EQ(rights.field(QStringLiteral("n")).toInt(), 1);
}

// The demo's entries go only into the company asked for and made by the run: a group whose
// company has an empty ledger keeps it empty when init runs again naming another one, and a
// database that was there before the run (its books perhaps restored later) gets none either.
TEST_F(ServerInitialiserTest, TheDemoGoesOnlyIntoTheCompanyThisRunMade)
{
    m_options.demo = false;
    initialise();
    const QString first = m_options.companyDb;
    const QString other = first + QStringLiteral("_other");
    m_options.demo = true;
    m_options.companyDb = other;
    QString log;
    QTextStream stream(&log);
    ServerInitialiser(m_config, m_options, [](const QString &) { return QString(); }).run(stream);
    m_options.companyDb = first;

    Connection admin(Test_Server_Settings());
    EXPECT_EQ(count(admin, QStringLiteral("select count(*) as n from %1.details").arg(first)), 0);
    EXPECT_EQ(count(admin, QStringLiteral("select count(*) as n from information_schema.SCHEMATA where SCHEMA_NAME = '%1'").arg(other)), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("already has company ") + first)) << log.toStdString();

    // A first company whose database someone made before init: its books are not init's.
    admin.execute(QStringLiteral("DROP DATABASE %1").arg(first));
    admin.execute(QStringLiteral("DELETE FROM %1.portfolio").arg(m_config.centralDatabase));
    admin.execute(QStringLiteral("CREATE DATABASE %1").arg(first));
    initialise();
    EXPECT_EQ(count(admin, QStringLiteral("select count(*) as n from %1.details").arg(first)), 0);
    EXPECT_EQ(count(admin, QStringLiteral("select count(*) as n from %1.portfolio").arg(m_config.centralDatabase)), 1);
}

// On first run every statement of the menu and every asset report has figures to show.
TEST_F(ServerInitialiserTest, TheDemoCompanyHasFiguresInEveryStatementAndAssetReport)
{
    initialise();
    const std::unique_ptr<Connection> company = workstation();
    Connection &c = *company;
    const struct {
        StatementKind kind;
        int month;
    } statements[] = {{StatementKind::Trading, 0}, {StatementKind::OperatingCost, 0}, {StatementKind::BalanceSheet, 0},
                      {StatementKind::ProfitLoss, 3}, {StatementKind::ProfitLoss, 12},
                      {StatementKind::RevenuesExpenses, 3}};
    for (const auto &st : statements) {
        SCOPED_TRACE(StatementTraits::of(st.kind).title.toStdString() + " " + std::to_string(st.month));
        const FinalStatement::Result r = FinalStatement::compute(c, {st.kind, {2031, st.month}});
        EXPECT_FALSE(r.debitLines.empty());
        EXPECT_FALSE(r.creditLines.empty());
        EXPECT_GT(r.totalDebit, Amount());
        EXPECT_GT(r.totalCredit, Amount());
    }
    // The closing stock of the year's end, booked as its screen books it, counts in the trading account.
    EXPECT_EQ(count(c, QStringLiteral("select count(*) as n from details where applyx = 2 and xdate = '2031-12-31' "
                                      "and accno like '1203%'")), 3);
    const FinalStatement::Result trading = FinalStatement::compute(c, {StatementKind::Trading, {2031, 0}});
    EXPECT_TRUE(std::any_of(trading.creditLines.begin(), trading.creditLines.end(),
                            [](const FinalStatement::Line &l) { return l.accNo == QLatin1String("1203"); }));
    EXPECT_FALSE(trading.isLoss());

    // The fixed assets the entries bought, each in a department's custody, depreciated at their account's rate.
    const Schedule trucks = DepreciationSchedule(c).compute(QStringLiteral("110102001"), QDate(2031, 12, 31));
    ASSERT_EQ(trucks.rows.size(), 1u);
    EXPECT_EQ(trucks.rate, Amount::parse(QStringLiteral("20")));
    EXPECT_GT(trucks.interset, Amount());
    for (int dept = 1; dept <= 4; ++dept)
        EXPECT_FALSE(AssetLists(c).byDepartment(dept).rows.empty()) << dept;
    // Nothing of it is a fault of the books.
    EXPECT_TRUE(BooksCheck::clean(BooksCheck(c).run()));
}

TEST_F(ServerInitialiserTest, BadNamesAreRefusedBeforeAnythingIsCreated)
{
    m_options.companyDb = QStringLiteral("bad name; drop");
    EXPECT_THROW(initialise(), InputError);
    m_options.companyDb = QStringLiteral("tst_ok");
    m_config.line2 = QStringLiteral("x'@'%");
    EXPECT_THROW(initialise(), InputError);
}

// What init refuses, each before anything is made: accounts with the password or key every
// copy of the program carries, an administrator's account for the workstations, and a
// company name that begins the central database's or the server's own.
TEST_F(ServerInitialiserTest, RefusesPublishedSecretsAdministratorAccountsAndStemsBeforeMakingAnything)
{
    const struct {
        const char *name;
        std::function<void(AppConfig &, InitOptions &, const QString &other)> change;
        const char *says;
    } cases[] = {
        {"the built-in database password",
         [](AppConfig &c, InitOptions &, const QString &) { c.dbPassword = QString::fromLatin1(AppConfig::kDefaultDbPassword); },
         "db_password="},
        {"the built-in scramble key",
         [](AppConfig &c, InitOptions &, const QString &) { c.scrambleKey = AppConfig::kDefaultScrambleKey; }, "scramble_key="},
        {"root as the workstation account", [](AppConfig &c, InitOptions &, const QString &) { c.line2 = QStringLiteral("root"); },
         "حساب ادارة الخادم"},
        {"the administrator as the central account",
         [](AppConfig &c, InitOptions &o, const QString &) { c.centralUser = o.admin.user; }, "حساب ادارة الخادم"},
        {"an account with privileges over the whole server",
         [](AppConfig &c, InitOptions &, const QString &other) {
             Connection admin(Test_Server_Settings());
             admin.execute(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'x'").arg(other));
             admin.execute(QStringLiteral("GRANT SELECT ON *.* TO '%1'@'%'").arg(other));
             c.line2 = other;
         },
         "صلاحيات على الخادم كله"},
        {"a company name that begins the central database's",
         [](AppConfig &c, InitOptions &o, const QString &) { o.companyDb = c.centralDatabase.left(5); }, "بداية اسم قاعدة البيانات"},
        {"a company name that begins the server's own",
         [](AppConfig &, InitOptions &o, const QString &) { o.companyDb = QStringLiteral("mysq"); }, "«mysql»"},
    };
    const AppConfig config = m_config;
    const InitOptions options = m_options;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_config = config;
        m_options = options;
        c.change(m_config, m_options, m_otherUser);
        const QString said = message([&] { initialise(); });
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        EXPECT_FALSE(centralExists());
        EXPECT_FALSE(opens(config.line2, config.dbPassword));
        Connection(Test_Server_Settings()).execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(m_otherUser));
    }

    // An installation already made with the built-in password keeps working, with a warning.
    m_config = config;
    m_options = options;
    m_config.dbPassword = QString::fromLatin1(AppConfig::kDefaultDbPassword);
    {
        Connection admin(Test_Server_Settings());
        for (const QString &user : {m_config.line2, m_config.centralUser})
            for (const char *host : {"%", "localhost"})
                admin.execute(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY '%3'").arg(user, QLatin1String(host), m_config.dbPassword));
    }
    QString log;
    QTextStream stream(&log);
    ServerInitialiser(m_config, m_options, [](const QString &) { return QString(); }).run(stream);
    EXPECT_TRUE(log.contains(QStringLiteral("تحذير"))) << log.toStdString();
    EXPECT_TRUE(opens(m_config.line2, m_config.dbPassword, m_options.companyDb));
}

// An account init did not make keeps its password: a second group with another password is
// refused (the first keeps working) unless the administrator asks for the change.
TEST_F(ServerInitialiserTest, NeverChangesThePasswordOfAnAccountItFindsUnlessTold)
{
    initialise();
    ASSERT_TRUE(opens(m_config.line2, m_config.dbPassword, m_options.companyDb));
    const AppConfig first = m_config;

    m_config.groupId += 1;
    m_config.dbPassword = QStringLiteral("another-") + m_config.dbPassword;
    const QString said = message([&] { initialise(); });
    EXPECT_TRUE(said.contains(QStringLiteral("--rekey-accounts"))) << said.toStdString();
    EXPECT_TRUE(opens(first.line2, first.dbPassword, m_options.companyDb));
    EXPECT_TRUE(opens(first.centralUser, first.dbPassword, m_config.centralDatabase));
    EXPECT_FALSE(opens(m_config.line2, m_config.dbPassword));

    m_options.rekeyAccounts = true;
    initialise();
    EXPECT_TRUE(opens(m_config.line2, m_config.dbPassword, m_options.companyDb));
    EXPECT_FALSE(opens(first.line2, first.dbPassword));
}

// The workstation accounts reach each company of the register by its exact name; the pattern
// an older release granted (the stem and "%") is taken back, so a name that merely begins
// alike (the central database here) is out of their reach.
TEST_F(ServerInitialiserTest, GrantsNameEachCompanyAndReplaceAnOlderPatternGrant)
{
    // The older installation: its company stem began the central database's name.
    const QString pattern = QString(m_config.centralDatabase.left(8)).replace(QLatin1Char('_'), QStringLiteral("\\_")) + QLatin1Char('%');
    {
        Connection admin(Test_Server_Settings());
        for (const char *host : {"%", "localhost"}) {
            admin.execute(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY '%3'").arg(m_config.line2, QLatin1String(host), m_config.dbPassword));
            admin.execute(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO '%2'@'%3'").arg(pattern, m_config.line2, QLatin1String(host)));
        }
    }
    initialise();

    Connection admin(Test_Server_Settings());
    const QStringList granted = Rows_Of(admin, QStringLiteral("select distinct TABLE_SCHEMA from information_schema.SCHEMA_PRIVILEGES "
                                                               "where GRANTEE = \"'%1'@'%'\" order by 1").arg(m_config.line2));
    EXPECT_EQ(granted, QStringList{QString(m_options.companyDb).replace(QLatin1Char('_'), QStringLiteral("\\_"))});
    EXPECT_TRUE(opens(m_config.line2, m_config.dbPassword, m_options.companyDb));
    EXPECT_FALSE(opens(m_config.line2, m_config.dbPassword, m_config.centralDatabase));
}

} // namespace
