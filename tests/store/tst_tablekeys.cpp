/*
 * Builds a throwaway company database the way older releases did, then checks what
 * CompanySchema::upgrade does to it. SetUp creates the database under a random name, runs the
 * creation scripts, and loads legacy rows under a relaxed sql_mode. TearDown drops the database.
 * The helpers read information_schema with :X1 bound to the database name, and snapshot each
 * table's rows and definitions. The tests compare these snapshots before and after one or more
 * upgrades.
 */
#include "store/companyschema.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/query.h"
#include "store/scriptrunner.h"
#include "tests/support/qtprinters.h"
#include "tests/support/testserver.h"

#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A company as the earlier releases built it: their creation scripts only, tables from an
// older server left in MyISAM, and rows such a company may hold (duplicates, a zero date).
class OlderCompanyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A random base-36 suffix keeps repeated or parallel runs on separate databases. The name
        // is built only from letters, digits and underscores because it is placed in SQL unquoted.
        m_name = QStringLiteral("tst_old_%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
        m_connection = std::make_unique<Connection>(Test_Server_Settings());
        m_connection->open();
        m_connection->execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8").arg(m_name));
        m_connection->useDatabase(m_name);
        ScriptRunner::run(conn(), CompanySchema::creationScript());
        ScriptRunner::run(conn(), CompanySchema::accessScript());
        CompanySchema::createEmptyRights(conn());
        ScriptRunner::run(conn(), CompanySchema::indexScript());

        // An empty sql_mode lets the server accept the zero date and the other legacy rows below.
        conn().execute(QStringLiteral("SET SESSION sql_mode=''"));
        ScriptRunner::run(conn(), QStringLiteral(
            "ALTER TABLE thismonth ENGINE=MyISAM;"
            "ALTER TABLE Cancelled ENGINE=MyISAM;"
            "ALTER TABLE details ENGINE=MyISAM;"
            "INSERT INTO thismonth VALUES (3, 2019);"
            "INSERT INTO sermethod VALUES (1);"
            "INSERT INTO balancesheet (Entityno, mon, yr, accno, madeen) VALUES (1, '03', '2019', '111', 5), (1, '03', '2019', '111', 5);"
            "INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, accno, madeen) VALUES ('MJ', '', 1, '03', '2019', '111', 5);"
            "INSERT INTO percentage VALUES ('1501', 'مباني', 5), ('1501', 'مباني', 5), (NULL, NULL, NULL), (NULL, NULL, NULL);"
            "INSERT INTO depts VALUES (10, 'الادارة'), (20, 'المخازن');"
            "INSERT INTO Cancelled (Sn, Name, Xdate, CancelDate) VALUES (4, 'سيارة', '0000-00-00', '2019-05-01');"
            "INSERT INTO madeen VALUES ('111', 'صندوق', 'MOTAJ'), ('111', 'صندوق', 'MOTAJ');"
            "INSERT INTO Login VALUES ('ali', 'ali');"));
        // The session returns to the mode from Connection::sessionSqlMode(), so the upgrade and
        // the checks run under the mode the program uses.
        conn().execute(QStringLiteral("SET SESSION sql_mode='%1'").arg(QLatin1String(Connection::sessionSqlMode())));
    }

    void TearDown() override
    {
        // Errors while dropping are swallowed so that cleanup cannot hide the test's own result.
        try {
            conn().execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
        } catch (...) {
        }
    }

    Connection &conn() { return *m_connection; }

    // Returns the first column of every row of sql. The statement must use :X1, which is always
    // bound to this test's database name.
    QStringList column(const QString &sql)
    {
        Query q(conn());
        q.add(sql);
        q.bindText(QStringLiteral("X1"), m_name);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out.append(q.value(q.row(), 0).toString());
        return out;
    }

    QStringList baseTables()
    {
        return column(QStringLiteral("select table_name from information_schema.tables where table_schema= :X1 "
                                     "and table_type='BASE TABLE' order by 1"));
    }

    // Base tables with no PRIMARY KEY constraint in information_schema.
    QStringList unkeyedTables()
    {
        return column(QStringLiteral("select table_name from information_schema.tables t where table_schema= :X1 "
                                     "and table_type='BASE TABLE' and not exists (select 1 from information_schema."
                                     "table_constraints c where c.table_schema=t.table_schema and c.table_name="
                                     "t.table_name and c.constraint_type='PRIMARY KEY')"));
    }

    // Every table's rows as the program sees them, in a stable order.
    QMap<QString, QStringList> contents()
    {
        QMap<QString, QStringList> all;
        for (const QString &t : baseTables()) {
            Query q(conn());
            // Table names come from information_schema, not from input, and are appended as they
            // are.
            q.add(QStringLiteral("select * from ") + t);
            q.open();
            QStringList rows;
            for (; !q.eof(); q.next()) {
                QStringList cells;
                for (int c = 0; c < q.result().columnCount(); ++c)
                    cells.append(q.value(q.row(), c).isNull() ? QStringLiteral("NULL") : q.value(q.row(), c).toString());
                rows.append(cells.join(QLatin1Char('|')));
            }
            // Sorting makes the comparison independent of the row order, which a change of engine
            // or key may alter.
            rows.sort();
            all.insert(t, rows);
        }
        return all;
    }

    // The rows of the tables `before` knew; tables the upgrade added must be empty, but for
    // the account totals it computes from the ledger and the audit chain's head.
    QMap<QString, QStringList> contentsOf(const QMap<QString, QStringList> &before)
    {
        QMap<QString, QStringList> now = contents();
        for (auto it = now.begin(); it != now.end();) {
            if (before.contains(it.key())) {
                ++it;
                continue;
            }
            if (it.key() != QLatin1String("kepttotals") && it.key() != QLatin1String("auditchain"))
                EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString();
            // erase() returns the next position, so the loop keeps going without advancing it
            // again.
            it = now.erase(it);
        }
        return now;
    }

    QStringList definitions()
    {
        QStringList out;
        for (const QString &t : baseTables()) {
            Query q(conn());
            q.add(QStringLiteral("show create table ") + t);
            q.open();
            // The next serial moves with every insert; the definition is what matters.
            out.append(q.value(0, 1).toString().remove(QRegularExpression(QStringLiteral(" AUTO_INCREMENT=\\d+"))));
        }
        return out;
    }

    QString m_name;
    std::unique_ptr<Connection> m_connection;
};

