#include "access/core/companycreation.h"
#include "access/core/operatoraccounts.h"
#include "assets/core/departments.h"
#include "assets/core/depreciationrates.h"
#include "books/core/entrynumbering.h"
#include "books/core/periodlock.h"
#include "tests/cluster/clustertest.h"

#include <QScopeGuard>
#include <QThread>

#include <atomic>
#include <vector>

// The books on a three-node Galera cluster: the same company reached through any node, the
// entry-number rule holding across nodes, and a node lost and regained without a difference.
namespace {

TEST_F(ClusterTest, CompanyInitialisedOnOneNodeIsTheSameOnTheOthers)
{
    const int accounts = single(*workstation(1), QStringLiteral("select count(*) from acclist")).toInt();
    EXPECT_GT(accounts, 100);
    const QString books = fingerprint(1, 2031);
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        // The program's own user reaches the company through every node.
        EXPECT_EQ(single(*workstation(n), QStringLiteral("select count(*) from acclist")).toInt(), accounts);
        EXPECT_EQ(fingerprint(n, 2031), books);
        EXPECT_EQ(count(n, QStringLiteral("select count(*) from %1.portfolio where compdata= :X1").arg(s_central), s_company), 1);
    }
    // Every table a cluster replicates has a primary key.
    for (const QString &db : {s_company, s_central}) {
        EXPECT_EQ(count(2, QStringLiteral("select count(*) from information_schema.tables t where table_schema= :X1 "
                                          "and table_type='BASE TABLE' and (engine <> 'InnoDB' or not exists (select 1 from "
                                          "information_schema.table_constraints c where c.table_schema=t.table_schema and "
                                          "c.table_name=t.table_name and c.constraint_type='PRIMARY KEY'))"), db),
                  0) << db.toStdString();
    }
}

TEST_F(ClusterTest, TwoWorkstationsOnTwoNodesRegisteringTheSameNumberGiveOneEntry)
{
    // Slow ledger writes on both nodes keep both registrations between their check and their
    // commit at the same time.
    admin(1)->execute(QStringLiteral("CREATE TRIGGER slow_details BEFORE INSERT ON details FOR EACH ROW SET @pause = SLEEP(0.2)"));
    const QDate day(2032, 3, 15);
    auto first = workstation(1);
    auto second = workstation(2);
    EntryRegistration ali(*first, QStringLiteral("ali"));
    EntryRegistration sara(*second, QStringLiteral("sara"));
    fill(ali, day, QStringLiteral("9"), 1, 1);
    fill(sara, day, QStringLiteral("9"), 1, 2);

    std::latch start(2);
    std::atomic<int> ok{0}, refused{0};
    std::mutex m;
    QStringList errors;
    auto attempt = [&](EntryRegistration &r) {
        start.arrive_and_wait();
        try {
            r.registerNew(QStringLiteral("9"), day, QStringLiteral("x"));
            ++ok;
        } catch (const InputError &) {
            ++refused;
        } catch (const DbError &e) {
            std::lock_guard<std::mutex> lock(m);
            errors.append(e.message());
        }
    };
    std::thread a([&] { attempt(ali); });
    std::thread b([&] { attempt(sara); });
    a.join();
    b.join();
    admin(1)->execute(QStringLiteral("DROP TRIGGER slow_details"));

    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(ok.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(count(n, QStringLiteral("select count(*) from details where yr='2032' and mon='03' and entityno=9")), 2);
        EXPECT_EQ(count(n, QStringLiteral("select count(*) from entitydesc where entityyear='2032' and entitymonth='3' and entityno=9")), 1);
    }
}

