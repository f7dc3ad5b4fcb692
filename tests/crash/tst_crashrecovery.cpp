/*
 * Each test runs a private MariaDB server in a temporary folder, creates a "books" company with
 * three accounts, and starts the crash_writer program on that server's socket. The test collects
 * every "ack TAG" line the writer prints into m_acknowledged. It then kills the server or the
 * writer and checks the books. After a kill, readAcknowledged must run once more to catch lines
 * printed before the death. When the server was killed, it must be started again before
 * expectWholeBooks reads the books.
 */
#include "entries/core/bookscheck.h"
#include "store/companyschema.h"
#include "store/connection.h"
#include "store/query.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

// A private server in a folder of the test's own, so killing it never touches the shared one.
class CrashRecoveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        startServer();
        Connection root(rootSettings({}));
        root.open();
        root.execute(QStringLiteral("CREATE DATABASE books CHARACTER SET utf8"));
        root.useDatabase(QStringLiteral("books"));
        CompanySchema::create(root);
        // These are the three accounts the writer posts to, and they must exist before it starts.
        root.execute(QStringLiteral("insert into acclist (ano, aname, acclevel) values ('110101001', 'الخزينة', 5), "
                                    "('410101001', 'المبيعات', 5), ('4101', 'ايرادات', 5)"));
    }

    void TearDown() override { instance(QStringLiteral("stop")); }

    QString instance(const QString &command)
    {
        QProcess p;
        // The script takes a command and the data folder, and its trimmed standard output is
        // returned; the exit status is not checked, so callers judge by the output.
        p.start(QStringLiteral("bash"), {QStringLiteral(SIJALLAN_SOURCE_DIR "/scripts/mariadb-instance.sh"), command,
                                         m_dir.filePath(QStringLiteral("db"))});
        p.waitForFinished(120000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    void startServer() { ASSERT_FALSE(instance(QStringLiteral("start")).isEmpty()) << "private server did not start"; }

    void killServer()
    {
        // SIGKILL gives the server no chance to shut down cleanly, which is the crash under test.
        QFile pid(m_dir.filePath(QStringLiteral("db/mysqld.pid")));
        ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
        ASSERT_EQ(::kill(pid.readAll().trimmed().toInt(), SIGKILL), 0);
    }

    QString socket() const { return m_dir.filePath(QStringLiteral("db/mysqld.sock")); }

    ConnectionSettings rootSettings(const QString &database) const
    {
        ConnectionSettings s;
        s.host = QStringLiteral("localhost");
        s.socket = socket();
        s.user = QStringLiteral("root");
        s.database = database;
        return s;
    }

    // Starts the writer and returns once it has acknowledged `count` entries.
    void startWriter(QProcess &writer, int count)
    {
        writer.start(QStringLiteral(CRASH_WRITER), {socket(), QStringLiteral("books")});
        ASSERT_TRUE(writer.waitForStarted());
        while (m_acknowledged.size() < count) {
            ASSERT_TRUE(writer.waitForReadyRead(60000)) << writer.readAllStandardError().toStdString();
            readAcknowledged(writer);
        }
    }

    void readAcknowledged(QProcess &writer)
    {
        // canReadLine waits for a whole line, so a half-written line is left for the next call.
        while (writer.canReadLine()) {
            const QString line = QString::fromUtf8(writer.readLine()).trimmed();
            if (line.startsWith(QLatin1String("ack ")))
                m_acknowledged.insert(line.mid(4));
        }
    }

    // Every acknowledged entry whole, and no entry in part.
    void expectWholeBooks()
    {
        Connection c(rootSettings(QStringLiteral("books")));
        c.open();
        Query q(c);
        // The writer puts one debit and two credits in each entry, so every description should
        // count three lines, a zero balance, three analysis copies and one entitydesc row.
        q.add(QStringLiteral("select description, count(*) as n, sum(madeen) - sum(daeen) as diff, "
                             "(select count(*) from analysis a where a.description = d.description) as copies, "
                             "(select count(*) from entitydesc e where e.entitydesc = d.description) as descs "
                             "from details d group by description"));
        q.open();
        QSet<QString> present;
        for (; !q.eof(); q.next()) {
            const QString tag = q.field(QStringLiteral("description")).toString();
            present.insert(tag);
            EXPECT_EQ(q.field(QStringLiteral("n")).toInt(), 3) << tag.toStdString();
            EXPECT_TRUE(q.field(QStringLiteral("diff")).toAmount().isZero()) << tag.toStdString();
            EXPECT_EQ(q.field(QStringLiteral("copies")).toInt(), 3) << tag.toStdString();
            EXPECT_EQ(q.field(QStringLiteral("descs")).toInt(), 1) << tag.toStdString();
        }
        for (const QString &tag : m_acknowledged)
            EXPECT_TRUE(present.contains(tag)) << "acknowledged entry lost: " << tag.toStdString();
        // At most the entry in flight when the crash came may have been committed unacknowledged.
        EXPECT_LE(present.size(), m_acknowledged.size() + 1);
        EXPECT_TRUE(BooksCheck::clean(BooksCheck(c).run()));
        Query trail(c);
        trail.add(QStringLiteral("select count(*) from audittrail"));
        trail.open();
        // There is one audit row for each entry present, whether or not its registration was
        // acknowledged.
        EXPECT_EQ(trail.value(0, 0).toInt(), present.size());
    }

    QTemporaryDir m_dir;
    QSet<QString> m_acknowledged;
};

TEST_F(CrashRecoveryTest, AServerKilledMidStreamComesBackWithEveryAcknowledgedEntryAndNoPartOfAnother)
{
    QProcess writer;
    startWriter(writer, 40);
    killServer();
    // The writer exits with an error once its connection dies, and the lines it printed before
    // that are read next.
    writer.waitForFinished(60000);
    readAcknowledged(writer);
    EXPECT_NE(writer.exitCode(), 0);
    // The server restarts on the same data folder, so what it recovered is what gets checked.
    startServer();
    expectWholeBooks();
}

TEST_F(CrashRecoveryTest, AWorkstationKilledMidWriteLeavesNoPartOfItsEntry)
{
    for (int round = 0; round < 3; ++round) {
        QProcess writer;
        // Each round waits for 25 more acknowledgements than it already has before killing, for
        // example 25 and then at least 50.
        startWriter(writer, m_acknowledged.size() + 25);
        writer.kill();   // SIGKILL
        writer.waitForFinished(60000);
        readAcknowledged(writer);
    }
    expectWholeBooks();
}

} // namespace
