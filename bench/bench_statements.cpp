// Trial balance and final statements on the shared generated company (SIJALLAN_BENCH_LINES
// lines, 1 000 000 unless set, ten years, 5 000 deepest accounts; SIJALLAN_BENCH_DATABASE keeps
// it between runs). The trial balance from the kept account totals runs beside the same
// figures summed from the ledger in one grouped pass, the per-account scheme of two
// statements per account, and hledger; every run checks that the figures are identical. Each
// final statement runs beside the trial balance of its year and the ledger's grouped sum.
// Needs the SIJALLAN_TEST_DB_* variables of the test script.
#include "bench/benchcompany.h"
#include "books/core/undatedlines.h"
#include "store/connection.h"
#include "statements/core/finalstatement.h"
#include "statements/core/trialbalance.h"
#include "store/amountformat.h"
#include "store/ledger/kepttotals.h"
#include "store/query.h"

#include <benchmark/benchmark.h>

#include <functional>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

Connection &company() { return Bench_Company().connection(); }

// The per-account scheme: for each account of the level, its movement and its previous
// totals by two statements with a prefix match.
std::vector<SheetLine> perAccount(Connection &c, const TrialBalance::Inputs &in)
{
    Query accounts(c);
    accounts.add(QStringLiteral("Select ano, aname FROM acclist a where a.acclevel= :x1 order by ano"));
    accounts.bindInt(QStringLiteral("x1"), in.level);
    accounts.open();
    Query move(c);
    move.add(QStringLiteral("SELECT Sum(c.Madeen)as TotMadeen, Sum(c.Daeen) as TotDaeen FROM  details as c where c.accno like :x2 "
                            " and xdate>= :d1 and xdate <= :d2"));
    Query prev(c);
    prev.add(QStringLiteral("Select Sum(Madeen) as prvM , Sum(Daeen) as PrvD  from Details where accno like :xAccNo and xdate< :d1 "));
    std::vector<SheetLine> rows;
    for (; !accounts.eof(); accounts.next()) {
        const QString acc = accounts.field(QStringLiteral("ano")).toString();
        move.bindText(QStringLiteral("x2"), acc + QLatin1Char('%')).bindDate(QStringLiteral("d1"), in.from).bindDate(QStringLiteral("d2"), in.to);
        move.open();
        prev.bindText(QStringLiteral("xAccNo"), acc + QLatin1Char('%')).bindDate(QStringLiteral("d1"), in.from);
        prev.open();
        SheetLine l = TrialBalance::line(acc, accounts.field(QStringLiteral("aname")).toString(),
                                         prev.field(QStringLiteral("prvM")).toAmount(), prev.field(QStringLiteral("PrvD")).toAmount(),
                                         move.field(QStringLiteral("TotMadeen")).toAmount(), move.field(QStringLiteral("TotDaeen")).toAmount());
        if (!TrialBalance::isEmpty(l))
            rows.push_back(l);
    }
    return rows;
}

QStringList texts(const std::vector<SheetLine> &rows)
{
    QStringList out;
    for (const SheetLine &l : rows)
        out.append(QStringList{l.accNo, Amount_To_Text(l.prevDebit), Amount_To_Text(l.prevCredit), Amount_To_Text(l.debit),
                               Amount_To_Text(l.credit), Amount_To_Text(l.balanceDebit), Amount_To_Text(l.balanceCredit)}
                       .join(QLatin1Char('|')));
    return out;
}

const TrialBalance::Inputs yearRange(int level)
{
    return {level, true, QDate(2020, 1, 1), QDate(2020, 12, 31)};
}

// range(1): 0 the year 2020, 1 a range that cuts its first and last month across two years.
TrialBalance::Inputs rangeOf(const benchmark::State &state)
{
    const int level = int(state.range(0));
    if (state.range(1) == 0)
        return yearRange(level);
    return {level, true, QDate(2019, 3, 15), QDate(2021, 2, 10)};
}