// The lock date set on one node while an entry dated inside it is being saved on another: the
// entry, still writing its lines when the lock commits, is refused and leaves nothing.
TEST_F(ClusterTest, ALockSetOnOneNodeWhileAnEntryIsSavedOnAnotherKeepsTheEntryOut)
{
    admin(1)->execute(QStringLiteral("CREATE TRIGGER slow_details BEFORE INSERT ON details FOR EACH ROW SET @pause = SLEEP(0.3)"));
    const QDate day(QDate::currentDate().year(), 1, 10);
    const QDate lockDate(day.year(), 1, 31);
    auto saving = workstation(1);
    auto locking = workstation(2);
    const auto unlock = qScopeGuard([&] {
        admin(1)->execute(QStringLiteral("DROP TRIGGER IF EXISTS slow_details"));
        PeriodLock::set(*locking, QDate(), true);
    });
    EntryRegistration ali(*saving, QStringLiteral("ali"));
    fill(ali, day, QStringLiteral("7"), 1, 3);

    QString outcome = QStringLiteral("<accepted>");
    std::thread save([&] {
        try {
            ali.registerNew(QStringLiteral("7"), day, QStringLiteral("داخل الفترة"));
        } catch (const UserError &e) {
            outcome = e.message();
        }
    });
    QThread::msleep(150);
    EXPECT_NO_THROW(PeriodLock::set(*locking, lockDate, false));
    save.join();

    EXPECT_EQ(outcome, PeriodLock::refusal(lockDate, day));
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(count(n, QStringLiteral("select count(*) from details where xdate = :X1"), day.toString(Qt::ISODate)), 0);
        EXPECT_EQ(single(*reader(n), QStringLiteral("select through from periodlock")), lockDate.toString(Qt::ISODate));
    }
}

// Saves whose check a node makes alone: two workstations on two nodes at the same moment. The
// loser's certification fails at commit; it runs again, and the operator either finds the
// other's save (an Arabic refusal) or overwrites it, never the server's words or two rows.
TEST_F(ClusterTest, TwoNodesSavingTheSameSettingAtOnceLeaveOneRow)
{
    const struct {
        const char *what;
        const char *table;
        std::function<void(Connection &, int)> save;
        const char *rows;
        int refusals;
    } cases[] = {
        // Per month on both: the demo books repeat numbers across months, so one sequence for the
        // year is refused there.
        {"numbering method", "sermethod", [](Connection &c, int) { EntryNumbering::saveMethod(c, EntryNumbering::kPerMonth); },
         "select count(*) from sermethod", 0},
        {"department number", "depts", [](Connection &c, int n) { Departments(c).add(QStringLiteral("5"), QStringLiteral("قسم %1").arg(n)); },
         "select count(*) from depts where deptid = 5", 1},
        {"rate account", "percentage",
         [](Connection &c, int) { DepreciationRates(c).add(QStringLiteral("1299"), QStringLiteral("الآلات"), QStringLiteral("10")); },
         "select count(*) from percentage where accno = '1299'", 1},
    };
    auto a = admin(1);
    const QStringList methods = [&] {
        QStringList out;
        Query q(*a);
        q.add(QStringLiteral("select SerMethod from sermethod"));
        q.open();
        for (; !q.eof(); q.next())
            out.append(q.value(q.row(), 0).toString());
        return out;
    }();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString table = QString::fromLatin1(c.table);
        a->execute(QStringLiteral("DELETE FROM %1").arg(table));
        // A slow insert keeps both saves between their check and their commit together.
        a->execute(QStringLiteral("CREATE TRIGGER slow_save BEFORE INSERT ON %1 FOR EACH ROW SET @pause = SLEEP(0.2)").arg(table));
        auto first = workstation(1);
        auto second = workstation(2);
        const RaceOutcome outcome = Race_Two(*first, *second, c.save);
        a->execute(QStringLiteral("DROP TRIGGER slow_save"));
        // Every node applies the drop before the next case or test opens the table there.
        for (int n : {1, 2, 3})
            EXPECT_EQ(count(n, QStringLiteral("select count(*) from information_schema.triggers where trigger_name = 'slow_save'")), 0);

        EXPECT_EQ(outcome.errors, QStringList());
        EXPECT_EQ(outcome.refusals.size(), c.refusals);
        for (int n : {1, 2, 3})
            EXPECT_EQ(count(n, QString::fromLatin1(c.rows)), 1) << "node " << n;
    }
    a->execute(QStringLiteral("DELETE FROM sermethod"));
    for (const QString &m : methods)
        a->execute(QStringLiteral("INSERT INTO sermethod (SerMethod) VALUES (%1)").arg(m.toInt()));
}

