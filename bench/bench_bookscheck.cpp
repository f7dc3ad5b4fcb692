// The books check and the schema step on the shared generated company (SIJALLAN_BENCH_LINES
// lines, 1 000 000 unless set; SIJALLAN_BENCH_DATABASE keeps it between runs), each beside one
// plain grouped scan of the ledger by the server alone, in alternating pairs
// (SIJALLAN_BENCH_PAIRS, 3 unless set); the ratio is the median of the pairs' ratios. The
// check runs on the clean book and again with a few faults of every kind written into it
// (taken out again afterwards). Needs the SIJALLAN_TEST_DB_* variables of the test script.
#include "bench/benchcompany.h"
#include "entries/core/bookscheck.h"
#include "store/companyschema.h"
#include "store/connection.h"
#include "store/ledger/kepttotals.h"
#include "store/query.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

Connection &company() { return Bench_Company().connection(); }

int pairs()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("SIJALLAN_BENCH_PAIRS", &ok);
    return ok && n > 0 ? n : 3;
}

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

void besideFloor(benchmark::State &state, const std::function<void()> &work)
{
    Connection &c = company();
    std::vector<double> ours, floors, ratios;
    for (auto _ : state) {
        for (int turn = 0; turn < pairs(); ++turn) {
            // Alternating which goes first, so neither always finds the other's pages warm.
            double floor = 0, mine = 0;
            if (turn % 2 == 0) {
                floor = millisecondsOf([&] { groupedScan(c); });
                mine = millisecondsOf(work);
            } else {
                mine = millisecondsOf(work);
                floor = millisecondsOf([&] { groupedScan(c); });
            }
            floors.push_back(floor);
            ours.push_back(mine);
            ratios.push_back(mine / floor);
        }
        state.SetIterationTime(median(ours) / 1000);
    }
    state.counters["ms"] = median(ours);
    state.counters["grouped_scan_ms"] = median(floors);
    state.counters["vs_grouped_scan"] = median(ratios);
}

const char *const kFaultMark = "bench-fault";

void exec(Connection &c, const QString &sql) { c.execute(sql); }

// A few faults of every kind the check reports, each marked so they can be taken out again.
void writeFaults(Connection &c)
{
    const QString mark = QLatin1String(kFaultMark);
    // An unbalanced entry, copied as registration would copy it.
    for (const char *table : {"details", "analysis", "balancesheet"}) {
        const QString columns = QLatin1String(table) == QLatin1String("details")
                                    ? QStringLiteral("docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen, description")
                                    : QStringLiteral("entityno, mon, yr, xdate, accno, madeen, daeen, description");
        const QString head = QLatin1String(table) == QLatin1String("details") ? QStringLiteral("'MJ', '', ") : QString();
        exec(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3 900001, '01', '2015', '2015-01-10', "
                               "(SELECT Min(ano) FROM acclist WHERE acclevel = 5), 10, 0, '%4')")
                    .arg(QLatin1String(table), columns, head, mark));
    }
    exec(c, QStringLiteral("INSERT INTO entitydesc (EntityYear, EntityMonth, entityno, entitydesc) VALUES ('2015', '1', 900001, '%1')").arg(mark));
    // A description without lines.
    exec(c, QStringLiteral("INSERT INTO entitydesc (EntityYear, EntityMonth, entityno, entitydesc) VALUES ('2015', '1', 900002, '%1')").arg(mark));
    // A balanced entry on an account the chart does not hold, in the ledger alone (its copies
    // lost: an analysis and a balance finding).
    exec(c, QStringLiteral("INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen, description) VALUES "
                           "('MJ', '', 900003, '02', '2015', '2015-02-10', '999999999', 7, 0, '%1'), "
                           "('MJ', '', 900003, '02', '2015', '2015-02-10', (SELECT Min(ano) FROM acclist WHERE acclevel = 1), 0, 7, '%1')")
                .arg(mark));
    // A balanced entry without dates.
    exec(c, QStringLiteral("INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen, description) VALUES "
                           "('MJ', '', 900005, '03', '2015', NULL, (SELECT Min(ano) FROM acclist WHERE acclevel = 5), 4, 0, '%1'), "
                           "('MJ', '', 900005, '03', '2015', NULL, (SELECT Max(ano) FROM acclist WHERE acclevel = 5), 0, 4, '%1')")
                .arg(mark));
    exec(c, QStringLiteral("INSERT INTO balancesheet (entityno, mon, yr, accno, madeen, daeen, description) VALUES "
                           "(900003, '02', '2015', '99', 7, 1, '%1')").arg(mark));
    exec(c, QStringLiteral("INSERT INTO analysis (entityno, mon, yr, accno, madeen, daeen, description) VALUES "
                           "(900004, '02', '2015', '999999999', 7, 0, '%1')").arg(mark));
}

void removeFaults(Connection &c)
{
    for (const char *table : {"details", "analysis", "balancesheet"})
        exec(c, QStringLiteral("DELETE FROM %1 WHERE description = '%2'").arg(QLatin1String(table), QLatin1String(kFaultMark)));
    exec(c, QStringLiteral("DELETE FROM entitydesc WHERE entitydesc = '%1'").arg(QLatin1String(kFaultMark)));
}

int findingCount(const std::vector<BooksCheck::Finding> &findings)
{
    int n = 0;
    for (const BooksCheck::Finding &f : findings)
        n += f.count;
    return n;
}

void CheckCleanBook(benchmark::State &state)
{
    Connection &c = company();
    removeFaults(c);
    int found = 0;
    besideFloor(state, [&] { found = findingCount(BooksCheck(c).run()); });
    state.counters["findings"] = found;
}

void CheckBookWithFindings(benchmark::State &state)
{
    Connection &c = company();
    removeFaults(c);
    writeFaults(c);
    int found = 0;
    besideFloor(state, [&] { found = findingCount(BooksCheck(c).run()); });
    removeFaults(c);
    state.counters["findings"] = found;
}

// What `sijallan-cli schema` does on a company already up to date.
void SchemaStepUpToDate(benchmark::State &state)
{
    Connection &c = company();
    removeFaults(c);
    besideFloor(state, [&] { CompanySchema::create(c, CompanySchema::Totals::Recompute); });
}

void KeptTotalsRebuild(benchmark::State &state)
{
    Connection &c = company();
    besideFloor(state, [&] { KeptTotals::rebuild(c); });
}

} // namespace

BENCHMARK(CheckCleanBook)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(CheckBookWithFindings)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(SchemaStepUpToDate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(KeptTotalsRebuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

BENCHMARK_MAIN();
