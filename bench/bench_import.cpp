// The entry import's time against its size: a file of 1 000 entries and one of 20 000, each into
// a fresh company on a real server, in one run. The larger file should take no more than 20
// times the smaller one; `x_smallest` is its ratio. Needs the SIJALLAN_TEST_DB_* variables of the
// test script. SIJALLAN_BENCH_IMPORT_SIZES (for example "1000 5000") replaces the sizes.
#include "entries/core/entryimport.h"
#include "store/connection.h"
#include "tests/support/testserver.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

const QString kOperator = QStringLiteral("مستورد");

// The level-5 accounts the entries post to.
QStringList accounts()
{
    QStringList out;
    for (int i = 1; i <= 40; ++i)
        out << QStringLiteral("1101%1").arg(i, 5, 10, QLatin1Char('0'));
    return out;
}

void seedChart(Connection &c)
{
    QStringList values;
    for (const QString &a : accounts())
        values << QStringLiteral("('%1', 'حساب %1', 5)").arg(a);
    c.execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES ") + values.join(QLatin1Char(',')));
}

// `entries` entries of three lines (two debits and a credit, or a debit and two credits) over the
// twelve months of 2031, in date order, with a header row: what an accountant exports.
std::vector<QStringList> fileOf(int entries)
{
    std::mt19937 random(20310101);
    const QStringList chart = accounts();
    std::vector<QStringList> rows{EntryImport::header()};
    for (int e = 0; e < entries; ++e) {
        const QDate date = QDate(2031, 1, 1).addDays(e * 365 / entries);
        const QString key = QString::number(e + 1);
        const QString description = QStringLiteral("قيد مستورد %1").arg(e + 1);
        const qint64 a = 1000 + random() % 900000, b = 1000 + random() % 900000;
        const QString total = QString::number((a + b) / 1000.0, 'f', 3);
        const bool twoDebits = e % 2 == 0;
        const auto line = [&](bool debit, const QString &amount) {
            rows.push_back({key, date.toString(Qt::ISODate), chart.at(static_cast<int>(random() % chart.size())),
                            debit ? amount : QString(), debit ? QString() : amount, QStringLiteral("بيان"), description,
                            QStringLiteral("م-%1").arg(e + 1)});
        };
        line(twoDebits, QString::number(a / 1000.0, 'f', 3));
        line(twoDebits, QString::number(b / 1000.0, 'f', 3));
        line(!twoDebits, total);
    }
    return rows;
}

std::map<int, double> &secondsBySize()
{
    static std::map<int, double> seconds;
    return seconds;
}

void importFile(benchmark::State &state)
{
    const int entries = static_cast<int>(state.range(0));
    const std::vector<QStringList> rows = fileOf(entries);
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TestCompanyDatabase company;
        seedChart(company.connection());
        state.ResumeTiming();
        const auto t0 = Clock::now();
        EntryImport import(company.connection(), kOperator);
        const auto numbers = import.registerAll(import.check(rows));
        seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        if (static_cast<int>(numbers.size()) != entries)
            state.SkipWithError("the import registered another number of entries");
    }
    secondsBySize()[entries] = seconds;
    state.counters["entries_per_s"] = entries / seconds;
    const double smallest = secondsBySize().begin()->second;
    const int smallestSize = secondsBySize().begin()->first;
    if (smallestSize != entries) {
        state.counters["x_smallest"] = seconds / smallest;
        state.counters["size_x"] = static_cast<double>(entries) / smallestSize;
    }
}

void registerSizes()
{
    QList<int> sizes{1000, 20000};
    const QStringList given = qEnvironmentVariable("SIJALLAN_BENCH_IMPORT_SIZES").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!given.isEmpty()) {
        sizes.clear();
        for (const QString &s : given)
            sizes << s.toInt();
    }
    auto *b = benchmark::RegisterBenchmark("importFile", importFile);
    for (int s : sizes)
        b->Arg(s);
    b->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    registerSizes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto &s = secondsBySize();
    if (s.size() >= 2) {
        const auto &[small, smallSeconds] = *s.begin();
        const auto &[large, largeSeconds] = *s.rbegin();
        std::printf("import of %d entries: %.1f s; of %d entries: %.1f s; ratio %.1f for %.0f times the entries\n", small,
                    smallSeconds, large, largeSeconds, largeSeconds / smallSeconds, static_cast<double>(large) / small);
    }
    return 0;
}