// Two administrators on two nodes add one operator name at the same moment: a locking read
// holds no other node back, so only the register's key lets just one of them in.
TEST_F(ClusterTest, TwoNodesAddingOneOperatorNameAtOnceLeaveOneOperator)
{
    const Cluster &cluster = Cluster::get();
    const auto central = [&](int n) {
        ConnectionSettings s = node(n);
        s.user = cluster.user;
        s.password = cluster.password;
        s.database = s_central;
        return open(s);
    };
    const QString name = QStringLiteral("مشغل العقدتين");
    auto a = central(1);
    // A slow insert keeps both additions between their check and their commit together.
    a->execute(QStringLiteral("CREATE TRIGGER slow_operator BEFORE INSERT ON users FOR EACH ROW SET @pause = SLEEP(0.2)"));
    auto first = central(1);
    auto second = central(2);
    const RaceOutcome outcome = Race_Two(*first, *second, [&](Connection &conn, int) {
        OperatorAccounts(conn).add(name, QStringLiteral("pw1"), QStringLiteral("pw1"));
    });
    a->execute(QStringLiteral("DROP TRIGGER slow_operator"));
    const QString rows = QStringLiteral("select count(*) from %1.users where username = :X1").arg(s_central);
    for (int n : {1, 2, 3})
        EXPECT_EQ(count(n, QStringLiteral("select count(*) from information_schema.triggers where trigger_name = 'slow_operator'")), 0);

    EXPECT_EQ(outcome.errors, QStringList());
    EXPECT_EQ(outcome.refusals, QStringList{QStringLiteral("يوجد مشغل بنفس الاسم")});
    for (int n : {1, 2, 3})
        EXPECT_EQ(count(n, rows, name), 1) << "node " << n;
    Query q(*a);
    q.add(QStringLiteral("DELETE FROM users WHERE username = :X1")).bindText(QStringLiteral("X1"), name).exec();
}

// Two administrators on two nodes create a company at the same moment: both are numbered
// alike, since a locking read holds no other node back, but never share one database.
TEST_F(ClusterTest, TwoAdministratorsOnTwoNodesNeverShareANewCompanysDatabase)
{
    const Cluster &cluster = Cluster::get();
    QString made[2], refusals[2], errors[2];
    std::latch start(2);
    auto create = [&](int i) {
        try {
            ConnectionSettings centralSettings = node(i + 1);
            centralSettings.user = cluster.user;
            centralSettings.password = cluster.password;
            centralSettings.database = s_central;
            Connection central(centralSettings);
            central.open();
            CompanyCreation creation(central, CompanyCreation::adminSettings(node(i + 1), cluster.user, cluster.password),
                                     s_group, s_company, {CompanyCreation::accountOf(central)});
            CompanyCreation::Request r;
            r.sourceData = s_company;
            r.name = QStringLiteral("جهة العقدة %1").arg(i + 1);
            start.arrive_and_wait();
            made[i] = creation.create(r);
        } catch (const InputError &e) {
            refusals[i] = e.message();
        } catch (const std::exception &e) {
            errors[i] = QString::fromUtf8(e.what());
        }
    };
    std::thread x(create, 0);
    std::thread y(create, 1);
    x.join();
    y.join();
    auto a = reader(1);
    auto cleanUp = qScopeGuard([&] {
        for (const QString &db : made)
            if (!db.isEmpty())
                a->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
        Query q(*a);
        q.add(QStringLiteral("DELETE FROM %1.portfolio WHERE compname like 'جهة العقدة %'").arg(s_central));
        q.exec();
        // Every node applies the drops before the next test works there.
        for (const QString &db : made)
            if (!db.isEmpty())
                for (int n : {1, 2, 3})
                    count(n, QStringLiteral("select count(*) from information_schema.schemata where schema_name = :X1"), db);
    });

    EXPECT_TRUE(errors[0].isEmpty() && errors[1].isEmpty()) << errors[0].toStdString() << errors[1].toStdString();
    EXPECT_FALSE(made[0].isEmpty() && made[1].isEmpty());
    if (!made[0].isEmpty() && !made[1].isEmpty())
        EXPECT_NE(made[0], made[1]);
    for (const QString &refusal : refusals)
        if (!refusal.isEmpty())
            EXPECT_TRUE(refusal.contains(QStringLiteral("مدير آخر"))) << refusal.toStdString();
    EXPECT_EQ(single(*a, QStringLiteral("select count(*) from (select compdata from %1.portfolio group by compdata "
                                        "having count(*) > 1) d").arg(s_central)),
              QStringLiteral("0"));
    for (const QString &db : made)
        if (!db.isEmpty())
            EXPECT_EQ(single(*a, QStringLiteral("select count(*) from %1.acclist").arg(db)),
                      single(*a, QStringLiteral("select count(*) from %1.acclist").arg(s_company)))
                << db.toStdString();
}

