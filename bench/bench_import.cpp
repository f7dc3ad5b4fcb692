// The entry import's time against its size: a file of 1 000 entries and one of 20 000, each into
// a fresh company on a real server, in one run. The larger file should take no more than 20
// times the smaller one; the last line gives the ratio. Needs the SIJALLAN_TEST_DB_* variables
// of the test script. SIJALLAN_BENCH_IMPORT_SIZES (for example "1000 5000") replaces the sizes.
#include "entries/core/entryimport.h"
#include "store/connection.h"
#include "tests/support/testserver.h"

#include <QDate>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

const QString kOperator = QStringLiteral("مستورد");
constexpr int kTurns = 2;
constexpr int kSmallRunsPerTurn = 3;

// The level-5 accounts the entries post to.
QStringList accounts()
{
    QStringList out;
    for (int i = 1; i <= 40; ++i)
        out << QStringLiteral("1101%1").arg(i, 5, 10, QLatin1Char('0'));
    return out;
}

void seedChart(Connection &c)
{
    QStringList values;
    for (const QString &a : accounts())
        values << QStringLiteral("('%1', 'حساب %1', 5)").arg(a);
    c.execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES ") + values.join(QLatin1Char(',')));
}

// `entries` entries of three lines (two debits and a credit, or a debit and two credits) over the
// twelve months of 2031, in date order, with a header row: what an accountant exports.
std::vector<QStringList> fileOf(int entries)
{
    std::mt19937 random(20310101);
    const QStringList chart = accounts();
    std::vector<QStringList> rows{EntryImport::header()};
    for (int e = 0; e < entries; ++e) {
        const QDate date = QDate(2031, 1, 1).addDays(e * 365 / entries);
        const QString key = QString::number(e + 1);
        const QString description = QStringLiteral("قيد مستورد %1").arg(e + 1);
        const qint64 a = 1000 + random() % 900000, b = 1000 + random() % 900000;
        const QString total = QString::number((a + b) / 1000.0, 'f', 3);
        const bool twoDebits = e % 2 == 0;
        const auto line = [&](bool debit, const QString &amount) {
            rows.push_back({key, date.toString(Qt::ISODate), chart.at(static_cast<int>(random() % chart.size())),
                            debit ? amount : QString(), debit ? QString() : amount, QStringLiteral("بيان"), description,
                            QStringLiteral("م-%1").arg(e + 1)});
        };
        line(twoDebits, QString::number(a / 1000.0, 'f', 3));
        line(twoDebits, QString::number(b / 1000.0, 'f', 3));
        line(!twoDebits, total);
    }
    return rows;
}

// Seconds to check and register `rows` into a fresh company; the company's making is not timed.
double importSeconds(const std::vector<QStringList> &rows, int entries)
{
    TestCompanyDatabase company;
    seedChart(company.connection());
    const auto t0 = Clock::now();
    EntryImport import(company.connection(), kOperator);
    const auto numbers = import.registerAll(import.check(rows));
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (static_cast<int>(numbers.size()) != entries)
        throw std::runtime_error("the import registered another number of entries");
    return seconds;
}

} // namespace

int main()
{
    QList<int> sizes{1000, 20000};
    const QStringList given = qEnvironmentVariable("SIJALLAN_BENCH_IMPORT_SIZES").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!given.isEmpty()) {
        sizes.clear();
        for (const QString &s : given)
            sizes << s.toInt();
    }
    std::sort(sizes.begin(), sizes.end());
    // The sizes take turns, the small one several times a turn, and each keeps its best time:
    // on a machine shared with other work a short run is easily slowed by a moment's load.
    std::map<int, double> best;
    try {
        for (int turn = 1; turn <= kTurns; ++turn) {
            for (int size : sizes) {
                const std::vector<QStringList> rows = fileOf(size);
                const int runs = size == sizes.front() && sizes.size() > 1 ? kSmallRunsPerTurn : 1;
                for (int run = 0; run < runs; ++run) {
                    const double seconds = importSeconds(rows, size);
                    std::printf("turn %d: %6d entries %8.2f s  %7.0f entries/s\n", turn, size, seconds, size / seconds);
                    std::fflush(stdout);
                    if (!best.count(size) || seconds < best[size])
                        best[size] = seconds;
                }
            }
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (best.size() >= 2) {
        const auto &[small, smallSeconds] = *best.begin();
        const auto &[large, largeSeconds] = *best.rbegin();
        std::printf("best of each: %d entries %.2f s, %d entries %.2f s: ratio %.1f for %.0f times the entries\n", small,
                    smallSeconds, large, largeSeconds, largeSeconds / smallSeconds, static_cast<double>(large) / small);
    }
    return 0;
}