TEST_F(OlderCompanyTest, UpgradeKeysEveryTableInInnoDbKeepsEveryRowAndReportsDuplicates)
{
    const QMap<QString, QStringList> before = contents();
    // The fixture must really leave tables without keys, or the checks below would prove nothing.
    ASSERT_FALSE(unkeyedTables().isEmpty());

    const TableKeys::Report first = CompanySchema::upgrade(conn());

    EXPECT_EQ(unkeyedTables(),
              QStringList());
    EXPECT_EQ(column(QStringLiteral("select table_name from information_schema.tables where table_schema= :X1 "
                                    "and table_type='BASE TABLE' and engine <> 'InnoDB'")),
              QStringList());
    // Every row of every older table is unchanged, including the duplicates and the zero date.
    EXPECT_EQ(contentsOf(before), before);
    EXPECT_TRUE(first.changes.contains(QStringLiteral("details: converted to InnoDB"))) << first.changes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(first.changes.contains(QStringLiteral("balancesheet: primary key row_sn added")));
    // The departments are unique and now stay so; the duplicated rate is reported, not removed.
    ASSERT_EQ(first.problems.size(), 1) << first.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(first.problems.first().contains(QStringLiteral("نسب الاستهلاك"))) << first.problems.first().toStdString();
    EXPECT_TRUE(first.problems.first().contains(QStringLiteral("1501")));
    // Department 10 already exists, and the insert is now refused.
    EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO depts VALUES (10, 'مكرر')")), DbError);

    // The second run finds nothing to do and reports the same duplicate.
    const QStringList keyed = definitions();
    const TableKeys::Report second = CompanySchema::upgrade(conn());
    EXPECT_EQ(second.changes, QStringList());
    // The duplicate still stands, so the second run reports it again rather than dropping it.
    EXPECT_EQ(second.problems, first.problems);
    EXPECT_EQ(definitions(), keyed);
    EXPECT_EQ(contentsOf(before), before);

    // Once the operator removes the duplicate, the next upgrade adds the key.
    conn().execute(QStringLiteral("DELETE FROM percentage WHERE accno='1501' LIMIT 1"));
    EXPECT_EQ(CompanySchema::upgrade(conn()).problems, QStringList());
    // After one of the two 1501 rows is deleted, the upgrade reports no problem, and inserting
    // accno 1501 again is refused with a DbError.
    EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO percentage VALUES ('1501', 'x', 1)")), DbError);
}

TEST_F(OlderCompanyTest, NewRowsGetSerialsTheProgramNeverSees)
{
    CompanySchema::upgrade(conn());
    // Inserts without a column list still work after the upgrade, so the added serials do not
    // change the positional column count.
    conn().execute(QStringLiteral("INSERT INTO tempprint VALUES (1, 'a', 2, 'b')"));
    conn().execute(QStringLiteral("INSERT INTO thismonth VALUES (4, 2020)"));
    Query q(conn());
    q.add(QStringLiteral("select * from thismonth order by row_sn"));
    q.open();
    // select * returns only the two original columns even though row_sn can be ordered by.
    EXPECT_EQ(q.result().columnCount(), 2);
    EXPECT_EQ(q.recordCount(), 2);
    // The new row (4, 2020) sorts after the row inserted in SetUp, so its serial is higher.
    EXPECT_EQ(q.value(1, 0).toInt(), 4);
}

} // namespace