std::vector<SheetLine> fromLedger(const TrialBalance::Inputs &in)
{
    return TrialBalance::compute(company(), in, TrialBalance::Source::Ledger).rows;
}

// range(0): the level.
void trialBalanceKept(benchmark::State &state)
{
    if (!KeptTotals::ready(company())) {
        state.SkipWithError("the kept totals are not ready");
        return;
    }
    const TrialBalance::Inputs in = rangeOf(state);
    std::vector<SheetLine> rows;
    for (auto _ : state)
        rows = TrialBalance::compute(company(), in).rows;
    if (texts(rows) != texts(fromLedger(in)))
        state.SkipWithError("the kept totals and the ledger give different figures");
    state.counters["rows"] = double(rows.size());
    state.counters["lines"] = double(Bench_Company().generator.options().lines);
}

// What every dated report adds to its figures: the count of the lines it leaves out for their
// dates, found through the index on the date, beside the trial balance from the kept totals.
void undatedLinesCount(benchmark::State &state)
{
    qint64 count = 0;
    for (auto _ : state)
        count = UndatedLines::count(company(), {});
    state.counters["undated"] = double(count);
}

void trialBalanceLedger(benchmark::State &state)
{
    const TrialBalance::Inputs in = rangeOf(state);
    size_t rows = 0;
    for (auto _ : state)
        rows = fromLedger(in).size();
    state.counters["rows"] = double(rows);
}

void trialBalancePerAccount(benchmark::State &state)
{
    const TrialBalance::Inputs in = rangeOf(state);
    std::vector<SheetLine> rows;
    for (auto _ : state)
        rows = perAccount(company(), in);
    if (texts(rows) != texts(fromLedger(in)))
        state.SkipWithError("the two computations give different figures");
    state.counters["rows"] = double(rows.size());
}

// range(0): 0 kept totals, 1 the ledger.
void trialBalanceAllDates(benchmark::State &state)
{
    const auto source = state.range(0) == 0 ? TrialBalance::Source::Best : TrialBalance::Source::Ledger;
    std::vector<SheetLine> rows;
    for (auto _ : state)
        rows = TrialBalance::compute(company(), {5, false, {}, {}}, source).rows;
    if (texts(rows) != texts(TrialBalance::compute(company(), {5, false, {}, {}}, TrialBalance::Source::Ledger).rows))
        state.SkipWithError("the kept totals and the ledger give different figures");
}

QStringList statementText(const FinalStatement::Result &r)
{
    QStringList out;
    for (const auto *side : {&r.debitLines, &r.creditLines})
        for (const FinalStatement::Line &l : *side)
            out << l.accNo + QLatin1Char('=') + Amount_To_Text(l.amount);
    return out;
}

double millisecondsOf(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return double(t.nsecsElapsed()) / 1e6;
}

