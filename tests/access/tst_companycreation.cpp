// A new company from the register's numbering to its database, its chart and its register row.
#include "access/core/companycreation.h"
#include "access/core/companyregister.h"
#include "access/core/operatorrights.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "tests/support/qtprinters.h"
#include "tests/support/testcentral.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The source company's group, and a second group whose rows the numbering and the name checks
// should ignore.
constexpr int kGroup = 7;
constexpr int kOtherGroup = 8;

int count(Connection &c, const QString &sql)
{
    // The caller's SQL has to name its count column n.
    Query q(c);
    q.add(sql);
    q.open();
    return q.field(QStringLiteral("n")).toInt();
}

class CompanyCreationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Three accounts, one of them with a NULL English name, so the chart copy is also checked
        // on NULLs.
        m_source.connection().execute(QStringLiteral(
            "insert into acclist (ano,aname,accEname,xcurr,acctype,acclevel,ParentID) values "
            "('1','الاصول','Assets','LYD',1,1,0), ('11','الاصول الثابتة','Fixed','USD',2,2,1), "
            "('1101','مباني',NULL,'LYD',3,3,11)"));
        m_source.connection().execute(QStringLiteral("insert into Login (USERNAME, `User`) values ('سالم', 'سالم')"));
        // A Login row and two rights for one operator, which the new company is expected to carry
        // over.
        OperatorRights(m_source.connection()).save(QStringLiteral("سالم"), {QStringLiteral("M1"), QStringLiteral("M29")});
        // Registers the source as the group's only company.
        m_central.addCompany(kGroup, QStringLiteral("الشركة الام"), m_source.name());
    }

    void TearDown() override
    {
        // Drops every database a test declared through willMake, including when the test failed
        // part way.
        for (const QString &db : m_made)
            m_central.connection().execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
    }

    Connection &central() { return m_central.connection(); }

    CompanyCreation creation(Connection &centralConnection)
    {
        // Built on the connection passed in, so each thread can give it a connection of its own.
        return CompanyCreation(centralConnection, CompanyCreation::adminSettings(Test_Server_Settings(), Test_Server_Settings().user,
                                                                                 Test_Server_Settings().password),
                               kGroup, m_source.name(), {CompanyCreation::accountOf(centralConnection)});
    }

    CompanyCreation::Request request(const QString &name)
    {
        CompanyCreation::Request r;
        r.sourceData = m_source.name();
        r.name = name;
        r.englishName = QStringLiteral("New Co");
        r.header = QStringLiteral("رأس");
        r.footer = QStringLiteral("تذييل");
        return r;
    }

    // For example, sn 2 gives the source's name followed by 2.
    QString expectedName(int sn) { return m_source.name() + QString::number(sn); }
    void willMake(const QString &db) { m_made.append(db); }

    int registerRows(const QString &db)
    {
        return count(central(), QStringLiteral("select count(*) as n from portfolio where compdata = '%1'").arg(db));
    }

    TestCentralDatabase m_central;
    TestCompanyDatabase m_source;
    QStringList m_made;
};

TEST_F(CompanyCreationTest, NumberingFollowsTheGroupsLargestSnAndCompid)
{
    CompanyCreation::Numbering first = creation(central()).numbering();
    // The source's own row is the group's only one: sn 1, compid 1.
    EXPECT_EQ(first.compid, 2);
    // The next sn, 2, follows the source's sn 1.
    EXPECT_EQ(first.database, expectedName(1 + 1));

    // Group 7 now has largest sn 4 and largest compid 7, which gives database sn 5 and compid 8.
    // Group 8's 40 and 70 do not count.
    central().execute(QStringLiteral("insert into portfolio (sn, compid, groupid, compname, compdata) values "
                                     "(4, 7, 7, 'b', 'x4'), (40, 70, 8, 'c', 'y40')"));
    const CompanyCreation::Numbering n = creation(central()).numbering();
    EXPECT_EQ(n.compid, 8);
    EXPECT_EQ(n.database, expectedName(5));

    // A group with no rows starts at compid 1 and database d1.
    CompanyCreation empty(central(), Test_Server_Settings(), 99, QStringLiteral("d"), {});
    EXPECT_EQ(empty.numbering().compid, 1);
    EXPECT_EQ(empty.numbering().database, QStringLiteral("d1"));
}

