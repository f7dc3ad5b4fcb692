/*
 * Copies the test company into an older-style database on node 1, dumps it with mariadb-dump,
 * restores the dump through the command-line program on node 2, and checks that every node then
 * holds the same company. The copy is built table by table: each base table is recreated LIKE the
 * original, its row_sn key is dropped where it has one, its engine is switched to MyISAM, and its
 * rows are copied in. The result is judged twice: per-table row counts and checksums on nodes 1
 * and 3 must equal node 2's, and every node's trial balance of the restored company must equal the
 * source company's report.
 */
#include "tests/cluster/clustertest.h"

#include <QProcessEnvironment>

// A copy an older release made (its tables MyISAM, some without a primary key) restored
// through one node of the cluster: every node holds the same company afterwards.
namespace {

class ClusterRestoreTest : public ClusterTest
{
protected:
    // The sijallan-cli run with info.txt naming node n, as the cluster's administrator.
    static QString cliOnNode(int n, QStringList args)
    {
        // The configuration folder is removed when this function returns, so each call writes its
        // own for that one run, which may take up to 300000 ms.
        QTemporaryDir config;
        writeConfig(config.path(), n);
        args << QStringLiteral("--config-dir") << config.path();
        return runProgram(QStringLiteral(SIJALLAN_CLI), args, 300000);
    }

    static QStringList asAdministrator()
    {
        // The password travels as the name of an environment variable, so it never appears in the
        // program's arguments.
        return {QStringLiteral("--admin-user"), Cluster::get().user, QStringLiteral("--admin-password-env"),
                QStringLiteral("SIJALLAN_TEST_CLUSTER_ADMIN_PASSWORD")};
    }

    static QStringList baseTables(Connection &c, const QString &db)
    {
        QStringList tables;
        Query q(c);
        // Views are left out and the names are sorted, so lists read on different nodes come in
        // the same order and can be compared as they are.
        q.add(QStringLiteral("select table_name from information_schema.tables where table_schema = :X1 "
                             "and table_type = 'BASE TABLE' order by table_name"));
        q.bindText(QStringLiteral("X1"), db);
        q.open();
        for (; !q.eof(); q.next())
            tables << q.field(QStringLiteral("table_name")).toString();
        return tables;
    }

