// Figures for the amount routines every listing and report calls per line.
#include "store/amount.h"
#include "store/amountformat.h"
#include "store/amountwords.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

static void BM_FormatGrouped(benchmark::State &state)
{
    const Amount a = Amount::parse(QStringLiteral("1234567.891"));
    const QString pattern = QStringLiteral("###,###,##0.000");
    for (auto _ : state)
        benchmark::DoNotOptimize(Format_Amount(a, pattern));
}
BENCHMARK(BM_FormatGrouped);

static void BM_ParseCurrency(benchmark::State &state)
{
    const QString text = QStringLiteral("98765.4321");
    for (auto _ : state)
        benchmark::DoNotOptimize(Amount::parseCurrency(text));
}
BENCHMARK(BM_ParseCurrency);

static void BM_AmountInWords(benchmark::State &state)
{
    const QString text = QStringLiteral("3500500.250");
    for (auto _ : state)
        benchmark::DoNotOptimize(Amount_In_Words(text));
}
BENCHMARK(BM_AmountInWords);

// Summing a report's column: every figure held exactly whatever its size, beside the floor of
// the same thousandths added as plain 64-bit integers.
static std::vector<std::int64_t> columnOfThousandths()
{
    std::vector<std::int64_t> column(100000);
    for (std::size_t i = 0; i < column.size(); ++i)
        column[i] = std::int64_t(i * 7919 % 100000000) * 1000 + std::int64_t(i % 1000);
    return column;
}

static void BM_SumAmounts(benchmark::State &state)
{
    std::vector<Amount> column;
    for (std::int64_t t : columnOfThousandths())
        column.push_back(Amount::fromThousandths(t));
    for (auto _ : state) {
        Amount total;
        for (const Amount &a : column)
            total += a;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(column.size()));
}
BENCHMARK(BM_SumAmounts);

static void BM_SumInt64Floor(benchmark::State &state)
{
    const std::vector<std::int64_t> column = columnOfThousandths();
    for (auto _ : state) {
        std::int64_t total = 0;
        for (std::int64_t t : column)
            total += t;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(column.size()));
}
BENCHMARK(BM_SumInt64Floor);

// The same with the overflow check of a count limited to one line's range, as amounts were held
// before sums beyond it were.
static void BM_SumCheckedInt64(benchmark::State &state)
{
    const std::vector<std::int64_t> column = columnOfThousandths();
    for (auto _ : state) {
        std::int64_t total = 0;
        for (std::int64_t t : column) {
            std::int64_t sum = 0;
            if (__builtin_add_overflow(total, t, &sum) || sum > Amount::kMaxThousandths || sum < -Amount::kMaxThousandths)
                state.SkipWithError("overflow");
            total = sum;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(column.size()));
}
BENCHMARK(BM_SumCheckedInt64);

BENCHMARK_MAIN();
