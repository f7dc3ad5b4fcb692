// The depreciation schedule of one account holding 10 000 assets, against a real server:
// reading the register and computing every row, as the screen's "عرض" does. Needs the
// SIJALLAN_TEST_DB_* variables of the test script.
#include "assets/core/depreciationschedule.h"
#include "store/query.h"
#include "store/transaction.h"
#include "tests/support/testserver.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kAssets = 10000;

// Builds the company once, on first call, and keeps it for every later run: a rate row for account
// 1201, then kAssets assets of that account inserted through one prepared query and committed
// together.
TestCompanyDatabase &database()
{
    static std::unique_ptr<TestCompanyDatabase> db = [] {
        auto d = std::make_unique<TestCompanyDatabase>();
        Connection &c = d->connection();
        c.execute(QStringLiteral("INSERT INTO percentage (accno, description, percentage) VALUES ('1201', 'الآلات', 12.5)"));
        Transaction t(c);
        Query q(c);
        q.add(QStringLiteral("INSERT INTO asset (name, accno, xdate, qty, uprice, total, DeptNo) VALUES (:X1, '1201', :X2, 1, :X3, :X3, 1)"));
        for (int i = 0; i < kAssets; ++i) {
            q.bindText(QStringLiteral("X1"), QStringLiteral("آلة رقم %1").arg(i));
            // Dates cycle over 5000 days from 2005-01-01, so asset i and asset i + 5000 share a
            // date.
            q.bindDate(QStringLiteral("X2"), QDate(2005, 1, 1).addDays(i % 5000));
            // The price grows 7919 thousandths per asset, e.g. asset 2 costs 1015838 thousandths;
            // with qty 1 the total is bound to the same value.
            q.bindAmount(QStringLiteral("X3"), Amount::fromThousandths(1000000 + 7919LL * i));
            q.exec();
        }
        t.commit();
        return d;
    }();
    return *db;
}

void scheduleOfOneAccount(benchmark::State &state)
{
    Connection &c = database().connection();
    DepreciationSchedule schedule(c);
    for (auto _ : state) {
        const Schedule s = schedule.compute(QStringLiteral("1201"), QDate(2019, 12, 31));
        // A short schedule marks the benchmark as failed.
        if (s.rows.size() != size_t(kAssets))
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(s.balance);
    }
    state.counters["assets"] = kAssets;
}

} // namespace

// Real time, since most of the work happens on the server.
BENCHMARK(scheduleOfOneAccount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
