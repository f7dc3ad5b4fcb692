#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class Connection;

// A seeded company for the benchmarks: a chart on the five levels (1, 2, 4, 6 and 9 digits,
// 5 000 deepest accounts) and balanced entries spread over ten years, a few accounts far busier
// than the rest and one month heavier than the others, with what registration writes beside
// them: the two copies of every line, one description and one audit row per entry. The same
// seed gives the same ledger.
class CompanyGenerator
{
public:
    struct Options
    {
        std::uint64_t seed = 20240101;
        qint64 lines = 1'000'000;
        int firstYear = 2015;
        int years = 10;
        QStringList busyAccounts = {QStringLiteral("110101001"), QStringLiteral("210101001"),
                                    QStringLiteral("410101001")};
        qint64 busyLines = 50'000;         // lines of each busy account
        int heavyMonthLines = 10'000;      // lines of the last month of the last year
    };

    explicit CompanyGenerator(Options options) : m_options(std::move(options)) {}

    // Fills the connection's current database, which must hold the company tables and no rows.
    void generate(Connection &company);

    // The options from SIJALLAN_BENCH_LINES, SIJALLAN_BENCH_SEED and SIJALLAN_BENCH_BUSY_LINES
    // (the lines of each busy account) where set.
    static Options fromEnvironment();
    const Options &options() const { return m_options; }
    int lastYear() const { return m_options.firstYear + m_options.years - 1; }

private:
    void writeChart(Connection &company);
    void writeLines(Connection &company);
    void writeCopies(Connection &company);

    Options m_options;
};
