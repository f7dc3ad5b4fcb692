/*
 * Checks what CompanySchema builds in a company database. It covers the exact set of tables, and
 * that create, ensureIndexes and upgrade can run again without losing rows. It also checks the
 * collations and row format of some tables, the indexes on details, and how upgrade treats a
 * missing Rights table. CompanyDatabaseTest supplies conn() and db(). The tables helper reads
 * information_schema filtered by db().name(), so each check sees only this company's tables.
 */
#include "store/companyschema.h"
#include "store/dberror.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "tests/support/companydatabasetest.h"

namespace {

class CompanySchemaTest : public CompanyDatabaseTest
{
protected:
    // Lists this company's table names in name order; the exact-list comparisons below depend on
    // that order.
    QStringList tables()
    {
        Query q(conn());
        q.add(QStringLiteral("select table_name as t from information_schema.tables where table_schema= :X1 order by 1"));
        q.bindText(QStringLiteral("X1"), db().name());
        q.open();
        QStringList names;
        for (; !q.eof(); q.next())
            names.append(q.field(QStringLiteral("t")).toString());
        return names;
    }
};

TEST_F(CompanySchemaTest, FreshCompanyHasEveryTable)
{
    const QStringList expected = {
        QStringLiteral("acclist"), QStringLiteral("acctypes"), QStringLiteral("analysis"),
        QStringLiteral("arbahkhasaer"), QStringLiteral("asset"), QStringLiteral("auditchain"), QStringLiteral("audittrail"), QStringLiteral("balancesheet"),
        QStringLiteral("cancelled"), QStringLiteral("daeen"), QStringLiteral("depts"),
        QStringLiteral("details"), QStringLiteral("entitydesc"), QStringLiteral("entrylock"), QStringLiteral("erad_masrof"),
        QStringLiteral("estehlak"), QStringLiteral("kepttotals"), QStringLiteral("login"), QStringLiteral("madeen"),
        QStringLiteral("mezania"), QStringLiteral("motajara"), QStringLiteral("newacclist"),
        QStringLiteral("percentage"), QStringLiteral("periodlock"), QStringLiteral("portfolio"), QStringLiteral("rights"),
        QStringLiteral("sermethod"), QStringLiteral("sheet"), QStringLiteral("takaleef"),
        QStringLiteral("tempbalance"), QStringLiteral("tempentity"), QStringLiteral("tempentity2"),
        QStringLiteral("tempprint"), QStringLiteral("thismonth"), QStringLiteral("traceop"),
        QStringLiteral("userscomp")};
    // The whole list must match, so an added or dropped table fails here.
    EXPECT_EQ(tables(), expected);
}

TEST_F(CompanySchemaTest, RunningTheScriptAgainKeepsRowsAndTables)
{
    // One row is put in acclist before create and ensureIndexes run again; both the table list and
    // the row count must come out unchanged.
    db().empty({QStringLiteral("acclist")});
    conn().execute(QStringLiteral("insert into AccList (ano, aname, acclevel) values ('1', 'x', 1)"));
    const QStringList before = tables();
    CompanySchema::create(conn());
    CompanySchema::ensureIndexes(conn());
    EXPECT_EQ(tables(), before);
    Query q(conn());
    q.add(QStringLiteral("select count(*) as n from ACCLIST"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("n")).toInt(), 1);
}

TEST_F(CompanySchemaTest, TableNamesResolveInAnyCaseAndCharsetsFollowTheLegacyLayout)
{
    Query q(conn());
    // traceop alone is expected in a latin1 collation and the other two in utf8, with tempentity
    // in a Dynamic row format.
    q.add(QStringLiteral("select table_name as t, table_collation as c, row_format as r "
                         "from information_schema.tables where table_schema= :X1 "
                         "and table_name in ('traceop','details','tempentity')"));
    q.bindText(QStringLiteral("X1"), db().name());
    q.open();
    for (; !q.eof(); q.next()) {
        const QString t = q.field(QStringLiteral("t")).toString();
        const QString c = q.field(QStringLiteral("c")).toString();
        const QString expected = t == QLatin1String("traceop") ? QStringLiteral("latin1") : QStringLiteral("utf8");
        EXPECT_TRUE(c.startsWith(expected)) << qPrintable(t) << " " << qPrintable(c);
        if (t == QLatin1String("tempentity")) {
            EXPECT_EQ(q.field(QStringLiteral("r")).toString(), QStringLiteral("Dynamic"));
        }
    }
    // Names the tables in mixed case, which must still resolve.
    EXPECT_NO_THROW(conn().execute(QStringLiteral("select count(*) from DETAILS, TempEntity, AccList")));
}

TEST_F(CompanySchemaTest, LedgerIndexesExist)
{
    Query q(conn());
    q.add(QStringLiteral("select distinct index_name as i from information_schema.statistics "
                         "where table_schema= :X1 and table_name='details' order by 1"));
    q.bindText(QStringLiteral("X1"), db().name());
    q.open();
    QStringList names;
    for (; !q.eof(); q.next())
        names.append(q.field(QStringLiteral("i")).toString());
    // Sorted again in Qt's code-point order, where PRIMARY comes before the lower-case names
    // whatever order the server's collation gave.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("PRIMARY"), QStringLiteral("ix_details_acc_lines"),
                                  QStringLiteral("ix_details_date_sums"), QStringLiteral("ix_details_period"),
                                  QStringLiteral("ix_details_period_sums"), QStringLiteral("ix_details_year_number")}));
}

} // namespace

