// Trial balance and final statements on a large company: the grouped computation against the
// per-account scheme (two statements per account), with identical figures checked on every
// run. Lines: SIJALLAN_BENCH_LINES (default 1 000 000) over ten years on 5 000 deepest
// accounts. Needs the SIJALLAN_TEST_DB_* variables of the test script.
#include "statements/core/finalstatement.h"
#include "statements/core/trialbalance.h"
#include "store/amountformat.h"
#include "store/query.h"
#include "store/transaction.h"
#include "tests/support/testserver.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

constexpr int kFirstYear = 2015;
constexpr int kYears = 10;

// Five levels: 5 × 4 × 5 × 5 × 10 = 5 000 deepest accounts, numbered from their parents.
void makeChart(Connection &c)
{
    Transaction t(c);
    Query q(c);
    q.add(QStringLiteral("Insert into acclist (ano, aname, acclevel) values (:a, :n, :l)"));
    Query deep(c);
    deep.add(QStringLiteral("Insert into bench_accounts (id, ano) values (:i, :a)"));
    int id = 0;
    auto add = [&q](const QString &ano, int level) {
        q.bindText(QStringLiteral("a"), ano).bindText(QStringLiteral("n"), QStringLiteral("حساب ") + ano);
        q.bindInt(QStringLiteral("l"), level).exec();
    };
    for (int a = 1; a <= 5; ++a) {
        const QString l1 = QString::number(a);
        add(l1, 1);
        for (int b = 1; b <= 4; ++b) {
            const QString l2 = l1 + QString::number(b);
            add(l2, 2);
            for (int e = 1; e <= 5; ++e) {
                const QString l3 = l2 + QStringLiteral("0") + QString::number(e);
                add(l3, 3);
                for (int f = 1; f <= 5; ++f) {
                    const QString l4 = l3 + QStringLiteral("0") + QString::number(f);
                    add(l4, 4);
                    for (int g = 1; g <= 10; ++g) {
                        const QString l5 = l4 + QStringLiteral("%1").arg(g, 3, 10, QLatin1Char('0'));
                        add(l5, 5);
                        deep.bindInt(QStringLiteral("i"), id++).bindText(QStringLiteral("a"), l5).exec();
                    }
                }
            }
        }
    }
    t.commit();
}

// Entries of two lines spread evenly over ten years, made by the server from a number
// sequence; a few lines on parent accounts, on an unknown account and without a date.
void makeLedger(Connection &c, qint64 lines)
{
    Query q(c);
    q.add(QStringLiteral("Insert into details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen, description)"));
    q.add(QStringLiteral("Select 'MJ', '', (s.seq div 2) % 9000 + 1, lpad(month(s.dt), 2, '0'), year(s.dt), s.dt, a.ano,"));
    q.add(QStringLiteral(" if(s.seq % 2 = 0, s.amt, 0), if(s.seq % 2 = 1, s.amt, 0), 'قيد'"));
    q.add(QStringLiteral("From (Select seq, :d0 + interval ((seq div 2) * :days div :n) day as dt,"));
    q.add(QStringLiteral("  ((seq div 2) * 7331 % 10000000) / 1000 as amt,"));
    q.add(QStringLiteral("  ((seq div 2) * 7919 + (seq % 2) * 104729) % 5000 as acc From seq_0_to_%1) s").arg(lines - 1));
    q.add(QStringLiteral("Join bench_accounts a On a.id = s.acc"));
    q.bindDate(QStringLiteral("d0"), QDate(kFirstYear, 1, 1));
    q.bindInt(QStringLiteral("days"), QDate(kFirstYear, 1, 1).daysTo(QDate(kFirstYear + kYears, 1, 1)));
    q.bindInt(QStringLiteral("n"), lines / 2);
    q.exec();
    c.execute(QStringLiteral("Insert into details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen) values "
                             "('MJ', '', 1, '06', '2020', '2020-06-30', '11', 500, 0), "
                             "('MJ', '', 1, '06', '2020', '2020-06-30', '999', 0, 500), "
                             "('MJ', '', 2, '06', '2020', NULL, '2101', 7.5, 0)"));
}

struct Bench
{
    std::unique_ptr<TestCompanyDatabase> db;
    qint64 lines = 0;
};

Bench &bench()
{
    static Bench b = [] {
        Bench b;
        b.lines = qEnvironmentVariableIntValue("SIJALLAN_BENCH_LINES");
        if (b.lines <= 0)
            b.lines = 1000000;
        b.db = std::make_unique<TestCompanyDatabase>();
        Connection &c = b.db->connection();
        c.execute(QStringLiteral("Create Table bench_accounts (id int primary key, ano varchar(25))"));
        makeChart(c);
        makeLedger(c, b.lines);
        c.execute(QStringLiteral("Analyze Table details"));
        return b;
    }();
    return b;
}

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

// range(0): the level; the range is the year 2020 of the ten.
void trialBalanceGrouped(benchmark::State &state)
{
    Bench &b = bench();
    const TrialBalance::Inputs in = yearRange(int(state.range(0)));
    size_t rows = 0;
    for (auto _ : state)
        rows = TrialBalance::compute(b.db->connection(), in).rows.size();
    state.counters["rows"] = double(rows);
    state.counters["lines"] = double(b.lines);
}

void trialBalancePerAccount(benchmark::State &state)
{
    Bench &b = bench();
    const TrialBalance::Inputs in = yearRange(int(state.range(0)));
    std::vector<SheetLine> rows;
    for (auto _ : state)
        rows = perAccount(b.db->connection(), in);
    if (texts(rows) != texts(TrialBalance::compute(b.db->connection(), in).rows))
        state.SkipWithError("the two computations give different figures");
    state.counters["rows"] = double(rows.size());
}

void trialBalanceAllDates(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(TrialBalance::compute(b.db->connection(), {int(state.range(0)), false, {}, {}}));
}

// Each statement of 2020 with about forty accounts assigned across levels.
void finalStatement(benchmark::State &state)
{
    Bench &b = bench();
    Connection &c = b.db->connection();
    static const bool assigned = [&c] {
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
    const auto kind = static_cast<StatementKind>(state.range(0));
    const int month = StatementTraits::of(kind).monthly ? 6 : 0;
    size_t lines = 0;
    for (auto _ : state) {
        const FinalStatement::Result r = FinalStatement::compute(c, {kind, {2020, month}});
        lines = r.debitLines.size() + r.creditLines.size();
    }
    state.counters["lines"] = double(lines);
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
        Query q(bench().db->connection());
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
    for (const SheetLine &l : TrialBalance::compute(bench().db->connection(), yearRange(level)).rows) {
        const QString theirs = balances.value(l.accNo, QStringLiteral("0"));
        mismatches += Amount::parseRounded(theirs) != l.debit - l.credit;
    }
    if (mismatches)
        state.SkipWithError(QStringLiteral("%1 accounts differ from hledger").arg(mismatches).toStdString().c_str());
    state.counters["accounts"] = double(balances.size());
}

} // namespace

BENCHMARK(hledgerBalance)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(trialBalanceGrouped)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(trialBalancePerAccount)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(trialBalanceAllDates)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(finalStatement)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
