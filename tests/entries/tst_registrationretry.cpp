#include "books/core/entrylock.h"
#include "entries/core/entryregistration.h"
#include "store/dberror.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgertest.h"

#include <QThread>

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
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        conn().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ballast (id INT PRIMARY KEY, v INT) ENGINE=InnoDB"));
        conn().execute(QStringLiteral("DELETE FROM ballast"));
        conn().execute(QStringLiteral("INSERT INTO ballast SELECT seq, 0 FROM seq_1_to_300"));
        m_other = db().openSecondConnection();
    }

    void TearDown() override
    {
        m_other.reset();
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

    // Once `session` waits for a row lock, makes it the victim of a deadlock; false when it
    // never came to wait.
    bool makeVictim(qint64 session)
    {
        m_other->execute(QStringLiteral("START TRANSACTION"));
        m_other->execute(QStringLiteral("UPDATE ballast SET v = v + 1"));
        EntryLock::take(*m_other);
        m_ready.set_value();
        bool waited = false;
        for (int i = 0; i < 500 && !waited; ++i) {
            // Registration has written its lines and waits for the lock held here.
            waited = Rows_Of(*m_other, QStringLiteral("select count(*) from information_schema.processlist "
                                                      "where id = %1 and info like 'Insert into entrylock%'")
                                           .arg(session))
                     == QStringList{QStringLiteral("1")};
            if (!waited)
                QThread::msleep(10);
        }
        if (waited)
            m_other->execute(QStringLiteral("SELECT sn FROM details WHERE yr = '2019' AND mon = '03' FOR UPDATE"));
        m_other->execute(QStringLiteral("ROLLBACK"));
        return waited;
    }

    qint64 sessionOf(Connection &c) { return Rows_Of(c, QStringLiteral("select connection_id()")).value(0).toLongLong(); }

    std::unique_ptr<Connection> m_other;
    std::promise<void> m_ready;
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
        auto registered = std::async(std::launch::async, [&] {
            m_ready.get_future().wait();
            reg.registerNew(QStringLiteral("9"), kMarch15, QStringLiteral("قيد"));
        });
        ASSERT_TRUE(makeVictim(session));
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
    m_ready = std::promise<void>();
    auto refused = std::async(std::launch::async, [&]() -> QString {
        m_ready.get_future().wait();
        try {
            reg.registerNew(QStringLiteral("10"), kMarch15, QStringLiteral("قيد"));
        } catch (const DbError &e) {
            return e.message();
        }
        return QStringLiteral("<accepted>");
    });
    for (int attempt = 1; attempt <= EntryLock::kDeadlockAttempts; ++attempt) {
        SCOPED_TRACE(attempt);
        if (attempt > 1)
            m_ready = std::promise<void>();   // the registration thread waits only once
        ASSERT_TRUE(makeVictim(session));
    }
    EXPECT_EQ(refused.get(), EntryLock::kBusy);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from tempentity")), QStringList{QStringLiteral("2")});
}

} // namespace

