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

#include <QRandomGenerator>

#include <algorithm>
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
            for (const QString &user : {m_config.line2, m_config.centralUser})
                for (const char *host : {"%", "localhost"})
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

    AppConfig m_config;
    InitOptions m_options;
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

} // namespace
