// Backup and restore on an installation set up as the run command sets one up, run as an
// administrator runs them: no server account named on the command line.
#include "cli/core/companydump.h"
#include "cli/core/dumpleftovers.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/ledger/kepttotals.h"
#include "store/query.h"
#include "tests/entries/entrytestdata.h"
#include "tests/support/qtprinters.h"
#include "tests/support/testserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace {

struct CliRun
{
    int code = -1;
    QString out;
    QString err;
};

// One-line texts without control characters: what an error may print.
bool plainLine(const QString &text)
{
    // Only one trailing newline is dropped, so "no such company\n" passes, while "a\nb" fails
    // because the inner '\n' falls in the Other_Control category, as does the ESC of a terminal
    // sequence. An empty text or one of 600 or more characters also fails.
    const QString line = text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text;
    for (const QChar c : line)
        if (c.category() == QChar::Other_Control)
            return false;
    return !line.isEmpty() && line.size() < 600;
}

// All tests share one temporary config folder and one random tag. Every database and account name
// ends with or contains the tag, so parallel runs on one server do not collide and the teardown
// can find each of them by name.
class CompanyDumpTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        // The tag is a random 32-bit value written in base 36. It is put into SQL unquoted, which
        // works because it holds only digits and lowercase letters.
        s_tag = QString::number(QRandomGenerator::global()->generate(), 36);
        const ConnectionSettings server = Test_Server_Settings();
        QFile info(s_dir->filePath(QStringLiteral("info.txt")));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        // QString::arg fills the lowest free placeholders first. The two-string call fills %1
        // (host) and %2 (workstation user), the next call fills %3 with a number from 1000 to
        // 99999, the next fills %4 with the port, and the four-string call fills %5 to %8.
        info.write(QStringLiteral("%1\n%2\n%3\n\n%4\n\ncentral_user=%5\ncentral_database=%6\ndb_password=%7\nadmin_user=%8\n"
                                  "scramble_key=4244\n")
                       .arg(server.host, workstationUser())
                       .arg(QRandomGenerator::global()->bounded(1000, 100000))
                       .arg(server.port)
                       .arg(QStringLiteral("tc_") + s_tag, central(), password(), QStringLiteral("tadm_") + s_tag)
                       .toUtf8());
        info.close();
        // Every test needs the company and central databases that init creates, so a failed init
        // stops the suite here and its standard error is printed.
        const CliRun init = cli(initArguments());
        ASSERT_EQ(init.code, 0) << init.err.toStdString();
        // This runs after init, because the neighbour's tables are copied out of the company that
        // init made.
        makeNeighbour();
    }

    // A company whose name the restores' targets match where "_" is taken as a pattern.
    static void makeNeighbour()
    {
        // The neighbour is dropped first, so the hostile-file test can call this again to rebuild
        // a neighbour that a case changed.
        admin().execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(neighbour()));
        admin().execute(QStringLiteral("CREATE DATABASE %1").arg(neighbour()));
        // Only details and acclist are copied. These are the two tables that the hostile
        // statements and the load-account checks read or drop by the neighbour's name.
        for (const char *table : {"details", "acclist"})
            admin().execute(QStringLiteral("CREATE TABLE %1.%3 AS SELECT * FROM %2.%3").arg(neighbour(), company(), QLatin1String(table)));
    }

    // Takes a restored company out again: its database, register row, grants and any
    // temporary account left with it.
    static void forget(const QString &db)
    {
        admin().execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
        admin().execute(QStringLiteral("DELETE FROM %1.portfolio WHERE compdata = '%2'").arg(central(), db));
        // This matches grant rows whose Db is stored with each '_' written as '\_'. The C++ text
        // "\\\\_" becomes \\_ in the SQL literal, which the server reads as \_. Rows storing the
        // plain name are not matched.
        for (const QString &grantee : Rows_Of(admin(), QStringLiteral("select concat(quote(User), '@', quote(Host)) from mysql.db "
                                                                     "where Db = '%1'").arg(QString(db).replace(QLatin1Char('_'), QStringLiteral("\\\\_")))))
            admin().execute(QStringLiteral("REVOKE ALL PRIVILEGES ON `%1`.* FROM %2").arg(QString(db).replace(QLatin1Char('_'), QStringLiteral("\\_")), grantee));
        // Every account with the load-account prefix is dropped, not only one tied to this
        // database, so accounts that any earlier run left behind also go. Each '\_' in the LIKE
        // pattern matches a literal underscore.
        for (const QString &account : Rows_Of(admin(), QStringLiteral("select concat(quote(User), '@', quote(Host)) from "
                                                                     "mysql.global_priv where User like 'sijallan\\_restore\\_%'")))
            admin().execute(QStringLiteral("DROP USER %1").arg(account));
    }

    // The set-up is the one step that names the server's own administrator.
    static QStringList initArguments()
    {
        // Only the name of the environment variable holding the password is passed, so the
        // password itself never appears among the process arguments.
        return {QStringLiteral("init"), QStringLiteral("--admin-user"), Test_Server_Settings().user,
                QStringLiteral("--admin-password-env"), QStringLiteral("SIJALLAN_TEST_DB_PASSWORD"),
                QStringLiteral("--company-db"), company(), QStringLiteral("--operator"), QStringLiteral("مدير"),
                QStringLiteral("--private-instance"), QStringLiteral("--year"), QStringLiteral("2030")};
    }

    // All tagged databases and accounts are dropped over a fresh admin connection. Any exception
    // is swallowed so that a failed cleanup does not fail the suite, and resetting s_dir deletes
    // the config folder.
    static void TearDownTestSuite()
    {
        try {
            Connection admin(Test_Server_Settings());
            for (const QString &db : {company(), central(), restored(), QStringLiteral("tst_ro_") + s_tag, QStringLiteral("tst_rr_") + s_tag,
                                      QStringLiteral("tst_rh_") + s_tag, QStringLiteral("evil_") + s_tag, neighbour(),
                                      QStringLiteral("tst_rk_") + s_tag, QStringLiteral("tst_rt_") + s_tag,
                                      QStringLiteral("tst_rm_") + s_tag})
                admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
            // Both host forms are dropped, since the shown code does not fix which host these
            // accounts were made for.
            for (const QString &user : {workstationUser(), QStringLiteral("tc_") + s_tag})
                for (const char *host : {"%", "localhost"})
                    admin.execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(user, QLatin1String(host)));
            admin.execute(QStringLiteral("DROP USER IF EXISTS 'tadm_%1'@'127.0.0.1'").arg(s_tag));
            admin.execute(QStringLiteral("DROP USER IF EXISTS 'evil_%1'@'%'").arg(s_tag));
        } catch (...) {
        }
        s_dir.reset();
    }

    // All names below are fixed for the suite by s_tag, so each test may be run alone and still
    // find the same databases.
    static QString company() { return QStringLiteral("tst_dump_") + s_tag; }
    static QString central() { return QStringLiteral("tst_central_") + s_tag; }
    // Named outside the first company's stem, so that only a grant of its own opens it.
    static QString restored() { return QStringLiteral("tst_rs_") + s_tag; }
    // What "tst_rh_…" (the hostile restores' target) matches as a pattern.
    static QString neighbour() { return QStringLiteral("tst1rh1") + s_tag; }
    static QString workstationUser() { return QStringLiteral("tu_") + s_tag; }
    static QString password() { return QStringLiteral("pw-") + s_tag; }
    static QString path(const QString &name) { return s_dir->filePath(name); }

    // `temp`: the temporary folder the run is given, where it is not the usual one. `killAfterMs`:
    // the run is killed (SIGKILL) that long after it started, unless it ended before.
    static CliRun cli(QStringList args, const QString &temp = {}, int killAfterMs = -1)
    {
        // Every run reads the info.txt written in SetUpTestSuite through this folder.
        args << QStringLiteral("--config-dir") << s_dir->path();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SIJALLAN_OPERATOR_PASSWORD"), QStringLiteral("كلمة-سر"));
        // These variables are removed so that values in the caller's environment cannot take the
        // place of the config folder's settings.
        for (const char *name : {"QAYDIX_DB_PASSWORD", "QAYDIX_CENTRAL_USER", "QAYDIX_SCRAMBLE_KEY", "QAYDIX_DIR"})
            env.remove(QLatin1String(name));
        if (!temp.isEmpty())
            env.insert(QStringLiteral("TMPDIR"), temp);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(SIJALLAN_CLI), args);
        // Closing standard input means any prompt sees end of input rather than waiting until the
        // timeout.
        p.closeWriteChannel();
        // A run still going at killAfterMs is killed and reaped. It returns -9 with no output,
        // which callers treat as "did not finish".
        if (killAfterMs >= 0 && !p.waitForFinished(killAfterMs)) {
            p.kill();
            p.waitForFinished(-1);
            return {-9, {}, {}};
        }
        p.waitForFinished(180000);
        // A crash or kill reports -1 instead of whatever exit code Qt holds for an abnormal exit.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // The first company's backup, made once by the command under test.
    static QByteArray backupOfCompany()
    {
        // The backup is cached for the whole process, so only the first caller pays for it and
        // each test still works when run alone. An empty result, such as after a failed backup,
        // makes the next call try again.
        static QByteArray bytes;
        if (bytes.isEmpty()) {
            const CliRun r = cli({QStringLiteral("backup"), QStringLiteral("--company"), company(), QStringLiteral("--output"),
                                  path(QStringLiteral("company.sql"))});
            EXPECT_EQ(r.code, 0) << r.err.toStdString();
            QFile f(path(QStringLiteral("company.sql")));
            if (f.open(QIODevice::ReadOnly))
                bytes = f.readAll();
        }
        return bytes;
    }

    static Connection &admin()
    {
        // One admin connection, built on the first call, is shared by all helpers and tests until
        // the process ends.
        static Connection c(Test_Server_Settings());
        return c;
    }

    static bool databaseExists(const QString &db)
    {
        return !Rows_Of(admin(), QStringLiteral("select 1 from information_schema.SCHEMATA where SCHEMA_NAME = '%1'").arg(db)).isEmpty();
    }

    // Every table's content, as the server checksums it.
    static QStringList checksums(const QString &db)
    {
        QStringList tables;
        // A database with no base tables, or one that does not exist, gives an empty list. Without
        // this early return, the statement below would be CHECKSUM TABLE with no table names.
        if (Rows_Of(admin(), QStringLiteral("select count(*) from information_schema.TABLES where table_schema = '%1' and "
                                            "table_type = 'BASE TABLE'").arg(db)) == QStringList{QStringLiteral("0")})
            return {};
        for (const QString &t : Rows_Of(admin(), QStringLiteral("select table_name from information_schema.TABLES where "
                                                                "table_schema = '%1' and table_type = 'BASE TABLE' "
                                                                "order by table_name").arg(db)))
            tables << db + QLatin1Char('.') + t;
        // Tables are listed in name order and qualified as "db.table", so two databases with the
        // same content give equal lists once their names are swapped. That is how the tests below
        // compare a restore with its source.
        return Rows_Of(admin(), QStringLiteral("CHECKSUM TABLE ") + tables.join(QStringLiteral(", ")));
    }

    // Every table of every database of this installation but one, as the server checksums them.
    static QStringList everyDatabaseBut(const QString &target)
    {
        QStringList all;
        // The text "%%%1" becomes "%%" followed by the tag, and LIKE reads "%%" the same as "%".
        // So this picks every schema whose name ends with the tag, including the central, company
        // and neighbour databases.
        for (const QString &db : Rows_Of(admin(), QStringLiteral("select schema_name from information_schema.SCHEMATA where "
                                                                "schema_name like '%%%1' order by 1").arg(s_tag)))
            if (db != target)
                all << db << checksums(db);
        return all;
    }

    // The server's own mariadb-dump is run as the server administrator, with the password passed
    // in MYSQL_PWD and option files ignored. The hostile-file test uses it to get dumps written
    // for a whole database rather than by the command under test.
    static QByteArray mariadbDump(const QStringList &options)
    {
        const ConnectionSettings s = Test_Server_Settings();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MYSQL_PWD"), s.password);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("mariadb-dump"), QStringList{QStringLiteral("--no-defaults"), QStringLiteral("-h"), s.host,
                                                            QStringLiteral("-P"), QString::number(s.port), QStringLiteral("-u"),
                                                            s.user, QStringLiteral("--single-transaction")}
                                                    + options);
        p.waitForFinished(60000);
        // Whatever was written within 60 seconds is returned, even after a failure. The case loop
        // rejects an empty file.
        return p.readAllStandardOutput();
    }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static QString s_tag;
};

