// Backup and restore of a generated company (SIJALLAN_BENCH_LINES ledger lines, 1 000 000
// unless set, with the ledger's two copies and the entries' descriptions, as registration
// leaves them) run as a user runs them, `sijallan-cli restore` and `sijallan-cli backup`, each
// beside the MariaDB tool alone doing the same work in the same run: the restore beside the
// mariadb client reading the same file into an empty database, the backup beside
// mariadb-dump writing the same copy. The two sides of a pair run one after the other, pairs
// alternate which goes first; each pair gives a ratio, and the median of the ratios is the
// figure (SIJALLAN_BENCH_PAIRS pairs, 3 unless set). SIJALLAN_BENCH_DATABASE keeps the company
// between runs (under that name with "_whole"). Needs the SIJALLAN_TEST_DB_* variables of the
// test script.
#include "bench/companygenerator.h"
#include "store/companyschema.h"
#include "store/connection.h"
#include "store/identifier.h"
#include "store/query.h"
#include "tests/support/testserver.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int pairs() { return std::max(1, qEnvironmentVariableIntValue("SIJALLAN_BENCH_PAIRS") ?: 3); }

// The company with everything registration writes for its lines: the ledger, its copies
// (every generated account is long enough for the analysis copy) and one description a entry.
struct WholeCompany
{
    std::unique_ptr<TestCompanyDatabase> temporary;
    QString name;

    WholeCompany()
    {
        const QString keep = qEnvironmentVariable("SIJALLAN_BENCH_DATABASE");
        ConnectionSettings s = Test_Server_Settings();
        Connection admin(s);
        admin.open();
        if (keep.isEmpty()) {
            temporary = std::make_unique<TestCompanyDatabase>();
            name = temporary->name();
        } else {
            name = Checked_Identifier(keep + QStringLiteral("_whole"));
            Query exists(admin);
            exists.add(QStringLiteral("SELECT count(*) AS n FROM information_schema.TABLES WHERE table_schema = :x1 AND table_name = 'kepttotals'"));
            exists.bindText(QStringLiteral("x1"), name);
            exists.open();
            if (exists.field(QStringLiteral("n")).toInt() > 0)
                return;
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            admin.execute(QStringLiteral("CREATE DATABASE ") + name);
        }
        s.database = name;
        Connection company(s);
        company.open();
        if (temporary == nullptr)
            CompanySchema::create(company);
        QElapsedTimer t;
        t.start();
        CompanyGenerator generator(CompanyGenerator::fromEnvironment());
        generator.generate(company);
        const QString lineColumns = QStringLiteral("Entityno, mon, yr, xdate, accno, madeen, daeen, description");
        company.execute(QStringLiteral("INSERT INTO analysis (%1) SELECT %1 FROM details ORDER BY sn").arg(lineColumns));
        company.execute(QStringLiteral("INSERT INTO balancesheet (sn, %1) SELECT sn, %1 FROM details ORDER BY sn").arg(lineColumns));
        company.execute(QStringLiteral("INSERT INTO entitydesc (EntityYear, EntityMonth, entityno, entitydesc) "
                                       "SELECT yr, mon + 0, entityno, min(description) FROM details GROUP BY yr, mon, entityno "
                                       "ORDER BY min(sn)"));
        fprintf(stderr, "generated %lld lines with their copies in %.1f s\n", generator.options().lines, t.elapsed() / 1000.0);
    }
};

WholeCompany &whole()
{
    static WholeCompany c;
    return c;
}

QString password() { return Test_Server_Settings().password; }