TEST_F(ClusterTest, ThreeWorkstationsOnThreeNodesNeverShareANumber)
{
    constexpr int kEntriesEach = 40;
    const QDate day(2033, 6, 10);
    std::latch start(3);
    std::atomic<int> registered{0};
    std::mutex m;
    QStringList errors;
    std::vector<std::thread> workers;
    for (int n = 1; n <= 3; ++n) {
        workers.emplace_back([&, n] {
            try {
                auto c = workstation(n);
                EntryRegistration reg(*c, QStringLiteral("op%1").arg(n));
                start.arrive_and_wait();
                for (int i = 0; i < kEntriesEach; ++i) {
                    fill(reg, day, reg.nextNumber(day), 1 + (i + n) % 4, n * 100 + i);
                    registerProposed(reg, day);
                    ++registered;
                }
            } catch (const DbError &e) {
                std::lock_guard<std::mutex> lock(m);
                errors.append(QStringLiteral("node %1: %2").arg(n).arg(e.message()));
            } catch (const std::exception &e) {
                std::lock_guard<std::mutex> lock(m);
                errors.append(QStringLiteral("node %1: %2").arg(n).arg(QString::fromUtf8(e.what())));
            }
        });
    }
    for (std::thread &t : workers)
        t.join();

    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(registered.load(), 3 * kEntriesEach);
    const QString books = fingerprint(1, 2033);
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(count(n, QStringLiteral("select count(*) from (select entityno from entitydesc where entityyear='2033' "
                                          "and entitymonth='6' group by entityno having count(*) > 1) x")),
                  0);
        EXPECT_EQ(count(n, QStringLiteral("select count(*) from (select entityno from details where yr='2033' and mon='06' "
                                          "group by entityno having sum(madeen) <> sum(daeen) or count(distinct description) > 1) x")),
                  0);
        EXPECT_EQ(count(n, QStringLiteral("select count(distinct entityno) from details where yr='2033' and mon='06'")),
                  registered.load());
        EXPECT_EQ(fingerprint(n, 2033), books);
    }
}

TEST_F(ClusterTest, ANodeKilledWhileTheOthersWorkRejoinsWithTheSameBooks)
{
    const QDate day(2034, 2, 5);
    clusterScript(QStringLiteral("kill-node"), 3);
    // Whatever happens below, the cluster is whole again for the next run.
    struct Rejoin
    {
        bool done = false;
        ~Rejoin()
        {
            if (!done) {
                try {
                    clusterScript(QStringLiteral("start-node"), 3);
                } catch (...) {
                }
            }
        }
    } rejoin;

    int registered = 0;
    for (int n : {1, 2}) {
        auto c = workstation(n);
        EntryRegistration reg(*c, QStringLiteral("op%1").arg(n));
        for (int i = 0; i < 5; ++i) {
            fill(reg, day, reg.nextNumber(day), 2, n * 10 + i);
            EXPECT_NO_THROW(registerProposed(reg, day));
            ++registered;
        }
    }
    EXPECT_EQ(count(1, QStringLiteral("select count(*) from entitydesc where entityyear='2034'")), registered);

    clusterScript(QStringLiteral("start-node"), 3);
    rejoin.done = true;
    EXPECT_EQ(fingerprint(3, 2034), fingerprint(1, 2034));
    EXPECT_EQ(fingerprint(3, 2031), fingerprint(1, 2031));

    // The rejoined node takes entries again, and the others see them.
    auto c = workstation(3);
    EntryRegistration reg(*c, QStringLiteral("op3"));
    fill(reg, day, reg.nextNumber(day), 2, 99);
    registerProposed(reg, day);
    EXPECT_EQ(count(1, QStringLiteral("select count(*) from entitydesc where entityyear='2034'")), registered + 1);
    EXPECT_EQ(fingerprint(2, 2034), fingerprint(3, 2034));
}

} // namespace
