/*
 * Builds a reproducible benchmark ledger in an empty company database. generate drops the
 * secondary indexes of details and suspends kept totals, then writes the chart, the entry lines
 * and their copies in that order, and finally rebuilds indexes, recomputes totals and refreshes
 * statistics. Every random draw comes from one mt19937_64 seeded from the options, so the same
 * options give the same rows.
 */
#include "bench/companygenerator.h"

#include "store/companyschema.h"
#include "store/ledger/kepttotals.h"
#include "store/connection.h"
#include "store/query.h"
#include "store/transaction.h"

#include <QDate>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int kBatch = 250;   // rows per INSERT statement

struct Line
{
    QDate date;
    QString accNo;
    qint64 thousandths = 0;
    bool debit = true;
};

// One multi-row insert, prepared once and run again for every full batch.
class LineWriter
{
public:
    explicit LineWriter(Connection &c) : m_full(c), m_rest(c) {}

    // Queues a line under its entry number and writes the batch as soon as it reaches kBatch rows,
    // so at most kBatch rows wait in memory.
    void add(int entityNo, const Line &l)
    {
        m_rows.push_back({entityNo, l});
        if (m_rows.size() == kBatch)
            flush();
    }

    void flush()
    {
        if (m_rows.empty())
            return;
        // A full batch always has the same shape, so m_full's SQL is built on first use and then
        // only rebound; a shorter tail varies in size, so m_rest is rebuilt each time.
        Query &q = m_rows.size() == kBatch ? m_full : m_rest;
        if (&q == &m_rest || q.sql().isEmpty()) {
            q.clear();
            q.add(QStringLiteral("INSERT INTO details (docxtype, docxprefix, docxno, entityno, mon, yr, xdate, accno, "
                                 "madeen, daeen, description, moredesc, docno) VALUES"));
            // Placeholders carry the row index, e.g. row 3 binds :n3, :m3 and so on; one entry
            // number fills entityno and docno, one text fills description and moredesc.
            for (size_t i = 0; i < m_rows.size(); ++i)
                q.add(QStringLiteral("%1('MJ', '', '', :n%2, :m%2, :y%2, :d%2, :a%2, :dr%2, :cr%2, :t%2, :t%2, :n%2)")
                          .arg(i ? QStringLiteral(",") : QString())
                          .arg(i));
        }
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const auto &[no, l] = m_rows[i];
            const QString s = QString::number(i);
            const Amount amount = Amount::fromThousandths(l.thousandths);
            q.bindInt(QStringLiteral("n") + s, no);
            // Month goes in as two digits and the year as text, e.g. a March date binds 03.
            q.bindText(QStringLiteral("m") + s, l.date.toString(QStringLiteral("MM")));
            q.bindText(QStringLiteral("y") + s, QString::number(l.date.year()));
            q.bindDate(QStringLiteral("d") + s, l.date);
            q.bindText(QStringLiteral("a") + s, l.accNo);
            q.bindAmount(QStringLiteral("dr") + s, l.debit ? amount : Amount());
            q.bindAmount(QStringLiteral("cr") + s, l.debit ? Amount() : amount);
            q.bindText(QStringLiteral("t") + s, QStringLiteral("قيد رقم %1").arg(no));
        }
        q.exec();
        m_rows.clear();
    }

private:
    Query m_full;
    Query m_rest;
    std::vector<std::pair<int, Line>> m_rows;
};

} // namespace

// Each value overrides its default only when its variable parses as an integer; lines and busy
// lines must also be positive, while a negative seed is reinterpreted as unsigned.
CompanyGenerator::Options CompanyGenerator::fromEnvironment()
{
    Options o;
    bool ok = false;
    const qint64 lines = qEnvironmentVariable("SIJALLAN_BENCH_LINES").toLongLong(&ok);
    if (ok && lines > 0)
        o.lines = lines;
    const qint64 seed = qEnvironmentVariable("SIJALLAN_BENCH_SEED").toLongLong(&ok);
    if (ok)
        o.seed = std::uint64_t(seed);
    const qint64 busy = qEnvironmentVariable("SIJALLAN_BENCH_BUSY_LINES").toLongLong(&ok);
    if (ok && busy > 0)
        o.busyLines = busy;
    // A small company keeps its busy accounts and heavy month in proportion.
    o.busyLines = std::min<qint64>(o.busyLines, o.lines / 20);
    // Worked case: SIJALLAN_BENCH_LINES=100000 caps busy lines at 5 000 per account and the heavy
    // month at 10 000; at the default million neither cap changes anything.
    o.heavyMonthLines = int(std::min<qint64>(o.heavyMonthLines, o.lines / 10));
    return o;
}