// A process to its end; its time in milliseconds, or a negative one when it failed.
double timed(const QString &program, const QStringList &args, const QString &input = {}, const QString &output = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MYSQL_PWD"), password());
    p.setProcessEnvironment(env);
    if (!input.isEmpty())
        p.setStandardInputFile(input);
    if (!output.isEmpty())
        p.setStandardOutputFile(output);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(-1);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

QStringList serverOptions()
{
    const ConnectionSettings s = Test_Server_Settings();
    return {QStringLiteral("--no-defaults"), QStringLiteral("-h"), s.host, QStringLiteral("-P"), QString::number(s.port),
            QStringLiteral("-u"), s.user};
}

// An installation of its own for the restores to register in, set up as `init` sets one up.
struct Installation
{
    QTemporaryDir config;
    QString central = QStringLiteral("bench_rs_central");

    Installation()
    {
        const ConnectionSettings s = Test_Server_Settings();
        QFile info(config.filePath(QStringLiteral("info.txt")));
        info.open(QIODevice::WriteOnly);
        info.write(QStringLiteral("%1\nbench_rs_user\n7\n\n%2\n\ncentral_user=bench_rs_user\ncentral_database=%3\n"
                                  "db_password=bench-rs-password\nscramble_key=4244\n")
                       .arg(s.host)
                       .arg(s.port)
                       .arg(central)
                       .toUtf8());
        info.close();
        qputenv("SIJALLAN_OPERATOR_PASSWORD", "bench-operator");
        if (cli({QStringLiteral("init"), QStringLiteral("--company-db"), QStringLiteral("bench_rs_demo"), QStringLiteral("--operator"),
                 QStringLiteral("bench")}) < 0)
            qFatal("init failed");
    }

    double cli(QStringList args) const
    {
        args << QStringLiteral("--config-dir") << config.path() << QStringLiteral("--admin-user") << Test_Server_Settings().user
             << QStringLiteral("--admin-password-env") << QStringLiteral("SIJALLAN_TEST_DB_PASSWORD");
        return timed(QStringLiteral(SIJALLAN_CLI), args);
    }

    void forget(Connection &admin, const QString &db) const
    {
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + db);
        admin.execute(QStringLiteral("DELETE FROM %1.portfolio WHERE compdata = '%2'").arg(central, db));
    }
};

// The copy both sides read, written once by the program's own backup.
const QString &dumpFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString f = dir.filePath(QStringLiteral("company.sql"));
        static Installation installation;
        if (installation.cli({QStringLiteral("backup"), QStringLiteral("--company"), whole().name, QStringLiteral("--output"), f}) < 0)
            qFatal("backup failed");
        return f;
    }();
    return file;
}

// The pairs of a side by side: the tool alone first in even pairs, the program first in odd
// ones. Each side returns its milliseconds, negative when it failed. The medians of both and
// of the pairs' ratios go to the counters `ours` and `tool` name.
void sideBySide(benchmark::State &state, const char *ours, const char *tool, const std::function<double()> &program,
                const std::function<double()> &alone)
{
    std::vector<double> mine, theirs, ratios;
    for (auto _ : state) {
        for (int pair = 0; pair < pairs(); ++pair) {
            const double first = pair % 2 == 0 ? alone() : program();
            const double second = pair % 2 == 0 ? program() : alone();
            const double m = pair % 2 == 0 ? second : first;
            const double t = pair % 2 == 0 ? first : second;
            if (m < 0 || t < 0) {
                state.SkipWithError("a run failed");
                return;
            }
            mine.push_back(m);
            theirs.push_back(t);
            ratios.push_back(m / t);
            fprintf(stderr, "%s pair %d: %.1f s, %s %.1f s, ratio %.3f\n", ours, pair + 1, m / 1000, tool, t / 1000, m / t);
        }
    }
    state.counters[ours] = median(mine) / 1000;
    state.counters[tool] = median(theirs) / 1000;
    state.counters["ratio_med"] = median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
}

void restoreBesideClient(benchmark::State &state)
{
    const Installation installation;
    const QString dump = dumpFile();
    Connection admin(Test_Server_Settings());
    admin.open();
    sideBySide(
        state, "restore_s", "client_s",
        [&] {
            installation.forget(admin, QStringLiteral("bench_rs_ours"));
            const double ms = installation.cli({QStringLiteral("restore"), QStringLiteral("--company"), QStringLiteral("bench_rs_ours"), dump});
            installation.forget(admin, QStringLiteral("bench_rs_ours"));
            return ms;
        },
        [&] {
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS bench_rs_client"));
            admin.execute(QStringLiteral("CREATE DATABASE bench_rs_client CHARACTER SET utf8"));
            const double ms = timed(QStringLiteral("mariadb"), serverOptions() << QStringLiteral("bench_rs_client"), dump);
            admin.execute(QStringLiteral("DROP DATABASE bench_rs_client"));
            return ms;
        });
    state.counters["dump_mb"] = double(QFileInfo(dump).size()) / (1 << 20);
}

void backupBesideMariadbDump(benchmark::State &state)
{
    const Installation installation;
    const QString database = whole().name;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copy.sql"));
    sideBySide(
        state, "backup_s", "mariadb_dump_s",
        [&] { return installation.cli({QStringLiteral("backup"), QStringLiteral("--company"), database, QStringLiteral("--output"), file}); },
        [&] {
            return timed(QStringLiteral("mariadb-dump"),
                         serverOptions() << QStringLiteral("--single-transaction") << QStringLiteral("--default-character-set=utf8mb4")
                                         << QStringLiteral("--triggers") << database,
                         {}, file);
        });
}

} // namespace

BENCHMARK(restoreBesideClient)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(backupBesideMariadbDump)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