TEST_F(CompanyCreationTest, CreatesTheDatabaseTablesChartRightsAndRegisterRow)
{
    const QString db = expectedName(2);
    willMake(db);
    EXPECT_EQ(creation(central()).create(request(QStringLiteral("سنة 2027"))), db);

    Query row(central());
    row.add(QStringLiteral("select compid, groupid, compname, compename, cheader, cfooter from portfolio where compdata = :x1"));
    row.bindText(QStringLiteral("x1"), db).open();
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field(QStringLiteral("compid")).toInt(), 2);
    EXPECT_EQ(row.field(QStringLiteral("groupid")).toInt(), kGroup);
    EXPECT_EQ(row.field(QStringLiteral("compname")).toString(), QStringLiteral("سنة 2027"));
    EXPECT_EQ(row.field(QStringLiteral("compename")).toString(), QStringLiteral("New Co"));
    EXPECT_EQ(row.field(QStringLiteral("cheader")).toString(), QStringLiteral("رأس"));
    EXPECT_EQ(row.field(QStringLiteral("cfooter")).toString(), QStringLiteral("تذييل"));

    // Every table and index the source has, with the same columns.
    const QString shape = QStringLiteral(
        "select count(*) as n from (select table_name, column_name, column_type from information_schema.columns "
        "where table_schema = '%1') a");
    // Counts every column together with its type, so the new database matches the source table for
    // table.
    EXPECT_EQ(count(central(), shape.arg(db)), count(central(), shape.arg(m_source.name())));
    const QString indexes = QStringLiteral("select count(*) as n from information_schema.statistics where table_schema = '%1'");
    EXPECT_EQ(count(central(), indexes.arg(db)), count(central(), indexes.arg(m_source.name())));

    // <=> is null-safe equality, so the account whose English name is NULL still matches its copy,
    // and all three accounts are counted.
    const QString chart = QStringLiteral(
        "select count(*) as n from %1.acclist a join %2.acclist b on a.ano = b.ano and a.aname <=> b.aname and "
        "a.accEname <=> b.accEname and a.xcurr <=> b.xcurr and a.acctype <=> b.acctype and a.acclevel <=> b.acclevel "
        "and a.ParentID <=> b.ParentID");
    EXPECT_EQ(count(central(), chart.arg(db, m_source.name())), 3);
    // The ledger lines table is created but left empty.
    EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from %1.details").arg(db)), 0);
    EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from %1.Login where USERNAME = 'سالم'").arg(db)), 1);

    ConnectionSettings s = Test_Server_Settings();
    s.database = db;
    Connection made(s);
    // The operator's rights are read on the new database itself.
    EXPECT_EQ(OperatorRights(made).read(QStringLiteral("سالم")),
              std::optional<QSet<QString>>(QSet<QString>{QStringLiteral("M1"), QStringLiteral("M29")}));
}

TEST_F(CompanyCreationTest, RefusalsLeaveNothingBehind)
{
    m_central.addCompany(kOtherGroup, QStringLiteral("اسم مشترك"), QStringLiteral("elsewhere"));
    // Registered in this group under a database that does not exist. Only its name is used.
    m_central.addCompany(kGroup, QStringLiteral("موجودة"), QStringLiteral("zz_none"));
    // The database the next creation would make, which must not appear after any refusal.
    const QString next = expectedName(4);

    struct Case { const char *what; CompanyCreation::Request request; QString message; };
    CompanyCreation::Request noSource = request(QStringLiteral("س"));
    noSource.sourceData.clear();
    CompanyCreation::Request badSource = request(QStringLiteral("س"));
    badSource.sourceData = QStringLiteral("x`; drop database y");
    CompanyCreation::Request otherGroupsSource = request(QStringLiteral("س"));
    otherGroupsSource.sourceData = QStringLiteral("elsewhere");
    CompanyCreation::Request brokenFooter = request(QStringLiteral("س"));
    brokenFooter.footer = QStringLiteral("سطر\nثان");
    const Case cases[] = {
        {"same name in the group", request(QStringLiteral("موجودة")), QStringLiteral("توجد جهة سابقة بنفس الاسم")},
        {"no name", request(QStringLiteral("  ")), QStringLiteral("يجب ادخال اسم الشركة بالعربي")},
        {"no source", noSource, QStringLiteral("يجب اختيار الجهة المراد نسخ البيانات منها")},
        {"source not a plain name", badSource, {}},
        {"source of another group", otherGroupsSource, {}},
        {"a line break in the footer", brokenFooter, QStringLiteral("تذييل الصفحة: فيه حرف تحكم غير مقبول (U+000A)")},
    };
    // A case where create returns is a failure. Cases with an empty message only check that an
    // InputError was thrown.
    for (const Case &c : cases) {
        try {
            creation(central()).create(c.request);
            ADD_FAILURE() << c.what;
        } catch (const InputError &e) {
            if (!c.message.isEmpty())
                EXPECT_EQ(e.message(), c.message) << c.what;
        }
    }
    EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from information_schema.schemata where schema_name = '%1'").arg(next)), 0);
    // The source and the two companies added above, with no row from a refused case.
    EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from portfolio")), 3);

    // A name used in another group only is accepted.
    willMake(next);
    // The second group's use of this name does not block it here.
    EXPECT_EQ(creation(central()).create(request(QStringLiteral("اسم مشترك"))), next);
}