void CompanyGenerator::writeChart(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES (:a, :n, :l)"));
    auto account = [&q](const QString &no, int level) {
        q.bindText(QStringLiteral("a"), no);
        q.bindText(QStringLiteral("n"), QStringLiteral("حساب ") + no);
        q.bindInt(QStringLiteral("l"), level);
        q.exec();
    };
    Transaction t(company);
    // 5 x 5 x 5 x 5 x 8 = 5 000 accounts on the deepest level.
    for (int a = 1; a <= 5; ++a) {
        const QString l1 = QString::number(a);
        account(l1, 1);
        for (int b = 1; b <= 5; ++b) {
            const QString l2 = l1 + QString::number(b);
            account(l2, 2);
            for (int c = 1; c <= 5; ++c) {
                // Levels three to five are zero-padded, giving 1, 2, 4, 6 and 9 digits, e.g. 1,
                // 11, 1101, 110101, 110101001.
                const QString l3 = l2 + QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
                account(l3, 3);
                for (int d = 1; d <= 5; ++d) {
                    const QString l4 = l3 + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
                    account(l4, 4);
                    for (int e = 1; e <= 8; ++e)
                        account(l4 + QStringLiteral("%1").arg(e, 3, 10, QLatin1Char('0')), 5);
                }
            }
        }
    }
    t.commit();
}

void CompanyGenerator::writeLines(Connection &company)
{
    std::mt19937_64 random(m_options.seed);
    auto below = [&random](qint64 n) { return qint64(random() % std::uint64_t(n)); };
    // A random deepest-level number built the same way writeChart builds them, so it always names
    // an account that exists.
    auto leaf = [&] {
        return QStringLiteral("%1%2%3%4%5")
            .arg(1 + below(5))
            .arg(1 + below(5))
            .arg(1 + below(5), 2, 10, QLatin1Char('0'))
            .arg(1 + below(5), 2, 10, QLatin1Char('0'))
            .arg(1 + below(8), 3, 10, QLatin1Char('0'));
    };

    // Entries of two lines; every tenth has four. A busy account takes one side of an entry
    // with the probability that gives it its share of lines.
    const qint64 totalLines = m_options.lines;
    const int busyCount = int(m_options.busyAccounts.size());
    // Each line goes to a busy account with this probability, then to one of them uniformly: with
    // defaults 50 000 × 3 / 1 000 000 = 0.15, about 50 000 lines each.
    const double busyShare = double(m_options.busyLines) * busyCount / double(std::max<qint64>(1, totalLines));
    const QDate first(m_options.firstYear, 1, 1);
    const QDate heavyStart(lastYear(), 12, 1);
    // Ordinary dates run from the first day of firstYear to the day before the heavy month, so no
    // ordinary entry lands in that December.
    const qint64 ordinaryDays = first.daysTo(heavyStart);
    const qint64 heavyLines = m_options.heavyMonthLines;

    // Entries are made month by month so that numbers grow with dates, as registration leaves them.
    struct Entry
    {
        QDate date;
        std::vector<Line> lines;
    };
    // One bucket per month; index = (year − firstYear) × 12 + month − 1, so with defaults the
    // heavy December is slot 119 of 120.
    std::vector<std::vector<Entry>> months(size_t(m_options.years * 12));
    qint64 made = 0;
    while (made < totalLines) {
        // The first heavyMonthLines lines go to December of the last year; the check is per entry,
        // so that month can overshoot by up to three lines.
        const bool heavy = made < heavyLines;
        const QDate date = heavy ? heavyStart.addDays(below(31)) : first.addDays(below(ordinaryDays));
        const int size = below(10) == 0 ? 4 : 2;
        Entry e{date, {}};
        qint64 sum = 0;
        for (int i = 0; i < size; ++i) {
            const bool debit = i < size / 2;
            const qint64 amount = debit ? 1 + below(5'000'000) : 0;
            QString acc = leaf();
            if (busyCount > 0 && std::uniform_real_distribution<double>(0, 1)(random) < busyShare)
                acc = m_options.busyAccounts.at(int(below(busyCount)));
            e.lines.push_back({date, acc, amount, debit});
            sum += amount;
        }
        // The credit side shares the debit total, so every entry balances.
        const int credits = size - size / 2;
        qint64 left = sum;
        for (int i = size / 2; i < size; ++i) {
            // Every credit but the last takes the even share and the last takes the remainder:
            // debits summing to 7 over two credits give 3 and 4.
            const qint64 part = i + 1 == size ? left : sum / credits;
            e.lines[size_t(i)].thousandths = part;
            left -= part;
        }
        const int month = (date.year() - m_options.firstYear) * 12 + date.month() - 1;
        months[size_t(month)].push_back(std::move(e));
        made += size;
    }

    LineWriter writer(company);
    for (auto &entries : months) {
        // Stable sort keeps same-day entries in draw order, and numbering restarts at 1 in each
        // month.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.date < b.date; });
        Transaction t(company);
        int number = 0;
        for (const Entry &e : entries) {
            ++number;
            for (const Line &l : e.lines)
                writer.add(number, l);
        }
        // Flushes before commit so the month's last partial batch is written inside its own
        // transaction.
        writer.flush();
        t.commit();
    }
}

