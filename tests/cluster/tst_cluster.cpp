#include "access/core/companycreation.h"
#include "access/core/operatoraccounts.h"
#include "assets/core/departments.h"
#include "assets/core/depreciationrates.h"
#include "entries/core/entrynumbering.h"
#include "entries/core/entryregistration.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "tests/support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

// The books on a three-node Galera cluster: the same company reached through any node, the
// entry-number rule holding across nodes, and a node lost and regained without a difference.
namespace {

struct Cluster
{
    QList<unsigned int> ports;
    QString user;
    QString password;
    QString dir;
    QString script;

    static const Cluster &get()
    {
        static const Cluster c = [] {
            Cluster c;
            for (const QString &p : qEnvironmentVariable("SIJALLAN_TEST_CLUSTER_PORTS").split(QLatin1Char(' '), Qt::SkipEmptyParts))
                c.ports.append(p.toUInt());
            c.user = qEnvironmentVariable("SIJALLAN_TEST_CLUSTER_USER");
            c.password = qEnvironmentVariable("SIJALLAN_TEST_CLUSTER_PASSWORD");
            c.dir = qEnvironmentVariable("SIJALLAN_TEST_CLUSTER_DIR");
            c.script = qEnvironmentVariable("SIJALLAN_TEST_CLUSTER_SCRIPT");
            return c;
        }();
        if (c.ports.size() != 3 || c.user.isEmpty() || c.dir.isEmpty() || c.script.isEmpty())
            throw std::runtime_error("no test cluster: SIJALLAN_TEST_CLUSTER_PORTS/USER/DIR/SCRIPT are not set "
                                     "(run the tests through scripts/test.sh)");
        return c;
    }
};

QString runProgram(const QString &program, const QStringList &args, int timeoutMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        throw std::runtime_error(QStringLiteral("%1 %2 did not finish").arg(program, args.join(QLatin1Char(' '))).toStdString());
    }
    const QString output = QString::fromLocal8Bit(p.readAll());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 %2 failed:\n%3").arg(program, args.join(QLatin1Char(' ')), output).toStdString());
    return output;
}

void clusterScript(const QString &command, int node)
{
    const Cluster &c = Cluster::get();
    runProgram(QStringLiteral("bash"), {c.script, command, c.dir, QString::number(node)}, 180000);
}

// The first value of a statement; :X1, where the statement has it, is bound to x1.
QString single(Connection &c, const QString &sql, const QString &x1 = {})
{
    Query q(c);
    q.add(sql);
    if (sql.contains(QLatin1String(":X1")))
        q.bindText(QStringLiteral("X1"), x1);
    q.open();
    return q.isEmpty() ? QString() : q.value(0, 0).toString();
}

// Two saves started at one moment, one on each connection (numbered 1 and 2): the Arabic
// refusals they met, and any other error, which neither should meet.
struct RaceOutcome
{
    QStringList refusals;
    QStringList errors;
};

RaceOutcome Race_Two(Connection &first, Connection &second, const std::function<void(Connection &, int)> &save)
{
    std::latch start(2);
    std::mutex m;
    RaceOutcome outcome;
    auto attempt = [&](Connection &conn, int n) {
        start.arrive_and_wait();
        try {
            save(conn, n);
        } catch (const InputError &e) {
            std::lock_guard<std::mutex> lock(m);
            outcome.refusals.append(e.message());
        } catch (const DbError &e) {
            std::lock_guard<std::mutex> lock(m);
            outcome.errors.append(e.message());
        }
    };
    std::thread x([&] { attempt(first, 1); });
    std::thread y([&] { attempt(second, 2); });
    x.join();
    y.join();
    return outcome;
}

class ClusterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        try {
            const Cluster &c = Cluster::get();
            const QString tag = QString::number(QRandomGenerator::global()->generate(), 36);
            s_company = QStringLiteral("tst_cl_") + tag;
            s_central = QStringLiteral("tst_clc_") + tag;
            s_user = QStringLiteral("tcl_") + tag;
            s_password = QStringLiteral("pw-") + tag;
            s_config = std::make_unique<QTemporaryDir>();
            QFile info(s_config->filePath(QStringLiteral("info.txt")));
            if (!info.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write info.txt");
            s_group = QRandomGenerator::global()->bounded(1000, 100000);
            QTextStream(&info) << "127.0.0.1\n" << s_user << '\n' << s_group
                               << "\n\n" << c.ports.at(0) << "\n\n"
                               << "db_password=" << s_password << '\n'
                               << "central_user=" << s_user << '\n'
                               << "central_database=" << s_central << '\n';
            info.close();
            qputenv("SIJALLAN_OPERATOR_PASSWORD", "كلمة-سر");
            qputenv("SIJALLAN_TEST_CLUSTER_ADMIN_PASSWORD", c.password.toUtf8());
            runProgram(QStringLiteral(SIJALLAN_CLI),
                       {QStringLiteral("init"), QStringLiteral("--config-dir"), s_config->path(),
                        QStringLiteral("--admin-user"), c.user,
                        QStringLiteral("--admin-password-env"), QStringLiteral("SIJALLAN_TEST_CLUSTER_ADMIN_PASSWORD"),
                        QStringLiteral("--company-db"), s_company, QStringLiteral("--operator"), QStringLiteral("مدير"),
                        QStringLiteral("--year"), QStringLiteral("2031")},
                       180000);
            // The accounts the workstations post to, of the deepest level of the company's chart.
            auto a = admin(1);
            for (const char *acc : {"120101001", "210101001"})
                a->execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) SELECT '%1', 'account %1', 5 FROM DUAL "
                                          "WHERE NOT EXISTS (SELECT 1 FROM acclist WHERE ano = '%1')").arg(QLatin1String(acc)));
            s_ready = true;
        } catch (const std::exception &e) {
            s_error = e.what();
        }
    }

    static void TearDownTestSuite()
    {
        try {
            auto a = admin(1);
            a->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(s_company));
            a->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(s_central));
        } catch (...) {
        }
        s_config.reset();
    }

    void SetUp() override
    {
        if (!s_ready)
            FAIL() << "cluster company not set up: " << s_error.toStdString();
    }

    static ConnectionSettings node(int n)
    {
        ConnectionSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = Cluster::get().ports.at(n - 1);
        return s;
    }

    static std::unique_ptr<Connection> open(ConnectionSettings s)
    {
        auto c = std::make_unique<Connection>(s);
        c->open();
        return c;
    }

    // A workstation of the company on node n, signed in as the program's database user.
    static std::unique_ptr<Connection> workstation(int n)
    {
        ConnectionSettings s = node(n);
        s.user = s_user;
        s.password = s_password;
        s.database = s_company;
        return open(s);
    }

    static std::unique_ptr<Connection> admin(int n)
    {
        ConnectionSettings s = node(n);
        s.user = Cluster::get().user;
        s.password = Cluster::get().password;
        s.database = s_company;
        return open(s);
    }

    // Reads on node n that wait until the node has applied everything committed before them.
    static std::unique_ptr<Connection> reader(int n)
    {
        auto c = admin(n);
        c->execute(QStringLiteral("SET SESSION wsrep_sync_wait=1"));
        return c;
    }

    // The books of one year as numbers that differ whenever a line or a description differs.
    static QString fingerprint(int n, int year)
    {
        auto c = reader(n);
        const QString y = QString::number(year);
        return single(*c, QStringLiteral("select concat_ws('|', count(*), sum(madeen), sum(daeen), "
                                         "sum(crc32(concat_ws('|', sn, entityno, mon, xdate, accno, madeen, daeen, description)))) "
                                         "from details where yr= :X1"), y)
               + QLatin1Char('/')
               + single(*c, QStringLiteral("select concat_ws('|', count(*), sum(crc32(concat_ws('|', entityno, entitymonth, entitydesc)))) "
                                           "from entitydesc where entityyear= :X1"), y);
    }

    static int count(int n, const QString &sql, const QString &x1 = {}) { return single(*reader(n), sql, x1).toInt(); }

    static void fill(EntryRegistration &reg, const QDate &date, const QString &no, int lines, int seed)
    {
        Amount total;
        for (int i = 0; i < lines; ++i) {
            const Amount amount = Amount::parse(QStringLiteral("%1.%2").arg(seed % 900 + i + 1).arg((seed * 7 + i) % 1000, 3, 10, QLatin1Char('0')));
            reg.addLine(EntryRegistration::Buffer::New, true, line(no, date, QStringLiteral("120101001"), amount));
            total += amount;
        }
        reg.addLine(EntryRegistration::Buffer::New, false, line(no, date, QStringLiteral("210101001"), total));
    }

    static EntryRegistration::Line line(const QString &no, const QDate &date, const QString &acc, const Amount &amount)
    {
        EntryRegistration::Line l;
        l.entityNo = no;
        l.date = date;
        l.description = QStringLiteral("قيد ") + no;
        l.moreDesc = QStringLiteral("بيان");
        l.docNo = QStringLiteral("م-1");
        l.amount = amount;
        l.accNo = acc;
        l.accName = QStringLiteral("حساب ") + acc;
        return l;
    }

    // Registers the operator's buffer under the number proposed for `date`, proposing again
    // while another workstation takes it first. Returns the number.
    static int registerProposed(EntryRegistration &reg, const QDate &date)
    {
        QString last;
        for (int attempt = 0; attempt < 20; ++attempt) {
            const QString no = reg.nextNumber(date);
            try {
                reg.registerNew(no, date, QStringLiteral("قيد ") + no);
                return no.toInt();
            } catch (const InputError &e) {
                // Taken meanwhile: the next proposal is past it.
                last += QStringLiteral(" | %1: ").arg(no) + e.message();
            }
        }
        throw std::runtime_error(("no free number after 20 proposals; last refusal: " + last).toStdString());
    }

    static inline QString s_company, s_central, s_user, s_password, s_error;
    static inline std::unique_ptr<QTemporaryDir> s_config;
    static inline bool s_ready = false;
    static inline int s_group = 0;
};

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
        {"numbering method", "sermethod", [](Connection &c, int n) { EntryNumbering::saveMethod(c, n % 2); },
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