std::unique_ptr<QTemporaryDir> CompanyDumpTest::s_dir;
QString CompanyDumpTest::s_tag;

TEST_F(CompanyDumpTest, BackupAndRestoreSignInAsTheAdministratorOfTheInstallation)
{
    const QByteArray dump = backupOfCompany();
    // This trailer is the last line mariadb-dump writes on success, so its presence shows the
    // backup was not cut short.
    ASSERT_TRUE(dump.contains("\n-- Dump completed"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("company.sql"))).constData(), &st), 0);
    // Only the owner may read or write the copy: a file mode of 0600.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A database that is not there leaves no file, and an older file of that name as it was.
    QFile older(path(QStringLiteral("older.sql")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("kept");
    older.close();
    // An absent target and an existing one both get a failed backup. Each must exit with 1 and
    // print a single plain line.
    for (const QString &target : {path(QStringLiteral("missing.sql")), path(QStringLiteral("older.sql"))}) {
        const CliRun r = cli({QStringLiteral("backup"), QStringLiteral("--company"), QStringLiteral("tst_none_") + s_tag,
                              QStringLiteral("--output"), target});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(plainLine(r.err)) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing.sql"))));
    // A company name holding a newline and a terminal escape sequence must be refused without
    // those characters reaching standard error.
    const CliRun badName = cli({QStringLiteral("backup"), QStringLiteral("--company"), QStringLiteral("a\nb\x1b[2J"),
                                QStringLiteral("--output"), path(QStringLiteral("missing.sql"))});
    EXPECT_EQ(badName.code, 1);
    EXPECT_TRUE(plainLine(badName.err)) << badName.err.toStdString();
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), QByteArray("kept"));
    // No hidden or partly written file named after the failed target may stay in the folder.
    EXPECT_EQ(QDir(s_dir->path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".missing")), QStringList());

    // The restore names no server account and takes its credentials from the config folder alone.
    CliRun r = cli({QStringLiteral("restore"), QStringLiteral("--company"), restored(), path(QStringLiteral("company.sql"))});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The restored database's name is swapped for the company's, so the details rows compare equal
    // only when that table's contents match.
    EXPECT_EQ(checksums(restored()).replaceInStrings(restored(), company()).filter(QStringLiteral(".details|")),
              checksums(company()).filter(QStringLiteral(".details|")));
    for (const char *sql : {"select count(*), sum(madeen), sum(daeen) from %1.details",
                            "select ano, aname from %1.acclist order by ano",
                            "select entityno, EntityMonth, EntityYear, entitydesc from %1.entitydesc order by sn"})
        EXPECT_EQ(Rows_Of(admin(), QString::fromLatin1(sql).arg(restored())), Rows_Of(admin(), QString::fromLatin1(sql).arg(company())));
    // Complete: every table the first company has, and kept totals a reader may use.
    const QString tables = QStringLiteral("select lower(table_name) from information_schema.TABLES where table_schema = '%1' "
                                          "order by 1");
    EXPECT_EQ(Rows_Of(admin(), tables.arg(restored())), Rows_Of(admin(), tables.arg(company())));
    // Signing in with the workstation account from info.txt shows that the restore granted that
    // account access to the new database.
    ConnectionSettings workstation = Test_Server_Settings();
    workstation.user = workstationUser();
    workstation.password = password();
    workstation.database = restored();
    Connection signedIn(workstation);
    ASSERT_NO_THROW(signedIn.open());
    EXPECT_TRUE(KeptTotals::ready(signedIn));
    EXPECT_EQ(Rows_Of(signedIn, QStringLiteral("select count(*) from details")),
              Rows_Of(admin(), QStringLiteral("select count(*) from %1.details").arg(company())));

    r = cli({QStringLiteral("company"), QStringLiteral("list")});
    // Without --name, the restored database's name appears twice between tabs in the listing.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\t%1\t%1\t").arg(restored()))) << r.out.toStdString();

    // Never over a database that exists.
    const QStringList before = checksums(restored());
    r = cli({QStringLiteral("restore"), QStringLiteral("--company"), restored(), path(QStringLiteral("company.sql"))});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("موجودة"))) << r.err.toStdString();
    EXPECT_EQ(checksums(restored()), before);

    // The options still name another account when given.
    r = cli({QStringLiteral("backup"), QStringLiteral("--company"), company(), QStringLiteral("--output"),
             path(QStringLiteral("other.sql")), QStringLiteral("--admin-user"), QStringLiteral("nobody_") + s_tag});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("nobody_") + s_tag)) << r.err.toStdString();
    const ConnectionSettings server = Test_Server_Settings();
    // Explicit administrator options and --name still work, and the listing then shows the given
    // name.
    r = cli({QStringLiteral("restore"), QStringLiteral("--company"), QStringLiteral("tst_ro_") + s_tag, QStringLiteral("--name"),
             QStringLiteral("نسخة مستعادة"), QStringLiteral("--admin-user"), server.user, QStringLiteral("--admin-password-env"),
             QStringLiteral("SIJALLAN_TEST_DB_PASSWORD"), path(QStringLiteral("company.sql"))});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(cli({QStringLiteral("company"), QStringLiteral("list")}).out.contains(QStringLiteral("نسخة مستعادة")));
}

