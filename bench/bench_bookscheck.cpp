// The books check on the shared generated company (SIJALLAN_BENCH_LINES lines, 1 000 000 unless
// set; SIJALLAN_BENCH_DATABASE keeps it between runs), beside one plain grouped scan of the
// ledger by the server alone. Needs the SIJALLAN_TEST_DB_* variables of the test script.
#include "bench/benchcompany.h"
#include "entries/core/bookscheck.h"
#include "store/connection.h"
#include "store/query.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

Connection &company() { return Bench_Company().connection(); }

double millisecondsOf(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The floor: the server sums the ledger by account, nothing else.
void groupedScan(Connection &c)
{
    Query q(c);
    q.add(QStringLiteral("SELECT accno, SUM(madeen), SUM(daeen) FROM details GROUP BY accno"));
    q.open();
}

void booksCheck(benchmark::State &state)
{
    Connection &c = company();
    std::vector<double> ours, floors;
    for (auto _ : state) {
        for (int turn = 0; turn < 3; ++turn) {
            floors.push_back(millisecondsOf([&] { groupedScan(c); }));
            ours.push_back(millisecondsOf([&] { BooksCheck(c).run(); }));
        }
        state.SetIterationTime(median(ours) / 1000);
    }
    state.counters["check_ms"] = median(ours);
    state.counters["grouped_scan_ms"] = median(floors);
    state.counters["vs_grouped_scan"] = median(ours) / median(floors);
}

void groupedScanAlone(benchmark::State &state)
{
    for (auto _ : state)
        groupedScan(company());
}

} // namespace

BENCHMARK(groupedScanAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(booksCheck)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

BENCHMARK_MAIN();