// Each statement of 2020 (June for the monthly ones) with about forty accounts assigned across
// levels, from the kept totals, beside the trial balance of the same year from the kept
// totals and the grouped sum of the ledger the statement made before; the three take turns
// and each keeps its best time, so a moment's load on a shared machine does not decide.
void finalStatement(benchmark::State &state)
{
    Connection &c = company();
    static const bool assigned = [&c] {
        // A kept company has the lists of an earlier run.
        c.execute(QStringLiteral("Delete From madeen"));
        c.execute(QStringLiteral("Delete From daeen"));
        for (const char *code : {"MOTAJ", "ARBAH", "ERAD", "MEZANIA", "TAKALEEF"}) {
            Query q(c);
            q.add(QStringLiteral("Insert into madeen (accno, accname, rep) Select ano, aname, :c From acclist "
                                 "Where acclevel in (2, 3) and ano like '1%' or ano like '3101%' and acclevel = 4"));
            q.bindText(QStringLiteral("c"), QLatin1String(code)).exec();
            Query r(c);
            r.add(QStringLiteral("Insert into daeen (accno, accname, rep) Select ano, aname, :c From acclist "
                                 "Where acclevel = 3 and ano like '2%' or ano like '4%' and acclevel = 2"));
            r.bindText(QStringLiteral("c"), QLatin1String(code)).exec();
        }
        return true;
    }();
    (void)assigned;
    if (!KeptTotals::ready(c)) {
        state.SkipWithError("the kept totals are not ready");
        return;
    }
    const auto kind = static_cast<StatementKind>(state.range(0));
    const int month = StatementTraits::of(kind).monthly ? 6 : 0;
    const FinalStatement::Inputs in{kind, {2020, month}};
    double ours = 1e300, trialBalance = 1e300, ledger = 1e300;
    FinalStatement::Result kept, summed;
    for (auto _ : state) {
        for (int turn = 0; turn < 5; ++turn) {
            ours = std::min(ours, millisecondsOf([&] { kept = FinalStatement::compute(c, in); }));
            trialBalance = std::min(trialBalance, millisecondsOf([&] { TrialBalance::compute(c, yearRange(5)); }));
            ledger = std::min(ledger, millisecondsOf([&] { summed = FinalStatement::compute(c, in, LedgerSums::Source::Ledger); }));
        }
        state.SetIterationTime(ours / 1000);
    }
    if (statementText(kept) != statementText(summed) || kept.totalDebit != summed.totalDebit
        || kept.totalCredit != summed.totalCredit)
        state.SkipWithError("the kept totals and the ledger give different figures");
    state.counters["lines"] = double(kept.debitLines.size() + kept.creditLines.size());
    state.counters["ours_ms"] = ours;
    state.counters["trial_balance_ms"] = trialBalance;
    state.counters["ledger_ms"] = ledger;
    state.counters["vs_trial_balance"] = ours / trialBalance;
    state.counters["vs_ledger"] = ours / ledger;
}

// `sijallan-cli report tb --level 5` for the year 2020 as a user runs it, a whole process
// reaching the company through info.txt and writing the CSV of every leaf, beside the grouped
// scan of the ledger it replaces, in turns, each keeping its best time. The process's own
// parts are timed alongside: starting and reading its options (the same command asked for its
// usage text), opening the connection, the readiness questions, and the computation; what is
// left is the CSV and the process's end.
void commandLineTrialBalance(benchmark::State &state)
{
    Connection &c = company();
    const QString database = c.settings().database;
    QTemporaryDir config;
    Write_Bench_Info(config.path());
    const QString csv = config.filePath(QStringLiteral("tb.csv"));
    const QStringList args{QStringLiteral("report"), QStringLiteral("tb"), QStringLiteral("--company"), database,
                           QStringLiteral("--level"), QStringLiteral("5"), QStringLiteral("--from"), QStringLiteral("2020-01-01"),
                           QStringLiteral("--to"), QStringLiteral("2020-12-31"), QStringLiteral("--config-dir"), config.path(),
                           QStringLiteral("--output"), csv};
    const auto run = [](const QStringList &arguments) {
        QProcess p;
        p.start(QStringLiteral(SIJALLAN_CLI), arguments);
        p.waitForFinished(-1);
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    const TrialBalance::Inputs year = yearRange(5);
    double whole = 1e300, scan = 1e300, start = 1e300, connect = 1e300, ready = 1e300, compute = 1e300;
    bool ran = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 5; ++turn) {
            whole = std::min(whole, millisecondsOf([&] { ran = run(args) && ran; }));
            scan = std::min(scan, millisecondsOf([&] { fromLedger(year); }));
            start = std::min(start, millisecondsOf([&] { run({QStringLiteral("report"), QStringLiteral("tb"), QStringLiteral("--help")}); }));
            Connection fresh(c.settings());
            connect = std::min(connect, millisecondsOf([&] { fresh.open(); }));
            ready = std::min(ready, millisecondsOf([&] { KeptTotals::ready(fresh); }));
            compute = std::min(compute, millisecondsOf([&] { TrialBalance::compute(fresh, year); }));
        }
        state.SetIterationTime(whole / 1000);
    }
    QFile written(csv);
    written.open(QIODevice::ReadOnly);
    const qsizetype rows = QString::fromUtf8(written.readAll()).count(QLatin1Char('\n')) - 1;
    if (!ran || rows != qsizetype(TrialBalance::compute(c, year).rows.size()))
        state.SkipWithError("the command failed or wrote other rows");
    state.counters["rows"] = double(rows);
    state.counters["whole_ms"] = whole;
    state.counters["grouped_scan_ms"] = scan;
    state.counters["vs_grouped_scan"] = whole / scan;
    state.counters["start_ms"] = start;
    state.counters["connect_ms"] = connect;
    state.counters["ready_ms"] = ready;
    state.counters["compute_ms"] = compute;
    state.counters["rest_ms"] = whole - start - connect - compute;
}

