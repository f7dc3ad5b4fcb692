// Figures for the amount routines every listing and report calls per line.
#include "store/amount.h"
#include "store/amountformat.h"
#include "store/amountwords.h"

#include <benchmark/benchmark.h>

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

BENCHMARK_MAIN();
