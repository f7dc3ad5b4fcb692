// Backup and restore on an installation set up as the run command sets one up, run as an
// administrator runs them: no server account named on the command line.
#include "cli/core/companydump.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/ledger/kepttotals.h"
#include "store/query.h"
#include "tests/entries/entrytestdata.h"
#include "tests/support/qtprinters.h"
#include "tests/support/testserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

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
    const QString line = text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text;
    for (const QChar c : line)
        if (c.category() == QChar::Other_Control)
            return false;
    return !line.isEmpty() && line.size() < 600;
}

class CompanyDumpTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        s_tag = QString::number(QRandomGenerator::global()->generate(), 36);
        const ConnectionSettings server = Test_Server_Settings();
        QFile info(s_dir->filePath(QStringLiteral("info.txt")));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write(QStringLiteral("%1\n%2\n%3\n\n%4\n\ncentral_user=%5\ncentral_database=%6\ndb_password=%7\nadmin_user=%8\n"
                                  "scramble_key=4244\n")
                       .arg(server.host, workstationUser())
                       .arg(QRandomGenerator::global()->bounded(1000, 100000))
                       .arg(server.port)
                       .arg(QStringLiteral("tc_") + s_tag, central(), password(), QStringLiteral("tadm_") + s_tag)
                       .toUtf8());
        info.close();
        // The set-up is the one step that names the server's own administrator.
        const CliRun init = cli({QStringLiteral("init"), QStringLiteral("--admin-user"), server.user,
                                 QStringLiteral("--admin-password-env"), QStringLiteral("SIJALLAN_TEST_DB_PASSWORD"),
                                 QStringLiteral("--company-db"), company(), QStringLiteral("--operator"), QStringLiteral("مدير"),
                                 QStringLiteral("--private-instance"), QStringLiteral("--year"), QStringLiteral("2030")});
        ASSERT_EQ(init.code, 0) << init.err.toStdString();
    }

    static void TearDownTestSuite()
    {
        try {
            Connection admin(Test_Server_Settings());
            for (const QString &db : {company(), central(), restored(), QStringLiteral("tst_ro_") + s_tag, QStringLiteral("tst_rr_") + s_tag,
                                      QStringLiteral("tst_rh_") + s_tag, QStringLiteral("evil_") + s_tag})
                admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
            for (const QString &user : {workstationUser(), QStringLiteral("tc_") + s_tag})
                for (const char *host : {"%", "localhost"})
                    admin.execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(user, QLatin1String(host)));
            admin.execute(QStringLiteral("DROP USER IF EXISTS 'tadm_%1'@'127.0.0.1'").arg(s_tag));
            admin.execute(QStringLiteral("DROP USER IF EXISTS 'evil_%1'@'%'").arg(s_tag));
        } catch (...) {
        }
        s_dir.reset();
    }

    static QString company() { return QStringLiteral("tst_dump_") + s_tag; }
    static QString central() { return QStringLiteral("tst_central_") + s_tag; }
    // Named outside the first company's stem, so that only a grant of its own opens it.
    static QString restored() { return QStringLiteral("tst_rs_") + s_tag; }
    static QString workstationUser() { return QStringLiteral("tu_") + s_tag; }
    static QString password() { return QStringLiteral("pw-") + s_tag; }
    static QString path(const QString &name) { return s_dir->filePath(name); }

    static CliRun cli(QStringList args)
    {
        args << QStringLiteral("--config-dir") << s_dir->path();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SIJALLAN_OPERATOR_PASSWORD"), QStringLiteral("كلمة-سر"));
        for (const char *name : {"QAYDIX_DB_PASSWORD", "QAYDIX_CENTRAL_USER", "QAYDIX_SCRAMBLE_KEY", "QAYDIX_DIR"})
            env.remove(QLatin1String(name));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(SIJALLAN_CLI), args);
        p.closeWriteChannel();
        p.waitForFinished(180000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // The first company's backup, made once by the command under test.
    static QByteArray backupOfCompany()
    {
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
        for (const QString &t : Rows_Of(admin(), QStringLiteral("select table_name from information_schema.TABLES where "
                                                                "table_schema = '%1' and table_type = 'BASE TABLE' "
                                                                "order by table_name").arg(db)))
            tables << db + QLatin1Char('.') + t;
        return Rows_Of(admin(), QStringLiteral("CHECKSUM TABLE ") + tables.join(QStringLiteral(", ")));
    }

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
    ASSERT_TRUE(dump.contains("\n-- Dump completed"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("company.sql"))).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A database that is not there leaves no file, and an older file of that name as it was.
    QFile older(path(QStringLiteral("older.sql")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("kept");
    older.close();
    for (const QString &target : {path(QStringLiteral("missing.sql")), path(QStringLiteral("older.sql"))}) {
        const CliRun r = cli({QStringLiteral("backup"), QStringLiteral("--company"), QStringLiteral("tst_none_") + s_tag,
                              QStringLiteral("--output"), target});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(plainLine(r.err)) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing.sql"))));
    const CliRun badName = cli({QStringLiteral("backup"), QStringLiteral("--company"), QStringLiteral("a\nb\x1b[2J"),
                                QStringLiteral("--output"), path(QStringLiteral("missing.sql"))});
    EXPECT_EQ(badName.code, 1);
    EXPECT_TRUE(plainLine(badName.err)) << badName.err.toStdString();
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), QByteArray("kept"));
    EXPECT_EQ(QDir(s_dir->path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".missing")), QStringList());

    CliRun r = cli({QStringLiteral("restore"), QStringLiteral("--company"), restored(), path(QStringLiteral("company.sql"))});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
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
        d.insert(d.indexOf("-- Table structure for table `acctypes`"), sql.toUtf8() + '\n');
        return d;
    };
    const QByteArray cutBeforeThisMonth = dump.left(dump.indexOf("-- Table structure for table `thismonth`"));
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
         QStringLiteral("قاعدة بيانات اخرى")},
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
         QStringLiteral("لا تكتبها mariadb-dump")},
        {"a dump cut short", cutBeforeThisMonth, QStringLiteral("Dump completed")},
        {"a cut dump given a closing line", cutBeforeThisMonth + "-- Dump completed on 2030-01-01 10:00:00\n",
         QStringLiteral("thismonth، traceop")},
        {"a file mariadb-dump did not write", QByteArray("CREATE TABLE details (sn int);\n-- Dump completed\n"),
         QStringLiteral("ليس نسخة احتياطية")},
    };
    const QStringList companyBefore = checksums(company());
    const QStringList centralBefore = checksums(central());
    const QString grants = QStringLiteral("SHOW GRANTS FOR '%1'@'%'").arg(workstationUser());
    const QStringList grantsBefore = Rows_Of(admin(), grants);
    const QString target = QStringLiteral("tst_rh_") + s_tag;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.isEmpty());
        QFile f(path(QStringLiteral("hostile.sql")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        const CliRun r = cli({QStringLiteral("restore"), QStringLiteral("--company"), target, path(QStringLiteral("hostile.sql"))});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(plainLine(r.err)) << r.err.toStdString();
        EXPECT_FALSE(databaseExists(target));
        EXPECT_TRUE(Rows_Of(admin(), QStringLiteral("select User from mysql.db where Db = '%1'").arg(target)).isEmpty());
        EXPECT_FALSE(QFile::exists(marker));
        EXPECT_FALSE(databaseExists(evil));
        EXPECT_TRUE(Rows_Of(admin(), QStringLiteral("select 1 from mysql.global_priv where User = '%1'").arg(evil)).isEmpty());
        EXPECT_EQ(checksums(company()), companyBefore);
        EXPECT_EQ(checksums(central()), centralBefore);
        EXPECT_EQ(Rows_Of(admin(), grants), grantsBefore);
    }
}