TEST_F(CompanyCreationTest, AFailureBeforeTheRegisterRowIsCompletedByARetry)
{
    const QString db = expectedName(2);
    willMake(db);
    // The trigger makes the register insert fail after the database has been built.
    central().execute(QStringLiteral("CREATE TRIGGER refuse_row BEFORE INSERT ON portfolio FOR EACH ROW "
                                     "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected failure'"));
    EXPECT_THROW(creation(central()).create(request(QStringLiteral("جديدة"))), DbError);
    EXPECT_EQ(registerRows(db), 0);
    // The database and its copied chart stay behind with no register row.
    EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from %1.acclist").arg(db)), 3);

    central().execute(QStringLiteral("DROP TRIGGER refuse_row"));
    // The retry takes the same database name, adds the register row and leaves one chart and one
    // rights row.
    EXPECT_EQ(creation(central()).create(request(QStringLiteral("جديدة"))), db);
    EXPECT_EQ(registerRows(db), 1);
    EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from %1.acclist").arg(db)), 3);
    EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from %1.Rights").arg(db)), 1);
}

TEST_F(CompanyCreationTest, ADatabaseInUseIsRefused)
{
    const QString db = expectedName(2);
    willMake(db);
    // Registered by a row of another group.
    m_central.addCompany(kOtherGroup, QStringLiteral("اخرى"), db.toUpper());
    EXPECT_THROW(creation(central()).create(request(QStringLiteral("جديدة"))), InputError);
    // Removed so the next case meets only the unregistered database.
    central().execute(QStringLiteral("delete from portfolio where groupid = %1").arg(kOtherGroup));

    // Not registered, but holding ledger lines.
    central().execute(QStringLiteral("CREATE DATABASE %1").arg(db));
    central().execute(QStringLiteral("CREATE TABLE %1.details (id int primary key)").arg(db));
    central().execute(QStringLiteral("INSERT INTO %1.details VALUES (1)").arg(db));
    try {
        creation(central()).create(request(QStringLiteral("جديدة")));
        ADD_FAILURE() << "a database with ledger lines was taken";
    } catch (const InputError &e) {
        // The refusal message names the ledger lines found.
        EXPECT_TRUE(e.message().contains(QStringLiteral("فيها قيود")));
    }
    EXPECT_EQ(registerRows(db), 0);
}

TEST_F(CompanyCreationTest, TwoAdministratorsAtOnceGetTwoDatabases)
{
    willMake(expectedName(2));
    willMake(expectedName(3));
    QString made[2];
    QString failures[2];
    std::thread threads[2];
    for (int i = 0; i < 2; ++i) {
        // Each thread opens its own connection to the central database and writes only its own
        // slots in made and failures.
        threads[i] = std::thread([&, i] {
            ConnectionSettings s = Test_Server_Settings();
            s.database = m_central.name();
            Connection own(s);
            try {
                made[i] = creation(own).create(request(QStringLiteral("جهة %1").arg(i)));
            } catch (const std::exception &e) {
                failures[i] = QString::fromUtf8(e.what());
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    // Both creations must succeed and get different databases, each with one register row.
    EXPECT_TRUE(failures[0].isEmpty() && failures[1].isEmpty()) << failures[0].toStdString() << failures[1].toStdString();
    EXPECT_NE(made[0], made[1]);
    EXPECT_EQ(registerRows(made[0]) + registerRows(made[1]), 2);
}

} // namespace