TEST_F(CompanyDumpTest, AHostileFileIsRefusedBeforeAnythingIsWritten)
{
    const QByteArray dump = backupOfCompany();
    ASSERT_FALSE(dump.isEmpty());
    const QString marker = path(QStringLiteral("shell-ran"));
    const QString evil = QStringLiteral("evil_") + s_tag;
    // Put in where one table's statements end and the next one's begin.
    const auto with = [&](const QString &sql) {
        QByteArray d = dump;
        // Each hostile text is put in just before acctypes's table section, so it runs while the
        // restored company is only partly loaded.
        d.insert(d.indexOf("-- Table structure for table `acctypes`"), sql.toUtf8() + '\n');
        return d;
    };
    // Put in after the last table, where every table of the restored company exists.
    const auto atEnd = [&](const QString &sql) {
        QByteArray d = dump;
        // This goes in before the last trailer, so the file still ends the way a complete dump
        // does.
        d.insert(d.lastIndexOf("-- Dump completed"), sql.toUtf8() + '\n');
        return d;
    };
    // The dump is cut before thismonth's section, which drops the trailer and every table from
    // thismonth on.
    const QByteArray cutBeforeThisMonth = dump.left(dump.indexOf("-- Table structure for table `thismonth`"));
    // Where a table put outside the server's data folder would go.
    const QString outside = path(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    // What the server skips and a check reading the comment's text as SQL does not: what
    // follows the first "*/" runs, though a quote opened before it seems to hide it.
    const QString skipped = QStringLiteral("يتخطاه هذا الخادم");
    // This subquery reads from the neighbour, whose name the target's name matches as a LIKE
    // pattern.
    const QString readNeighbour = QStringLiteral("(SELECT LEFT(ano, 20) FROM %1.acclist LIMIT 1)").arg(neighbour());
    // Each case has a name for the trace, a complete restore file, and text that the refusal's
    // standard error must contain. The expected texts are compared exactly as written.
    const struct
    {
        const char *name;
        QByteArray file;
        QString message;
    } cases[] = {
        {"a shell escape", with(QStringLiteral("\\! touch %1").arg(marker)), QStringLiteral("امر لبرنامج mariadb")},
        {"the client's system command", with(QStringLiteral("system touch %1").arg(marker)), QStringLiteral("امر لبرنامج mariadb")},
        {"USE of another company", with(QStringLiteral("USE `%1`;\nDELETE FROM details;").arg(company())),
         QStringLiteral("قاعدة بيانات اخرى")},
        {"USE hidden in a versioned comment", with(QStringLiteral("/*!50000 USE `%1` */;").arg(company())),
         QStringLiteral("قاعدة بيانات اخرى")},
        {"a dump of another company's database", mariadbDump({QStringLiteral("--databases"), company()}),
         QStringLiteral("قاعدة بيانات اخرى")},
        {"the same without its rows", mariadbDump({QStringLiteral("--no-data"), QStringLiteral("--databases"), company()}),
         QStringLiteral("قاعدة بيانات اخرى")},
        {"the central register written by name",
         with(QStringLiteral("UPDATE %1.users SET OperatorLevel = 9;").arg(central())), QStringLiteral("قاعدة بيانات اخرى")},
        {"another database's rows read into a table",
         with(QStringLiteral("INSERT INTO `acclist` (ano, aname) VALUES ((SELECT password1 FROM `%1`.`users` LIMIT 1), 'x');")
                  .arg(central())),
         QStringLiteral("ليست ثابتة")},
        {"an expression among a row's values", atEnd(QStringLiteral("INSERT INTO `acctypes` VALUES (95, 1+1, 'x');")),
         QStringLiteral("ليست ثابتة")},
        {"another company's table dropped behind a skipped comment",
         atEnd(QStringLiteral("DROP TABLE IF EXISTS `thismonth` /*M!999999 , ` */, %1.details -- ` */;").arg(neighbour())), skipped},
        {"another company's rows read behind a skipped comment",
         atEnd(QStringLiteral("INSERT INTO `acctypes` VALUES (91,1,'a'/*M!999999 ' */),(92,2,%1) -- '*/);").arg(readNeighbour)),
         skipped},
        {"the same behind a comment of MySQL's versions",
         atEnd(QStringLiteral("INSERT INTO `acctypes` VALUES (91,1,'a'/*!50800 ' */),(92,2,%1) -- '*/);").arg(readNeighbour)),
         skipped},
        {"a table outside the server's data folder", atEnd(QStringLiteral("CREATE TABLE `extra` (a int) DATA DIRECTORY='%1';").arg(outside)),
         QStringLiteral("DATA DIRECTORY")},
        {"the same behind a skipped comment",
         atEnd(QStringLiteral("CREATE TABLE `extra` (a int) /*M!999999 ' */ DATA DIRECTORY='%1' -- ' */;").arg(outside)), skipped},
        {"backslashes read another way, the mode given by its number",
         atEnd(QStringLiteral("SET SQL_MODE = 1048576;\nINSERT INTO `acctypes` VALUES (93,3,'a\\'),(94,4,%1) -- ');").arg(readNeighbour)),
         QStringLiteral("SQL_MODE")},
        {"double quotes read as names, the mode given by its number", atEnd(QStringLiteral("SET SQL_MODE = 4;")),
         QStringLiteral("SQL_MODE")},
        {"a mode the server does not know", atEnd(QStringLiteral("SET SQL_MODE = 'NO_SUCH_MODE';")), QStringLiteral("SQL_MODE")},
        {"a database of its own", with(QStringLiteral("CREATE DATABASE %1;").arg(evil)), QStringLiteral("قاعدة بيانات اخرى")},
        {"an account with every right",
         with(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'x';\nGRANT ALL ON *.* TO '%1'@'%' WITH GRANT OPTION;").arg(evil)),
         QStringLiteral("ينشئ حسابات")},
        {"more rights for the workstations", with(QStringLiteral("GRANT ALL ON *.* TO '%1'@'%';").arg(workstationUser())),
         QStringLiteral("ينشئ حسابات")},
        {"a trigger the program does not make",
         with(QStringLiteral("CREATE TRIGGER spy AFTER INSERT ON acclist FOR EACH ROW SET @x = NEW.ano;")),
         QStringLiteral("قادح «spy»")},
        {"a session that reads quotes another way", with(QStringLiteral("SET sql_mode = 'NO_BACKSLASH_ESCAPES';")),
         QStringLiteral("SQL_MODE")},
        {"a dump cut short", cutBeforeThisMonth, QStringLiteral("Dump completed")},
        {"a cut dump given a closing line", cutBeforeThisMonth + "-- Dump completed on 2030-01-01 10:00:00\n",
         QStringLiteral("thismonth، traceop")},
        {"a file mariadb-dump did not write", QByteArray("CREATE TABLE details (sn int);\n-- Dump completed\n"),
         QStringLiteral("ليس نسخة احتياطية")},
    };
    // The workstation account's grants are compared before and after each case, so a GRANT that
    // got through would show up even if nothing else changed.
    const QString grants = QStringLiteral("SHOW GRANTS FOR '%1'@'%'").arg(workstationUser());
    // The server lists an account's grants in no fixed order.
    const auto grantsNow = [&] {
        QStringList rows = Rows_Of(admin(), grants);
        // Sorting lets two reads of the same grants compare equal despite the server's varying
        // order.
        rows.sort();
        return rows;
    };
    const QStringList grantsBefore = grantsNow();
    // Restored as a name whose "_" would match the neighbouring company's name in a pattern.
    const QString target = QStringLiteral("tst_rh_") + s_tag;
    // Each case writes its file over hostile.sql and takes a snapshot of every other tagged
    // database. It then checks that the restore failed with one plain line, and that no target,
    // grant row, marker file, extra database, extra account, outside file or grant change was left
    // behind.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.isEmpty());
        QFile f(path(QStringLiteral("hostile.sql")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        // The target is left out of the snapshot because a refused restore may have created it.
        // The checks below require that it is gone.
        const QStringList before = everyDatabaseBut(target);
        const CliRun r = cli({QStringLiteral("restore"), QStringLiteral("--company"), target, path(QStringLiteral("hostile.sql"))});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(plainLine(r.err)) << r.err.toStdString();
        EXPECT_FALSE(databaseExists(target));
        EXPECT_TRUE(Rows_Of(admin(), QStringLiteral("select User from mysql.db where Db = '%1'").arg(target)).isEmpty());
        EXPECT_FALSE(QFile::exists(marker));
        EXPECT_FALSE(databaseExists(evil));
        EXPECT_TRUE(Rows_Of(admin(), QStringLiteral("select 1 from mysql.global_priv where User = '%1'").arg(evil)).isEmpty());
        EXPECT_EQ(everyDatabaseBut(target), before);
        EXPECT_EQ(grantsNow(), grantsBefore);
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // What got in is taken out again, so that each case starts alike.
        forget(target);
        // If any other database changed, only the neighbour is rebuilt. That is the database the
        // hostile statements aim at by pattern.
        if (everyDatabaseBut(target) != before)
            makeNeighbour();
        QDir(outside).removeRecursively();
        QDir().mkpath(outside);
    }
}

// Two administrators restoring to one new name at once: one copy is made and registered once,
// the other is refused without touching it.
TEST_F(CompanyDumpTest, TwoRestoresToOneNameMakeOneCompany)
{
    ASSERT_FALSE(backupOfCompany().isEmpty());
    const QString target = QStringLiteral("tst_rr_") + s_tag;
    // These two processes are started back to back without waiting, so their restores overlap.
    // They do not use cli(), so they run with the test's environment unchanged.
    QProcess runs[2];
    for (QProcess &p : runs) {
        p.start(QStringLiteral(SIJALLAN_CLI), {QStringLiteral("restore"), QStringLiteral("--company"), target,
                                               path(QStringLiteral("company.sql")), QStringLiteral("--config-dir"), s_dir->path()});
    }
    QList<int> codes;
    for (QProcess &p : runs) {
        p.waitForFinished(180000);
        codes << p.exitCode();
    }
    std::sort(codes.begin(), codes.end());
    // Sorting drops the order in which the runs finished: exactly one must succeed and the other
    // must fail with 1.
    EXPECT_EQ(codes, (QList<int>{0, 1}));
    EXPECT_TRUE(databaseExists(target));
    EXPECT_EQ(Rows_Of(admin(), QStringLiteral("select count(*), sum(madeen) from %1.details").arg(target)),
              Rows_Of(admin(), QStringLiteral("select count(*), sum(madeen) from %1.details").arg(company())));
    // The register must hold exactly one row for the target, not one row per run.
    EXPECT_EQ(Rows_Of(admin(), QStringLiteral("select count(*) from %1.portfolio where compdata = '%2'").arg(central(), target)),
              QStringList{QStringLiteral("1")});
    admin().execute(QStringLiteral("DROP DATABASE %1").arg(target));
}

// A restore or a backup killed at any moment leaves nothing that blocks the next one or holds
// the administrator's password: the next restore, backup or init removes what it left.
TEST_F(CompanyDumpTest, WhatAKilledRestoreOrBackupLeftIsRemovedByTheNextCommand)
{
    ASSERT_FALSE(backupOfCompany().isEmpty());
    const QString target = QStringLiteral("tst_rk_") + s_tag;
    const QString temp = path(QStringLiteral("temp"));
    const QString copies = path(QStringLiteral("copies"));
    ASSERT_TRUE(QDir().mkpath(temp) && QDir().mkpath(copies));
    const auto restoreInto = [&](const QString &db) {
        return QStringList{QStringLiteral("restore"), QStringLiteral("--company"), db, path(QStringLiteral("company.sql"))};
    };
    const QStringList backupArgs{QStringLiteral("backup"), QStringLiteral("--company"), company(), QStringLiteral("--output"),
                                 copies + QStringLiteral("/company.sql")};
    // How long each takes whole, to kill it at points spread over its run.
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(cli(restoreInto(QStringLiteral("tst_rt_") + s_tag), temp).code, 0);
    const qint64 restoring = clock.restart();
    ASSERT_EQ(cli(backupArgs, temp).code, 0);
    const qint64 backingUp = clock.elapsed();
    // The timing restore's database and register row are removed so that they do not count in the
    // checks below.
    forget(QStringLiteral("tst_rt_") + s_tag);

    // An option file an older release left behind goes; another program's file of that name stays.
    QFile older(temp + QStringLiteral("/sijallan-cli.Ab12Cd"));
    QFile other(temp + QStringLiteral("/sijallan-cli.Zz99Zz"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly) && other.open(QIODevice::WriteOnly));
    older.write("[client]\nuser=\"root\"\npassword=\"secret\"\n");
    other.write("kept");
    older.close();
    other.close();
    ASSERT_EQ(cli(backupArgs, temp).code, 0);
    EXPECT_EQ(QDir(temp).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("sijallan-cli.Zz99Zz")});
    // The kept file is removed so that each run below starts with an empty temporary folder.
    QFile::remove(other.fileName());

    const QStringList init = initArguments();
    // Each run is either a restore or a backup, killed at the given fraction of its measured time
    // and followed by the given command.
    const struct
    {
        const char *name;
        bool restore;      // else a backup
        double at;         // of its whole run
        QStringList next;  // the command run after it
    } runs[] = {
        {"a restore killed as it starts, then a restore", true, 0.05, restoreInto(target)},
        {"a restore killed while loading, then a backup", true, 0.3, backupArgs},
        {"a restore killed half way, then init", true, 0.5, init},
        {"a restore killed late, then a restore", true, 0.75, restoreInto(target)},
        {"a restore killed at its end, then a backup", true, 0.95, backupArgs},
        {"a backup killed as it starts, then a backup", false, 0.1, backupArgs},
        {"a backup killed half way, then a restore", false, 0.5, restoreInto(target)},
        {"a backup killed late, then init", false, 0.9, init},
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.name);
        // The jitter ranges from 0.8 to 1.2. With a 4000 ms restore, at = 0.5 and jitter = 1.1,
        // the kill comes at 4000 * 0.5 * 1.1 = 2200 ms.
        const double jitter = 0.8 + 0.4 * QRandomGenerator::global()->generateDouble();
        const int killAt = int(double(run.restore ? restoring : backingUp) * run.at * jitter);
        // A run that ended before its kill time keeps its real exit code, which is 0 when it
        // finished.
        const CliRun killed = cli(run.restore ? restoreInto(target) : backupArgs, temp, killAt);
        // The server ends the killed run's sessions a moment after it is gone.
        for (QDeadlineTimer deadline(10000); !deadline.hasExpired();) {
            if (Rows_Of(admin(), QStringLiteral("select count(*) from information_schema.PROCESSLIST where USER = 'tadm_%1'")
                                     .arg(s_tag)) == QStringList{QStringLiteral("0")})
                break;
            QThread::msleep(20);
        }
        // Nothing with the password in the temporary folder, nothing half-written beside the copy.
        EXPECT_EQ(QDir(temp).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The copies folder may hold only company.sql, and only with the completion trailer as its
        // last line, so a killed backup never leaves a partial copy under that name.
        for (const QString &name : QDir(copies).entryList(QDir::Files | QDir::Hidden)) {
            EXPECT_EQ(name, QStringLiteral("company.sql"));
            QFile copy(copies + QLatin1Char('/') + name);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_TRUE(copy.readAll().trimmed().split('\n').last().startsWith("-- Dump completed"));
        }

        const CliRun next = cli(run.next, temp);
        // A restore may fail only because the target already exists: the killed run finished, or
        // the refusal says so. Any other next command must succeed.
        const bool completed = killed.code == 0 || next.err.contains(QStringLiteral("موجودة"));
        EXPECT_TRUE(next.code == 0 || (run.next.first() == QLatin1String("restore") && completed)) << next.err.toStdString();
        // No load account remains after the next command, whatever point the kill came at.
        EXPECT_EQ(Rows_Of(admin(), QStringLiteral("select count(*) from mysql.global_priv where User like 'sijallan\\_restore\\_%'")),
                  QStringList{QStringLiteral("0")});
        // Marks are schema comments, so this checks that no schema on the whole server, tagged or
        // not, still carries one.
        EXPECT_EQ(Rows_Of(admin(), QStringLiteral("select count(*) from information_schema.SCHEMATA where SCHEMA_COMMENT <> ''")),
                  QStringList{QStringLiteral("0")});
        // The target is gone, or there whole and registered.
        if (databaseExists(target)) {
            EXPECT_EQ(checksums(target).replaceInStrings(target, company()).filter(QStringLiteral(".details|")),
                      checksums(company()).filter(QStringLiteral(".details|")));
            EXPECT_EQ(Rows_Of(admin(), QStringLiteral("select count(*) from %1.portfolio where compdata = '%2'").arg(central(), target)),
                      QStringList{QStringLiteral("1")});
        }
        EXPECT_EQ(QDir(temp).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The target is removed so that the next run starts with a target that does not exist.
        forget(target);
    }
}

// What the next command does with a database a restore marked, by how far that restore got
// and whether the session that restores it is still there.
TEST_F(CompanyDumpTest, AMarkedDatabaseIsKeptOrRemovedByHowFarItsRestoreGot)
{
    using Phase = DumpLeftovers::Phase;
    // The fields give the phase recorded in the mark; whether a register row names the database;
    // whether the marking session is closed before the next command; whether the mark is changed
    // to name node 0000; and whether the database should survive.
    const struct
    {
        const char *name;
        Phase phase;
        bool registered;
        bool ended;
        bool anotherNode;
        bool kept;
    } cases[] = {
        {"loading, its session ended", Phase::Loading, false, true, false, false},
        {"loading into a name the register keeps for a lost company", Phase::Loading, true, true, false, false},
        {"registered, its session ended before it took the mark away", Phase::Registering, true, true, false, true},
        {"registering, its session ended before the row was written", Phase::Registering, false, true, false, false},
        {"loading, its session still there", Phase::Loading, false, false, false, true},
        {"loading through another node of a cluster", Phase::Loading, false, true, true, true},
    };
    const QString db = QStringLiteral("tst_rm_") + s_tag;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The database is marked over its own session, so the session's id can be ended apart from
        // the shared admin connection.
        auto restoring = std::make_unique<Connection>(Test_Server_Settings());
        restoring->open();
        const QString session = Rows_Of(*restoring, QStringLiteral("select connection_id()")).value(0);
        restoring->execute(QStringLiteral("CREATE DATABASE %1").arg(db));
        DumpLeftovers::mark(*restoring, db, c.phase, {}, central());
        // Only the "node=" part of the mark changes, to 0000, so the next command reads it as made
        // through a different node. The rest of the comment stays as mark wrote it.
        if (c.anotherNode)
            restoring->execute(QStringLiteral("ALTER DATABASE %1 COMMENT '%2'")
                                   .arg(db, Rows_Of(admin(), QStringLiteral("select SCHEMA_COMMENT from information_schema.SCHEMATA "
                                                                            "where SCHEMA_NAME = '%1'").arg(db))
                                                .value(0)
                                                .replace(QRegularExpression(QStringLiteral("node=\\w+")), QStringLiteral("node=0000"))));
        if (c.registered)
            admin().execute(QStringLiteral("INSERT INTO %1.portfolio (compid, groupid, compname, compdata) VALUES (999, 1, 'x', '%2')")
                                .arg(central(), db));
        if (c.ended) {
            // Closing the connection ends the marking session. The loop then waits up to 10
            // seconds until the server no longer lists that session's id.
            restoring.reset();
            for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(20))
                if (Rows_Of(admin(), QStringLiteral("select count(*) from information_schema.PROCESSLIST where ID = %1").arg(session))
                    == QStringList{QStringLiteral("0")})
                    break;
        }
        // A backup of the other company serves as the next command. It must succeed whatever it
        // does with the marked database.
        const CliRun next = cli({QStringLiteral("backup"), QStringLiteral("--company"), company(), QStringLiteral("--output"),
                                 path(QStringLiteral("marked.sql"))});
        EXPECT_EQ(next.code, 0) << next.err.toStdString();
        EXPECT_EQ(databaseExists(db), c.kept);
        // For databases that should be kept, the mark is cleared only when the session is gone and
        // the mark names this node. For example, "registered, its session ended" expects "1",
        // while both "session still there" and "another node" expect "0".
        if (c.kept)
            EXPECT_EQ(Rows_Of(admin(), QStringLiteral("select SCHEMA_COMMENT = '' from information_schema.SCHEMATA where SCHEMA_NAME = '%1'")
                                           .arg(db)),
                      QStringList{c.ended && !c.anotherNode ? QStringLiteral("1") : QStringLiteral("0")});
        // This closes the sessions of cases that were not ended above, before forget drops the
        // database.
        restoring.reset();
        forget(db);
    }
}

// Should a statement pass the file's checks that ought not to, the account it runs as can
// still reach nothing but the new database.
TEST_F(CompanyDumpTest, TheLoadAccountReachesNothingButItsDatabase)
{
    const QString db = QStringLiteral("tst_rh_") + s_tag;
    admin().execute(QStringLiteral("CREATE DATABASE %1").arg(db));
    // The neighbour is rebuilt in case an earlier test changed it, so the pattern cases below test
    // a database that exists.
    makeNeighbour();
    // Each statement runs as the load account. The allowed field says whether the server should
    // accept it, and a DbError counts as refused.
    const struct
    {
        const char *name;
        QString sql;
        bool allowed;
    } cases[] = {
        {"a table of its own", QStringLiteral("CREATE TABLE t (a int)"), true},
        {"its rows", QStringLiteral("INSERT INTO t VALUES (1)"), true},
        {"the central register", QStringLiteral("UPDATE %1.users SET OperatorLevel = 9").arg(central()), false},
        {"another company's rows", QStringLiteral("SELECT count(*) FROM %1.details").arg(company()), false},
        {"another company's table", QStringLiteral("DROP TABLE %1.details").arg(company()), false},
        {"a company whose name its own matches as a pattern", QStringLiteral("SELECT count(*) FROM %1.details").arg(neighbour()), false},
        {"that company's table", QStringLiteral("DROP TABLE %1.details").arg(neighbour()), false},
        {"a database", QStringLiteral("CREATE DATABASE evil_%1").arg(s_tag), false},
        {"an account", QStringLiteral("CREATE USER 'evil_%1'@'%' IDENTIFIED BY 'x'").arg(s_tag), false},
        {"the server's accounts", QStringLiteral("SELECT count(*) FROM mysql.global_priv"), false},
        {"a trigger", QStringLiteral("CREATE TRIGGER spy AFTER INSERT ON t FOR EACH ROW SET @x = 1"), false},
        {"a view", QStringLiteral("CREATE VIEW v AS SELECT a FROM t"), false},
        {"a file of the server", QStringLiteral("SELECT LOAD_FILE('/etc/passwd') INTO @x"), true},
    };
    QString account;
    // The callback gets a session signed in as the load account for the database. Every case runs
    // inside that one session, so the table made by the first case is there for the second.
    CompanyDump::asLoadAccount(admin(), db, [&](Connection &session) {
        account = Rows_Of(session, QStringLiteral("select current_user()")).value(0);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            bool ran = true;
            try {
                session.execute(c.sql);
            } catch (const DbError &) {
                ran = false;
            }
            EXPECT_EQ(ran, c.allowed);
        }
        // LOAD_FILE runs but reads nothing without the FILE right.
        EXPECT_EQ(Rows_Of(session, QStringLiteral("select @x is null")), QStringList{QStringLiteral("1")});
    });
    ASSERT_TRUE(account.startsWith(QStringLiteral("sijallan_restore_"))) << account.toStdString();
    // The user part before '@' is the name looked up in the server's account table, which must be
    // empty once asLoadAccount returns.
    const QString user = account.left(account.indexOf(QLatin1Char('@')));
    EXPECT_TRUE(Rows_Of(admin(), QStringLiteral("select 1 from mysql.global_priv where User = '%1'").arg(user)).isEmpty());

    // Dropped as well when the work fails.
    EXPECT_THROW(CompanyDump::asLoadAccount(admin(), db, [&](Connection &session) {
                     account = Rows_Of(session, QStringLiteral("select current_user()")).value(0);
                     session.execute(QStringLiteral("no such statement"));
                 }),
                 DbError);
    EXPECT_TRUE(Rows_Of(admin(), QStringLiteral("select 1 from mysql.global_priv where User = '%1'")
                                     .arg(account.left(account.indexOf(QLatin1Char('@')))))
                    .isEmpty());
    // Dropped directly because this database was never registered.
    admin().execute(QStringLiteral("DROP DATABASE %1").arg(db));
}

} // namespace
