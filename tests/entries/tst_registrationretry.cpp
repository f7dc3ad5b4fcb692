#include "books/core/entrylock.h"
#include "entries/core/entryregistration.h"
#include "store/dberror.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgertest.h"

#include <QThread>

#include <chrono>
#include <future>
#include <memory>

namespace {

const QDate kMarch15(2019, 3, 15);

// A registration chosen as the victim of a deadlock by another workstation is run again whole.
// The other workstation holds the entries lock, which registration takes after writing its
// lines, and has changed many rows, so the server rolls registration back rather than it; it
// then reaches for the lines registration has written and not yet committed.
class RegistrationRetryTest : public LedgerTest
{
protected:
    // A workstation holding the entries lock, with many rows changed so that the server picks
    // registration, not it, as the victim of a deadlock.
    struct Holder
    {
        std::unique_ptr<Connection> connection;
        qint64 session = 0;
        int firstBallast = 1;
        std::future<void> taken;
    };

    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        conn().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ballast (id INT PRIMARY KEY, v INT) ENGINE=InnoDB"));
        conn().execute(QStringLiteral("DELETE FROM ballast"));
        conn().execute(QStringLiteral("INSERT INTO ballast SELECT seq, 0 FROM seq_1_to_800"));
        for (int i = 0; i < 2; ++i) {
            m_holders[i].connection = db().openSecondConnection();
            m_holders[i].session = sessionOf(*m_holders[i].connection);
            m_holders[i].firstBallast = 1 + 400 * i;   // apart: a range update also locks the row after it
        }
    }

    void TearDown() override
    {
        // A holder still queued for the lock gets it once the other's session has gone.
        for (Holder &h : m_holders)
            if (!h.taken.valid() || h.taken.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                h.connection.reset();
        for (Holder &h : m_holders) {
            if (h.taken.valid())
                h.taken.wait();
            h.connection.reset();
        }
        conn().execute(QStringLiteral("DROP TABLE IF EXISTS ballast"));
        LedgerTest::TearDown();
    }

    QStringList books()
    {
        QStringList all;
        for (const char *t : {"details", "analysis", "balancesheet"})
            all += Rows_Of(conn(), QStringLiteral("select '%1', entityno, mon, yr, accno, madeen, daeen from %1 order by sn")
                                       .arg(QLatin1String(t)));
        all += Rows_Of(conn(), QStringLiteral("select entityno, entitymonth, entityyear, entitydesc from entitydesc"));
        return all;
    }

    // Whether `session` comes to wait for the entries lock within a few seconds.
    bool waitsForEntriesLock(qint64 session)
    {
        for (int i = 0; i < 1000; ++i) {
            if (Rows_Of(conn(),
                        QStringLiteral("select count(*) from information_schema.processlist "
                                       "where id = %1 and info like 'Insert into entrylock%'")
                            .arg(session))
                == QStringList{QStringLiteral("1")})
                return true;
            QThread::msleep(10);
        }
        return false;
    }

    // Starts `h`'s transaction and asks for the entries lock; `h.taken` is ready once it holds it.
    void take(Holder &h)
    {
        h.connection->execute(QStringLiteral("START TRANSACTION"));
        h.connection->execute(QStringLiteral("UPDATE ballast SET v = v + 1 WHERE id BETWEEN %1 AND %2")
                                  .arg(h.firstBallast)
                                  .arg(h.firstBallast + 299));
        Connection &c = *h.connection;
        h.taken = std::async(std::launch::async, [&c] { EntryLock::take(c); });
    }

    // The holder of the lock makes the waiting `session` the victim of a deadlock and lets go.
    // With `handOver`, the other holder is already queued for the lock, so it holds the lock
    // before the victim's next attempt can reach it; false when something never came to wait.
    bool makeVictim(qint64 session, int holder, bool handOver)
    {
        Holder &h = m_holders[holder];
        Holder &next = m_holders[1 - holder];
        if (!waitsForEntriesLock(session))
            return false;
        if (handOver) {
            take(next);
            if (!waitsForEntriesLock(next.session))
                return false;
        }
        h.connection->execute(QStringLiteral("SELECT sn FROM details WHERE yr = '2019' AND mon = '03' FOR UPDATE"));
        h.connection->execute(QStringLiteral("ROLLBACK"));
        if (handOver)
            next.taken.get();
        return true;
    }

    static qint64 sessionOf(Connection &c)
    {
        return Rows_Of(c, QStringLiteral("select connection_id()")).value(0).toLongLong();
    }

    Holder m_holders[2];
};

TEST_F(RegistrationRetryTest, AVictimOfADeadlockIsRegisteredOnceAndGivesUpWhenItKeepsLosing)
{
    auto worker = db().openSecondConnection();
    EntryRegistration reg(*worker, QStringLiteral("ali"));
    reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("9", kMarch15, QStringLiteral("111"), "5"));
    reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("9", kMarch15, QStringLiteral("411"), "5"));
    const qint64 session = sessionOf(*worker);

    // Loses once: the second attempt registers the entry, once.
    {
        take(m_holders[0]);
        m_holders[0].taken.get();
        auto registered = std::async(std::launch::async, [&] {
            reg.registerNew(QStringLiteral("9"), kMarch15, QStringLiteral("قيد"));
        });
        ASSERT_TRUE(makeVictim(session, 0, false));
        ASSERT_NO_THROW(registered.get());
    }
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen from details where entityno = 9 order by sn")),
              (QStringList{QStringLiteral("111|5.000|0.000"), QStringLiteral("411|0.000|5.000")}));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from balancesheet")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from entitydesc")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from tempentity")), QStringList{QStringLiteral("0")});

    // Loses every attempt: the operator is told to try again, nothing is written, the buffer stays.
    reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("10", kMarch15, QStringLiteral("111"), "7"));
    reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("10", kMarch15, QStringLiteral("411"), "7"));
    const QStringList before = books();
    take(m_holders[0]);
    m_holders[0].taken.get();
    auto refused = std::async(std::launch::async, [&]() -> QString {
        try {
            reg.registerNew(QStringLiteral("10"), kMarch15, QStringLiteral("قيد"));
        } catch (const DbError &e) {
            return e.message();
        }
        return QStringLiteral("<accepted>");
    });
    // The lock passes from one holder to the other with each loss, so no attempt finds it free.
    for (int attempt = 1; attempt <= EntryLock::kDeadlockAttempts; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(makeVictim(session, (attempt - 1) % 2, attempt < EntryLock::kDeadlockAttempts));
    }
    EXPECT_EQ(refused.get(), EntryLock::kBusy);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from tempentity")), QStringList{QStringLiteral("2")});
}

} // namespace

