// The ledger listings on a generated company of SIJALLAN_BENCH_LINES lines (1 000 000 unless
// set), each beside the statements the old program ran for the same screen. Needs the
// SIJALLAN_TEST_DB_* variables of the test script. SIJALLAN_BENCH_DATABASE names a company
// database to keep between runs (made and filled on first use), e.g. to measure the journal's
// PDF alone in a fresh process with --benchmark_filter=JournalMonthPdf for its peak memory.
#include "bench/benchcompany.h"
#include "store/connection.h"
#include "ledgers/core/accountmovement.h"
#include "ledgers/core/analyticalledger.h"
#include "ledgers/core/monthlyjournal.h"
#include "ledgers/core/trialbalanceatdate.h"
#include "reports/core/renderpdf.h"
#include "ledgers/layouts/monthlyjournalreport.h"
#include "store/query.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>

#include <sys/resource.h>

#include <memory>

namespace {

BenchCompany &company() { return Bench_Company(); }

int lastYear() { return company().generator.lastYear(); }
QString busyAccount() { return company().generator.options().busyAccounts.first(); }

// --- Analytical ledger of the busiest account: the first screenful --------------------------

void AnalyticalFirstScreenful(benchmark::State &state)
{
    Connection &c = company().connection();
    AnalyticalLedger ledger(c);
    int lines = 0;
    for (auto _ : state) {
        // What Show costs before the grid can paint: the totals and the first 40 lines.
        const auto r = ledger.show(AnalyticalLedger::Listing::RunningBalance, {busyAccount(), false, {}, {}, {}});
        const LedgerRows page = r.page(0, 40);
        benchmark::DoNotOptimize(page.rowCount());
    }
    lines = ledger.show(AnalyticalLedger::Listing::RunningBalance, {busyAccount(), false, {}, {}, {}}).rowCount();
    state.counters["account_lines"] = lines;
}

// A screenful deep in the listing, reached by scrolling to its end.
void AnalyticalLastScreenful(benchmark::State &state)
{
    Connection &c = company().connection();
    const auto r = AnalyticalLedger(c).show(AnalyticalLedger::Listing::RunningBalance, {busyAccount(), false, {}, {}, {}});
    const int count = r.rowCount();
    for (auto _ : state) {
        // A fresh pager each time, so the balance before the page is summed, not carried.
        const auto fresh = AnalyticalLedger(c).show(AnalyticalLedger::Listing::RunningBalance, {busyAccount(), false, {}, {}, {}});
        benchmark::DoNotOptimize(fresh.page(std::max(0, count - 40), 40).rowCount());
    }
}

// The old screen: totals, then the whole listing read and its balance accumulated.
void AnalyticalLiteral(benchmark::State &state)
{
    Connection &c = company().connection();
    for (auto _ : state) {
        Query totals(c);
        totals.add(QStringLiteral("SELECT Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen "))
            .add(QStringLiteral("From DETAILS, AccList"))
            .add(QStringLiteral("Where Details.AccNo= AccList.ANO and Details.AccNo Like :X1 "));
        totals.bindText(QStringLiteral("X1"), busyAccount() + QLatin1Char('%'));
        totals.open();
        Query q(c);
        q.add(QStringLiteral("SELECT  EntityNo, XDate, AccNo, Madeen, Daeen, Description, moredesc, docno, AName "))
            .add(QStringLiteral("From Details, AccList"))
            .add(QStringLiteral("Where Details.AccNo= AccList.ANO and Details.AccNo Like :X1 "))
            .add(QStringLiteral("Order By XDate,EntityNo "));
        q.bindText(QStringLiteral("X1"), busyAccount() + QLatin1Char('%'));
        q.open();
        Amount balance;
        for (q.first(); !q.eof(); q.next())
            balance += q.field(QStringLiteral("Madeen")).toAmount() - q.field(QStringLiteral("Daeen")).toAmount();
        benchmark::DoNotOptimize(balance);
    }
}

// --- Monthly movement of a top-level account over a year -------------------------------------

void MovementOverYear(benchmark::State &state)
{
    Connection &c = company().connection();
    AccountMovement movement(c);
    for (auto _ : state)
        benchmark::DoNotOptimize(movement.show({QStringLiteral("1"), QDate(lastYear() - 1, 1, 1), QDate(lastYear() - 1, 12, 31)}).rows.rowCount());
}

void MovementLiteral(benchmark::State &state)
{
    Connection &c = company().connection();
    for (auto _ : state) {
        c.execute(QStringLiteral("Delete From TempBalance"));
        Query q(c);
        q.add(QStringLiteral("SELECT Mon, Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen "))
            .add(QStringLiteral("From DETAILS"))
            .add(QStringLiteral("Where XDate>= :D1 and XDate<= :D2 and AccNo Like :X1 Group By Mon"));
        q.bindText(QStringLiteral("X1"), QStringLiteral("1%"));
        q.bindDate(QStringLiteral("D1"), QDate(lastYear() - 1, 1, 1));
        q.bindDate(QStringLiteral("D2"), QDate(lastYear() - 1, 12, 31));
        q.open();
        Query ins(c);
        ins.add(QStringLiteral("Insert into TempBalance (AccNo, AccName, MonMa,  MonDa, TotMa, TotDa, BalMa, BalDa ) "
                               "Values(:A1, :A2, :A3, :A4, :A5, :A6, :A7, :A8)"));
        for (q.first(); !q.eof(); q.next()) {
            const Amount m = q.field(QStringLiteral("TotMadeen")).toAmount();
            const Amount d = q.field(QStringLiteral("TotDaeen")).toAmount();
            ins.bindText(QStringLiteral("A1"), QString()).bindText(QStringLiteral("A2"), QStringLiteral("اجمالي شهر  "));
            ins.bindAmount(QStringLiteral("A3"), Amount()).bindAmount(QStringLiteral("A4"), Amount()).bindAmount(QStringLiteral("A5"), m);
            ins.bindAmount(QStringLiteral("A6"), d).bindAmount(QStringLiteral("A7"), m > d ? m - d : Amount());
            ins.bindAmount(QStringLiteral("A8"), m > d ? Amount() : d - m);
            ins.exec();
        }
        Query sums(c);
        sums.add(QStringLiteral("Select Sum(MonMa) as MonMa, Sum(MonDa) as MonDa,Sum(TotMa) as TotMa,Sum(TotDa) as TotDa,"
                                "Sum(BalMa) as BalMa,Sum(BalDa) as BalDa From TempBalance "));
        sums.open();
    }
}

// --- Trial balance at a date ------------------------------------------------------------------

void TrialBalanceAtDateBench(benchmark::State &state)
{
    Connection &c = company().connection();
    TrialBalanceAtDate tb(c);
    for (auto _ : state)
        benchmark::DoNotOptimize(tb.show({QDate(lastYear() - 1, 9, 15)}).rows.rowCount());
}

void TrialBalanceAtDateLiteral(benchmark::State &state)
{
    Connection &c = company().connection();
    const QDate date(lastYear() - 1, 9, 15);
    for (auto _ : state) {
        c.execute(QStringLiteral("Delete From TempBalance"));
        Query list(c);
        list.add(QStringLiteral("Select ANo From NewAccList Where ANo > :A1 and ANo <= :A2 order By ANo Desc"));
        list.bindInt(QStringLiteral("A1"), 9).bindInt(QStringLiteral("A2"), 99);
        list.open();
        for (list.first(); !list.eof(); list.next()) {
            const QString acc = list.field(QStringLiteral("ANo")).toString();
            Amount sums[4];
            const QDate starts[2] = {QDate(date.year(), date.month(), 1), QDate(date.year(), 1, 1)};
            for (int i = 0; i < 2; ++i) {
                Query q(c);
                q.add(QStringLiteral("Select Sum(Madeen) as Madeen, Sum(Daeen) as Daeen From Details"))
                    .add(QStringLiteral("Where XDate>= :D1 and XDate<= :D2 and AccNo Like :X1"));
                q.bindDate(QStringLiteral("D1"), starts[i]).bindDate(QStringLiteral("D2"), date);
                q.bindText(QStringLiteral("X1"), acc + QLatin1Char('%'));
                q.open();
                sums[2 * i] = q.field(QStringLiteral("Madeen")).toAmount();
                sums[2 * i + 1] = q.field(QStringLiteral("Daeen")).toAmount();
            }
            Query ins(c);
            ins.add(QStringLiteral("Insert into TempBalance (AccNo, AccName, MonMa,  MonDa, TotMa, TotDa, BalMa, BalDa ) "
                                   "Values(:A1, :A2, :A3, :A4, :A5, :A6, :A7, :A8)"));
            ins.bindText(QStringLiteral("A1"), acc).bindText(QStringLiteral("A2"), QString());
            ins.bindAmount(QStringLiteral("A3"), sums[0]).bindAmount(QStringLiteral("A4"), sums[1]);
            ins.bindAmount(QStringLiteral("A5"), sums[2]).bindAmount(QStringLiteral("A6"), sums[3]);
            ins.bindAmount(QStringLiteral("A7"), Amount()).bindAmount(QStringLiteral("A8"), Amount());
            ins.exec();
        }
        Query rows(c);
        rows.add(QStringLiteral("Select * From TempBalance"));
        rows.open();
    }
}

// --- A month's journal book to PDF ------------------------------------------------------------

void JournalMonthPdf(benchmark::State &state)
{
    Connection &c = company().connection();
    MonthlyJournal journal(c);
    const QString path = QDir::temp().filePath(QStringLiteral("sijallan-bench-journal.pdf"));
    int lines = 0;
    for (auto _ : state) {
        const auto r = journal.show({12, lastYear(), {}});
        lines = r.rows.rowCount();
        Render_Pdf(MonthlyJournalReport::definition(r, {QStringLiteral("شركة الاختبار"), QStringLiteral("تذييل")}),
                   MonthlyJournalReport::rows(r), path);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["month_lines"] = lines;
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    QFile::remove(path);
}

// --- The analytical ledger's CSV as a whole process: peak memory -----------------------------

// Runs the command line and returns its peak resident memory in MB, or -1 when it failed.
double commandPeakMb(const QStringList &arguments)
{
    std::vector<QByteArray> texts{QByteArrayLiteral(SIJALLAN_CLI)};
    for (const QString &a : arguments)
        texts.push_back(a.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss) / 1024.0;
}

// `report analytical` of the busiest account to a CSV file, beside the same command for an
// ordinary account of a few hundred lines: a file written as it is read needs no more memory
// for the one than for the other. Run it alone in a fresh process: a child's peak counts what
// its parent held when it started it.
void AnalyticalCsvMemory(benchmark::State &state)
{
    Connection &c = company().connection();
    QTemporaryDir config;
    Write_Bench_Info(config.path());
    const auto command = [&](const QString &account) {
        return QStringList{QStringLiteral("report"), QStringLiteral("analytical"), QStringLiteral("--company"),
                           c.settings().database, QStringLiteral("--account"), account, QStringLiteral("--config-dir"),
                           config.path(), QStringLiteral("--output"), config.filePath(QStringLiteral("a.csv"))};
    };
    const QString ordinary = QStringLiteral("110101002");
    double busy = 0, small = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        small = commandPeakMb(command(ordinary));
        t.start();
        busy = commandPeakMb(command(busyAccount()));
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    if (busy < 0 || small < 0)
        state.SkipWithError("the command failed");
    const auto r = AnalyticalLedger(c).show(AnalyticalLedger::Listing::RunningBalance, {busyAccount(), false, {}, {}, {}});
    const auto o = AnalyticalLedger(c).show(AnalyticalLedger::Listing::RunningBalance, {ordinary, false, {}, {}, {}});
    state.counters["busy_lines"] = r.rowCount();
    state.counters["ordinary_lines"] = o.rowCount();
    state.counters["busy_peak_mb"] = busy;
    state.counters["ordinary_peak_mb"] = small;
    state.counters["peak_ratio"] = busy / small;
}

} // namespace

// The totals alone, to see where the first screenful's time goes.
void AnalyticalTotalsOnly(benchmark::State &state)
{
    Connection &c = company().connection();
    for (auto _ : state) {
        Query totals(c);
        totals.add(QStringLiteral("SELECT Sum(a.Madeen) as TotMadeen, Sum(a.Daeen) as TotDaeen From Details a, AccList b "
                                  "Where a.AccNo= b.ANO and a.AccNo = :X1"));
        totals.bindText(QStringLiteral("X1"), busyAccount());
        totals.open();
    }
}

BENCHMARK(AnalyticalTotalsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(AnalyticalFirstScreenful)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(AnalyticalLastScreenful)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(AnalyticalLiteral)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(MovementOverYear)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(MovementLiteral)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(TrialBalanceAtDateBench)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(TrialBalanceAtDateLiteral)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(AnalyticalCsvMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(JournalMonthPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);   // the PDF needs fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
