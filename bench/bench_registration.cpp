// Entries registered per second against a real server: composing the buffer and registering
// it in one transaction. Needs the SIJALLAN_TEST_DB_* variables of the test script.
#include "entries/core/entryregistration.h"
#include "store/query.h"
#include "tests/support/testserver.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

TestCompanyDatabase &database()
{
    static std::unique_ptr<TestCompanyDatabase> db = [] {
        auto d = std::make_unique<TestCompanyDatabase>();
        d->connection().execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES "
                                               "('110101001', 'الخزينة', 5), ('410101001', 'مبيعات', 5)"));
        return d;
    }();
    return *db;
}

// range(0): lines per entry; range(1): 1 to time the composing of the buffer too.
void registerEntries(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    const bool withComposing = state.range(1) != 0;
    Connection &c = database().connection();
    EntryRegistration reg(c, QStringLiteral("bench"));
    reg.readMethod();
    const QDate date(2031, 5, 10);
    static int number = 1;   // runs of both sizes share the ledger
    for (auto _ : state) {
        const QString no = QString::number(number++);
        if (!withComposing)
            state.PauseTiming();
        for (int i = 0; i < lines; ++i) {
            EntryRegistration::Line l;
            l.entityNo = no;
            l.date = date;
            l.description = QStringLiteral("قيد اختبار السرعة");
            l.amount = Amount::fromDinars(10);
            l.accNo = i % 2 ? QStringLiteral("410101001") : QStringLiteral("110101001");
            l.accName = QStringLiteral("حساب");
            reg.addLine(EntryRegistration::Buffer::New, i % 2 == 0, l);
        }
        if (!withComposing)
            state.ResumeTiming();
        reg.registerNew(no, date, QStringLiteral("قيد اختبار السرعة"));
    }
    state.counters["entries_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["lines"] = lines;
}

} // namespace

BENCHMARK(registerEntries)->Args({2, 0})->Args({50, 0})->Args({2, 1})->Args({50, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