// The ledger as an hledger journal: one transaction per line, balanced by an offset account,
// the account written as its chain of parents ("1:11:1101:110101:110101001").
QString journal()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("ledger.journal"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        QTextStream out(&f);
        Query q(company());
        q.add(QStringLiteral("Select d.xdate, d.accno, d.madeen - d.daeen as net From details d"));
        q.add(QStringLiteral("Join acclist a On a.ano = d.accno Where d.xdate Is Not Null"));
        q.open();
        for (; !q.eof(); q.next()) {
            const QString acc = q.field(QStringLiteral("accno")).toString();
            QStringList chain;
            for (const int length : {1, 2, 4, 6, 9}) {
                if (length <= acc.size())
                    chain.append(acc.left(length));
            }
            out << q.field(QStringLiteral("xdate")).toDate().toString(Qt::ISODate) << " x\n    " << chain.join(QLatin1Char(':'))
                << "  " << Amount_To_Text(q.field(QStringLiteral("net")).toAmount()).trimmed() << "\n    offset\n\n";
        }
        return file;
    }();
    return path;
}

// hledger's balance of the year 2020 at a depth, against the movement of the same level.
void hledgerBalance(benchmark::State &state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("hledger")).isEmpty()) {
        state.SkipWithError("hledger is not installed");
        return;
    }
    const int level = int(state.range(0));
    const QString file = journal();
    QString csv;
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("hledger"), {QStringLiteral("-f"), file, QStringLiteral("balance"), QStringLiteral("-b"),
                                            QStringLiteral("2020-01-01"), QStringLiteral("-e"), QStringLiteral("2021-01-01"),
                                            QStringLiteral("--depth"), QString::number(level), QStringLiteral("-O"),
                                            QStringLiteral("csv")});
        p.waitForFinished(-1);
        csv = QString::fromUtf8(p.readAllStandardOutput());
    }
    QHash<QString, QString> balances;
    for (const QString &line : csv.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QStringLiteral("\",\""));
        if (cells.size() == 2)
            balances.insert(cells[0].mid(1).section(QLatin1Char(':'), -1), QString(cells[1]).remove(QLatin1Char('"')));
    }
    int mismatches = 0;
    for (const SheetLine &l : TrialBalance::compute(company(), yearRange(level)).rows) {
        const QString theirs = balances.value(l.accNo, QStringLiteral("0"));
        mismatches += Amount::parseRounded(theirs) != l.debit - l.credit;
    }
    if (mismatches)
        state.SkipWithError(QStringLiteral("%1 accounts differ from hledger").arg(mismatches).toStdString().c_str());
    state.counters["accounts"] = double(balances.size());
}

} // namespace

BENCHMARK(hledgerBalance)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(trialBalanceKept)->ArgsProduct({{1, 2, 3, 4, 5}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(undatedLinesCount)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(trialBalanceLedger)->ArgsProduct({{1, 2, 3, 4, 5}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(trialBalancePerAccount)->ArgsProduct({{1, 2, 3, 4, 5}, {0}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(trialBalanceAllDates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(commandLineTrialBalance)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(finalStatement)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

BENCHMARK_MAIN();