// Two administrators restoring to one new name at once: one copy is made and registered once,
// the other is refused without touching it.
TEST_F(CompanyDumpTest, TwoRestoresToOneNameMakeOneCompany)
{
    ASSERT_FALSE(backupOfCompany().isEmpty());
    const QString target = QStringLiteral("tst_rr_") + s_tag;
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
    EXPECT_EQ(codes, (QList<int>{0, 1}));
    EXPECT_TRUE(databaseExists(target));
    EXPECT_EQ(Rows_Of(admin(), QStringLiteral("select count(*), sum(madeen) from %1.details").arg(target)),
              Rows_Of(admin(), QStringLiteral("select count(*), sum(madeen) from %1.details").arg(company())));
    EXPECT_EQ(Rows_Of(admin(), QStringLiteral("select count(*) from %1.portfolio where compdata = '%2'").arg(central(), target)),
              QStringList{QStringLiteral("1")});
    admin().execute(QStringLiteral("DROP DATABASE %1").arg(target));
}

// Should a statement pass the file's checks that ought not to, the account it runs as can
// still reach nothing but the new database.
TEST_F(CompanyDumpTest, TheLoadAccountReachesNothingButItsDatabase)
{
    const QString db = QStringLiteral("tst_rh_") + s_tag;
    admin().execute(QStringLiteral("CREATE DATABASE %1").arg(db));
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
        {"a database", QStringLiteral("CREATE DATABASE evil_%1").arg(s_tag), false},
        {"an account", QStringLiteral("CREATE USER 'evil_%1'@'%' IDENTIFIED BY 'x'").arg(s_tag), false},
        {"the server's accounts", QStringLiteral("SELECT count(*) FROM mysql.global_priv"), false},
        {"a trigger", QStringLiteral("CREATE TRIGGER spy AFTER INSERT ON t FOR EACH ROW SET @x = 1"), false},
        {"a view", QStringLiteral("CREATE VIEW v AS SELECT a FROM t"), false},
        {"a file of the server", QStringLiteral("SELECT LOAD_FILE('/etc/passwd') INTO @x"), true},
    };
    QString account;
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
    admin().execute(QStringLiteral("DROP DATABASE %1").arg(db));
}

} // namespace