void CompanyGenerator::writeCopies(Connection &company)
{
    // A year at a time, so that no statement's transaction holds the whole ledger.
    for (int year = m_options.firstYear; year <= lastYear(); ++year) {
        const QString y = QStringLiteral("'%1'").arg(year);
        Transaction t(company);
        // Both copy tables get every line of the year in sn order, the order the lines were
        // inserted.
        for (const char *copy : {"analysis", "balancesheet"})
            company.execute(QStringLiteral("INSERT INTO %1 (entityno, mon, yr, xdate, accno, madeen, daeen, description) "
                                           "SELECT entityno, mon, yr, xdate, accno, madeen, daeen, description FROM details "
                                           "WHERE yr = %2 ORDER BY sn")
                                .arg(QLatin1String(copy), y));
        // One description row per entry number and month, the smallest description of its lines;
        // mon + 0 turns the text month into a number.
        company.execute(QStringLiteral("INSERT INTO entitydesc (EntityYear, EntityMonth, entityno, entitydesc) "
                                       "SELECT yr, mon + 0, entityno, Min(description) FROM details WHERE yr = %1 "
                                       "GROUP BY yr, mon, entityno ORDER BY Min(sn)")
                            .arg(y));
        // One audit row per entry, as registration would leave, timed at its earliest line date.
        company.execute(QStringLiteral("INSERT INTO audittrail (opname, workstation, action, entityno, mon, yr, xtime) "
                                       "SELECT 'bench', 'bench', 'register', entityno, mon, yr, Min(xdate) FROM details "
                                       "WHERE yr = %1 GROUP BY yr, mon, entityno ORDER BY Min(sn)")
                            .arg(y));
        t.commit();
    }
}

void CompanyGenerator::generate(Connection &company)
{
    // Rows load faster without the secondary indexes; they are built once at the end.
    for (const char *index : {"ix_details_accno", "ix_details_period", "ix_details_date_sums", "ix_details_acc_lines", "ix_details_acc_order",
                              "ix_details_period_sums"})
        company.execute(QStringLiteral("DROP INDEX IF EXISTS %1 ON details").arg(QLatin1String(index)));
    // A bulk load: the kept totals are recomputed once at the end instead of line by line.
    KeptTotals::suspend(company);
    writeChart(company);
    writeLines(company);
    writeCopies(company);
    CompanySchema::ensureIndexes(company);
    QStringList changes, problems;
    KeptTotals::ensure(company, changes, problems);
    if (!problems.isEmpty())
        qFatal("%s", qPrintable(problems.join(QLatin1Char('\n'))));
    Query analyse(company);
    analyse.add(QStringLiteral("ANALYZE TABLE details, acclist, analysis, balancesheet, entitydesc"));
    // Refreshes the optimizer's statistics for the tables just filled, so benchmark plans see
    // their real sizes.
    analyse.open();
}