    // Every table's rows as node n checksums them, once it has applied what was committed.
    static QStringList checksums(int n, const QString &db, const QStringList &tables)
    {
        auto c = reader(n);
        QStringList sums;
        for (const QString &t : tables) {
            Query q(*c);
            // Each item reads "table=rows/checksum", in the order of `tables`, so two nodes' lists
            // are equal only if every table matches.
            q.add(QStringLiteral("checksum table %1.%2").arg(db, t));
            q.open();
            sums << t + QLatin1Char('=') + single(*c, QStringLiteral("select count(*) from %1.%2").arg(db, t)) + QLatin1Char('/')
                        + q.field(QStringLiteral("Checksum")).toString();
        }
        return sums;
    }
};

TEST_F(ClusterRestoreTest, AnOlderMyIsamCopyRestoredThroughOneNodeIsTheSameOnEveryNode)
{
    // A random base-36 tag keeps these database names apart from those of any other run.
    const QString tag = QString::number(QRandomGenerator::global()->generate(), 36);
    const QString older = QStringLiteral("tst_clold_") + tag;
    const QString restored = QStringLiteral("tst_clrs_") + tag;
    // Books to carry over, in three months.
    {
        auto w = workstation(1);
        EntryRegistration reg(*w, QStringLiteral("older"));
        for (int i = 0; i < 12; ++i) {
            // Twelve entries spread over January to March 2031, for example i = 4 gives the 5th of
            // February.
            const QDate day(2031, 1 + i % 3, 1 + i);
            fill(reg, day, reg.nextNumber(day), 2 + i % 3, i);
            registerProposed(reg, day);
        }
    }
    // The company as an older release kept it: MyISAM tables, no surrogate keys. Written on node
    // 1 alone, as nothing replicates MyISAM rows, and copied from there by mariadb-dump.
    auto a = admin(1);
    a->execute(QStringLiteral("CREATE DATABASE %1").arg(older));
    // The guard also runs when an ASSERT below returns early; errors are swallowed so that cleanup
    // cannot throw.
    const auto dropBoth = qScopeGuard([&] {
        try {
            a->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(older));
            a->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(restored));
            a->execute(QStringLiteral("DELETE FROM %1.portfolio WHERE compdata = '%2'").arg(s_central, restored));
        } catch (...) {
        }
    });
    for (const QString &t : baseTables(*a, s_company)) {
        a->execute(QStringLiteral("CREATE TABLE %1.%3 LIKE %2.%3").arg(older, s_company, t));
        // The count is "1" only when the table has the row_sn column, and only then are its key
        // and that column dropped.
        if (single(*a, QStringLiteral("select count(*) from information_schema.columns where table_schema = :X1 and table_name = '%1' "
                                      "and column_name = 'row_sn'").arg(t), older) == QLatin1String("1"))
            a->execute(QStringLiteral("ALTER TABLE %1.%2 DROP PRIMARY KEY, DROP COLUMN row_sn").arg(older, t));
        a->execute(QStringLiteral("ALTER TABLE %1.%2 ENGINE=MyISAM").arg(older, t));
        a->execute(QStringLiteral("INSERT INTO %1.%3 SELECT * FROM %2.%3").arg(older, s_company, t));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("older.sql"));
    {
        QProcess dump;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // MYSQL_PWD keeps the password off the dump's command line, and --no-defaults keeps local
        // option files from changing the dump.
        env.insert(QStringLiteral("MYSQL_PWD"), Cluster::get().password);
        dump.setProcessEnvironment(env);
        dump.setStandardOutputFile(file);
        dump.start(QStringLiteral("mariadb-dump"),
                   {QStringLiteral("--no-defaults"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-P"),
                    QString::number(Cluster::get().ports.at(0)), QStringLiteral("-u"), Cluster::get().user,
                    QStringLiteral("--default-character-set=utf8mb4"), older});
        ASSERT_TRUE(dump.waitForFinished(120000) && dump.exitCode() == 0) << dump.readAllStandardError().toStdString();
    }
    QFile copy(file);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The dump must still declare MyISAM, or the restore would not be tested on an older engine.
    ASSERT_TRUE(copy.readAll().contains("ENGINE=MyISAM"));

    // The restore goes through node 2, not node 1 where the older copy was written.
    cliOnNode(2, QStringList{QStringLiteral("restore"), QStringLiteral("--company"), restored, file} + asAdministrator());

    const QStringList tables = baseTables(*reader(2), restored);
    ASSERT_TRUE(tables.contains(QStringLiteral("details")));
    const QStringList onTwo = checksums(2, restored, tables);
    // Node 2's details row count must equal the source company's.
    EXPECT_TRUE(onTwo.filter(QStringLiteral("details=")).value(0).startsWith(
        QStringLiteral("details=") + single(*a, QStringLiteral("select count(*) from %1.details").arg(s_company))));
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(checksums(n, restored, tables), onTwo);
    }
    // The trial balance each node's workstations see is the company's own.
    const QStringList trialBalance{QStringLiteral("report"), QStringLiteral("tb"), QStringLiteral("--level"), QStringLiteral("5"),
                                   QStringLiteral("--all-dates"), QStringLiteral("--company")};
    const QString source = cliOnNode(1, trialBalance + QStringList{s_company});
    // More than two lines are needed, so the report holds more than a heading.
    EXPECT_GT(source.count(QLatin1Char('\n')), 2);
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(cliOnNode(n, trialBalance + QStringList{restored}), source);
    }
}

} // namespace
