// Entries registered per second against a real server, side by side with the floor: the same
// lines written by plain multi-row INSERTs in one transaction, nothing checked. Needs the
// SIJALLAN_TEST_DB_* variables of the test script.
//
// Clients register in rounds: each fills its buffer (not timed), then all register one entry
// at the same moment; a round lasts until the last of them has committed. Floor and program
// take turns in short spells, so a machine shared with other work slows both alike.
#include "entries/core/entryregistration.h"
#include "store/connection.h"
#include "store/query.h"
#include "tests/support/testserver.h"

#include <benchmark/benchmark.h>

#include <QHash>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const QDate kDate(2031, 5, 10);
const QString kDescription = QStringLiteral("قيد اختبار السرعة");
const QString kDebitAccount = QStringLiteral("110101001");
const QString kCreditAccount = QStringLiteral("410101001");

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

std::atomic<int> nextNumber{1};   // every entry of the run, floor and program alike, has its own

EntryRegistration::Line bufferLine(const QString &no, int i)
{
    EntryRegistration::Line l;
    l.entityNo = no;
    l.date = kDate;
    l.description = kDescription;
    l.moreDesc = QStringLiteral("بيان %1").arg(i);
    l.docNo = QString::number(1000 + i);
    l.amount = Amount::fromDinars(10);
    l.accNo = i % 2 ? kCreditAccount : kDebitAccount;
    l.accName = QStringLiteral("حساب");
    return l;
}

// The floor: the entry's rows as the program writes them, one multi-row INSERT per table, in a
// plain transaction that proves nothing.
void floorInsert(Connection &c, int number, int lines)
{
    c.execute(QStringLiteral("Start Transaction"));
    struct Table
    {
        const char *name;
        const char *columns;
        int width;
    };
    const Table tables[] = {
        {"Analysis", "EntityNo, MON, YR, XDATE, Madeen, Daeen, Description, AccNo", 8},
        {"BalanceSheet", "EntityNo, MON, YR, XDATE, Madeen, Daeen, Description, AccNo", 8},
        {"Details", "EntityNo, MON, YR, XDATE, Madeen, Daeen, Description, AccNo, MoreDesc, DocNo, docxtype, docxprefix, docxno", 13},
    };
    for (const Table &table : tables) {
        Query q(c);
        q.add(QStringLiteral("Insert into %1 (%2) Values").arg(QLatin1String(table.name), QLatin1String(table.columns)));
        for (int i = 0; i < lines; ++i) {
            QStringList cells;
            for (int k = 1; k <= table.width; ++k)
                cells << QStringLiteral(":r%1c%2").arg(i).arg(k);
            q.add(QStringLiteral("(%1)%2").arg(cells.join(QStringLiteral(", ")), i + 1 < lines ? QStringLiteral(",") : QString()));
            const auto n = [i](int k) { return QStringLiteral("r%1c%2").arg(i).arg(k); };
            const bool debit = i % 2 == 0;
            q.bindInt(n(1), number).bindText(n(2), QStringLiteral("05")).bindText(n(3), QStringLiteral("2031"));
            q.bindDate(n(4), kDate);
            q.bindAmount(n(debit ? 5 : 6), Amount::fromDinars(10)).bindInt(n(debit ? 6 : 5), 0);
            q.bindText(n(7), kDescription).bindText(n(8), debit ? kDebitAccount : kCreditAccount);
            if (table.width > 8) {
                q.bindText(n(9), QStringLiteral("بيان %1").arg(i)).bindText(n(10), QString::number(1000 + i));
                q.bindText(n(11), QStringLiteral("MJ")).bindText(n(12), QString()).bindText(n(13), QString());
            }
        }
        q.exec();
    }
    c.execute(QStringLiteral("Commit"));
}

struct Client
{
    std::unique_ptr<Connection> connection;
    std::unique_ptr<EntryRegistration> registration;
    std::vector<double> latencies;   // ms
};

struct Outcome
{
    double perSecond = 0;
    double p95 = 0;
};

double percentile95(std::vector<double> all)
{
    if (all.empty())
        return 0;
    std::sort(all.begin(), all.end());
    return all[std::min(all.size() - 1, static_cast<size_t>(0.95 * static_cast<double>(all.size())))];
}