namespace {

TEST_F(CompanySchemaTest, UpgradeAddsTheBufferOwnerToAnOlderCompanyAndKeepsItsLines)
{
    // An older company is made by dropping the opname column and its index from tempentity, and by
    // dropping the audittrail and periodlock tables. upgrade runs twice to show it can repeat. It
    // keeps the one line, leaves opname null on it (count(opname) is 0) and restores both tables.
    db().empty({QStringLiteral("tempentity")});
    conn().execute(QStringLiteral("ALTER TABLE tempentity DROP INDEX ix_tempentity_opname"));
    conn().execute(QStringLiteral("ALTER TABLE tempentity DROP COLUMN opname"));
    conn().execute(QStringLiteral("INSERT INTO tempentity (entityno, accno, madeen) VALUES (1, '111', 5)"));
    conn().execute(QStringLiteral("DROP TABLE audittrail"));
    conn().execute(QStringLiteral("DROP TABLE periodlock"));
    CompanySchema::upgrade(conn());
    CompanySchema::upgrade(conn());
    Query q(conn());
    q.add(QStringLiteral("select count(*) as n, count(opname) as owned from tempentity"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("n")).toInt(), 1);
    EXPECT_EQ(q.field(QStringLiteral("owned")).toInt(), 0);
    EXPECT_TRUE(tables().contains(QStringLiteral("audittrail")));
    EXPECT_TRUE(tables().contains(QStringLiteral("periodlock")));
}

// The schema step makes the Rights table for a new company, or one of a release that never
// had it; where this program set the company up before, a missing table stays missing (every
// restricted operator would otherwise be free) and the gate refuses until it is restored.
TEST_F(CompanySchemaTest, AMissingRightsTableIsMadeOnlyWhereThereNeverWasOne)
{
    // The clerk's connection is opened before any table is dropped, and every RightsGate check
    // below goes through it.
    ConnectionSettings clerk = db().settings();
    clerk.acting = ActingOperator::signedIn(QStringLiteral("clerk"), 1, true, {});
    Connection asClerk(clerk);

    conn().execute(QStringLiteral("DROP TABLE Rights"));
    // With entrylock still present, upgrade leaves Rights missing and reports a problem naming
    // --empty-rights, and the gate throws DbError.
    const TableKeys::Report report = CompanySchema::upgrade(conn());
    EXPECT_FALSE(tables().contains(QStringLiteral("rights")));
    ASSERT_FALSE(report.problems.isEmpty());
    EXPECT_TRUE(report.problems.first().contains(QStringLiteral("--empty-rights")));
    EXPECT_THROW(RightsGate::require(asClerk, QStringLiteral("M3")), DbError);

    // A company of a release before this one: neither table.
    conn().execute(QStringLiteral("DROP TABLE entrylock"));
    // With entrylock gone as well, upgrade creates Rights and the gate lets the clerk through for
    // M3.
    CompanySchema::upgrade(conn());
    EXPECT_TRUE(tables().contains(QStringLiteral("rights")));
    EXPECT_NO_THROW(RightsGate::require(asClerk, QStringLiteral("M3")));

    // And on the administrator's word.
    conn().execute(QStringLiteral("DROP TABLE Rights"));
    // createEmptyRights makes the table directly, whatever upgrade would decide.
    CompanySchema::createEmptyRights(conn());
    EXPECT_TRUE(tables().contains(QStringLiteral("rights")));
}

} // namespace
