#pragma once

// What the cluster suites share: the three nodes the test script started, a company made on
// them through the command-line tool, workstations and readers on any node, and two saves
// raced on two connections.
#include "access/core/operatoraccounts.h"
#include "entries/core/entryregistration.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "tests/support/qtprinters.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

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

inline QString runProgram(const QString &program, const QStringList &args, int timeoutMs)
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

inline void clusterScript(const QString &command, int node)
{
    const Cluster &c = Cluster::get();
    runProgram(QStringLiteral("bash"), {c.script, command, c.dir, QString::number(node)}, 180000);
}

// The first value of a statement; :X1, where the statement has it, is bound to x1.
inline QString single(Connection &c, const QString &sql, const QString &x1 = {})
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

inline RaceOutcome Race_Two(Connection &first, Connection &second, const std::function<void(Connection &, int)> &save)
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

// `work` on nodes 2 and 3 at the same moment, each in a thread of its own.
inline void On_Two_Nodes(const std::function<void(int node)> &work)
{
    std::latch start(2);
    std::vector<std::thread> threads;
    for (int node : {2, 3}) {
        threads.emplace_back([&, node] {
            start.arrive_and_wait();
            work(node);
        });
    }
    for (std::thread &t : threads)
        t.join();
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
            s_group = QRandomGenerator::global()->bounded(1000, 100000);
            writeConfig(s_config->path(), 1);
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
            // A grant reaches the other nodes a moment after init has ended.
            for (int n = 1; n <= 3; ++n) {
                for (QDeadlineTimer deadline(20000);;) {
                    try {
                        workstation(n);
                        break;
                    } catch (const DbError &) {
                        if (deadline.hasExpired())
                            throw;
                        QThread::msleep(50);
                    }
                }
            }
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
        s_nodeConfigs.clear();
        s_config.reset();
    }

    void SetUp() override
    {
        if (!s_ready)
            FAIL() << "cluster company not set up: " << s_error.toStdString();
    }

    // The workstations' configuration, in `dir`, naming node n as the server.
    static void writeConfig(const QString &dir, int n)
    {
        QFile info(QDir(dir).filePath(QStringLiteral("info.txt")));
        if (!info.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write info.txt");
        QTextStream(&info) << "127.0.0.1\n" << s_user << '\n' << s_group
                           << "\n\n" << Cluster::get().ports.at(n - 1) << "\n\n"
                           << "db_password=" << s_password << '\n'
                           << "scramble_key=" << QRandomGenerator::global()->bounded(1, 40000) << '\n'
                           << "central_user=" << s_user << '\n'
                           << "central_database=" << s_central << '\n';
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

    // The folder of a workstation's configuration naming node n.
    static QString nodeConfig(int n)
    {
        // Writers of one node ask at once: the second must not find the folder before its file.
        static std::mutex making;
        const std::lock_guard<std::mutex> lock(making);
        std::unique_ptr<QTemporaryDir> &dir = s_nodeConfigs[n];
        if (!dir) {
            dir = std::make_unique<QTemporaryDir>();
            writeConfig(dir->path(), n);
        }
        return dir->path();
    }

    // Accounts of the deepest level of the chart, on node 1.
    static void addAccounts(const QStringList &numbers)
    {
        auto a = admin(1);
        for (const QString &acc : numbers)
            a->execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES ('%1', 'حساب %1', 5)").arg(acc));
    }

    // Operators who may register entries, each signing in with "كلمة-سر".
    static void addOperators(const QStringList &names)
    {
        ConnectionSettings central = node(1);
        central.user = Cluster::get().user;
        central.password = Cluster::get().password;
        central.database = s_central;
        Connection c(central);
        c.open();
        auto a = admin(1);
        for (const QString &name : names) {
            OperatorAccounts(c).add(name, QStringLiteral("كلمة-سر"), QStringLiteral("كلمة-سر"));
            // A new operator may do nothing until granted; these register entries.
            a->execute(QStringLiteral("DELETE FROM Rights WHERE Name = '%1'").arg(name));
            a->execute(QStringLiteral("INSERT INTO Rights (Name, M3) VALUES ('%1', 1)").arg(name));
        }
    }

    // The books check, run on node n, finds nothing.
    static void expectCheckClean(int n)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(SIJALLAN_CLI),
                {QStringLiteral("check"), QStringLiteral("--config-dir"), nodeConfig(n), QStringLiteral("--admin-user"),
                 Cluster::get().user, QStringLiteral("--admin-password-env"), QStringLiteral("SIJALLAN_TEST_CLUSTER_ADMIN_PASSWORD"),
                 QStringLiteral("--company"), s_company});
        const bool finished = p.waitForFinished(180000);
        const QString output = QString::fromUtf8(p.readAll());
        EXPECT_TRUE(finished && p.exitCode() == 0 && output.contains(QStringLiteral("الدفاتر سليمة")))
            << "node " << n << ": " << output.toStdString();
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
    static inline std::map<int, std::unique_ptr<QTemporaryDir>> s_nodeConfigs;
    static inline bool s_ready = false;
    static inline int s_group = 0;
};