// Runs rounds for about `seconds` of registering time with the first `count` clients; `program`
// picks the program or the floor.
Outcome spell(std::vector<Client> &everyone, size_t count, int lines, bool program, double seconds)
{
    const std::span<Client> clients(everyone.data(), count);
    double registering = 0;
    int rounds = 0;
    bool stop = false;
    Clock::time_point roundStart;
    std::barrier start(static_cast<std::ptrdiff_t>(clients.size()), [&]() noexcept { roundStart = Clock::now(); });
    std::barrier end(static_cast<std::ptrdiff_t>(clients.size()), [&]() noexcept {
        registering += std::chrono::duration<double>(Clock::now() - roundStart).count();
        ++rounds;
        stop = registering >= seconds;
    });
    std::vector<std::thread> threads;
    std::vector<std::vector<double>> latencies(clients.size());
    for (size_t k = 0; k < clients.size(); ++k) {
        threads.emplace_back([&, k] {
            Client &client = clients[k];
            do {
                const int number = nextNumber++;
                const QString no = QString::number(number);
                if (program)
                    for (int i = 0; i < lines; ++i)
                        client.registration->addLine(EntryRegistration::Buffer::New, i % 2 == 0, bufferLine(no, i));
                start.arrive_and_wait();
                const auto t0 = Clock::now();
                if (program)
                    client.registration->registerNew(no, kDate, kDescription);
                else
                    floorInsert(*client.connection, number, lines);
                latencies[k].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                end.arrive_and_wait();
            } while (!stop);
        });
    }
    for (std::thread &t : threads)
        t.join();
    std::vector<double> all;
    for (const auto &l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    return {static_cast<double>(rounds) * static_cast<double>(clients.size()) / registering, percentile95(all)};
}

std::vector<Client> openClients(int count)
{
    std::vector<Client> clients(count);
    for (int k = 0; k < count; ++k) {
        clients[k].connection = database().openSecondConnection();
        clients[k].registration = std::make_unique<EntryRegistration>(*clients[k].connection,
                                                                      QStringLiteral("bench%1").arg(k));
    }
    return clients;
}

// One client's rate by lines per entry, for the several-clients runs to compare with.
QHash<int, double> &oneClientRate()
{
    static QHash<int, double> rates;
    return rates;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// range(0): lines per entry; range(1): clients registering at the same time.
void registerEntries(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    const size_t clientCount = static_cast<size_t>(state.range(1));
    std::vector<Client> clients = openClients(static_cast<int>(clientCount));
    // Warms the server's caches and the clients' statements before anything is counted.
    spell(clients, clientCount, lines, false, 0.2);
    spell(clients, clientCount, lines, true, 0.2);

    // Each turn runs the floor and the program one spell after the other, and with several
    // clients one client alone as well, so that each ratio compares spells under the same load.
    std::vector<double> ours, floors, ourLatencies, floorLatencies, ofFloor, scaling, floorScaling;
    for (auto _ : state) {
        for (int turn = 0; turn < 7; ++turn) {
            const Outcome f = spell(clients, clientCount, lines, false, 0.7);
            const Outcome o = spell(clients, clientCount, lines, true, 0.7);
            floors.push_back(f.perSecond);
            ours.push_back(o.perSecond);
            ourLatencies.push_back(o.p95);
            floorLatencies.push_back(f.p95);
            if (f.perSecond > 0)
                ofFloor.push_back(o.perSecond / f.perSecond);
            if (clientCount > 1) {
                const Outcome f1 = spell(clients, 1, lines, false, 0.7);
                const Outcome o1 = spell(clients, 1, lines, true, 0.7);
                if (o1.perSecond > 0)
                    scaling.push_back(o.perSecond / o1.perSecond);
                if (f1.perSecond > 0)
                    floorScaling.push_back(f.perSecond / f1.perSecond);
            }
        }
    }
    // Each side keeps its best spell: a moment's load on a shared machine slows one spell, not
    // the rate the code can reach.
    const auto best = [](const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
    const auto least = [](const std::vector<double> &v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); };
    const double rate = best(ours), floorRate = best(floors);
    state.counters["entries_per_s"] = rate;
    state.counters["floor_per_s"] = floorRate;
    state.counters["of_floor"] = floorRate > 0 ? rate / floorRate : 0;
    // The same ratio turn by turn: its median and spread.
    state.counters["of_floor_med"] = median(ofFloor);
    state.counters["of_floor_min"] = least(ofFloor);
    state.counters["of_floor_max"] = best(ofFloor);
    state.counters["p95_ms"] = least(ourLatencies);
    state.counters["floor_p95_ms"] = least(floorLatencies);
    if (clientCount == 1)
        oneClientRate()[lines] = rate;
    else if (oneClientRate().value(lines) > 0)
        state.counters["x_one_client"] = rate / oneClientRate().value(lines);
    if (!scaling.empty()) {
        state.counters["x_one_med"] = median(scaling);
        state.counters["x_one_min"] = least(scaling);
        state.counters["x_one_max"] = best(scaling);
        state.counters["floor_x_one_med"] = median(floorScaling);
    }
}

// What composing costs the screen per line added: one insert into the buffer, nothing re-read.
void composeLine(benchmark::State &state)
{
    Connection &c = database().connection();
    EntryRegistration reg(c, QStringLiteral("composer"));
    int i = 0;
    for (auto _ : state)
        reg.addLine(EntryRegistration::Buffer::New, i % 2 == 0, bufferLine(QStringLiteral("1"), i++));
    reg.discard(EntryRegistration::Buffer::New);
    state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(registerEntries)->Args({2, 1})->Args({50, 1})->Args({2, 4})->Args({50, 4})
    ->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(composeLine)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
