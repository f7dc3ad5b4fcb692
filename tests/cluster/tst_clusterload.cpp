#include "access/core/operatoraccounts.h"
#include "books/core/entrylock.h"
#include "books/core/entryrefusal.h"
#include "store/retryingtransaction.h"
#include "tests/cluster/clustertest.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QHash>
#include <QSet>

#include <atomic>
#include <map>
#include <vector>

// Workstations on several nodes writing for long enough that the cluster aborts many of their
// transactions while their statements run: whatever was acknowledged is in the books whole
// and once, whatever was refused left nothing, and no buffer keeps a line.
namespace {

constexpr int kImportSeconds = 70;
constexpr int kCrashAfterSeconds = 20;
constexpr int kCrashDownSeconds = 8;
constexpr int kJournalSeconds = 20;
constexpr int kJournalDebits = 5;

// One entry as the books must hold it: its lines as "account|debit|credit", debit first.
struct ExpectedEntry
{
    QString description;
    QStringList lines;
    QString period;   // "MM/yyyy", as an import's summary names it
    int number = 0;   // 0: whatever number it was given
};

const QString kDebitAccount = QStringLiteral("190909901");
const QString kCreditAccount = QStringLiteral("290909901");
const QStringList kOperators = {QStringLiteral("مستورد 1"), QStringLiteral("مستورد 2"), QStringLiteral("مستورد 3"),
                                QStringLiteral("مستورد 4"), QStringLiteral("مستورد 5"), QStringLiteral("مستورد 6")};

QString amountText(int node, int round, int entry)
{
    return QStringLiteral("%1.%2").arg(node * 1000 + round).arg((entry * 111 + 7) % 1000, 3, 10, QLatin1Char('0'));
}

// File `round` of writer `w`: two or three entries of two to four lines, each in another month
// of January to April. Their expectations go to `entries`.
bool writeImportFile(const QString &path, int year, int w, int round, std::vector<ExpectedEntry> &entries)
{
    QFile csv(path);
    if (!csv.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&csv);
    out << "entry,date,account,debit,credit,statement,description,document\n";
    const int count = 2 + round % 2;
    for (int e = 1; e <= count; ++e) {
        ExpectedEntry entry;
        entry.description = QStringLiteral("استيراد %1-%2-%3").arg(w).arg(round).arg(e);
        const QDate date(year, 1 + (w + round + e) % 4, 1 + (w * 7 + round + e) % 28);
        entry.period = date.toString(QStringLiteral("MM/yyyy"));
        const QString day = date.toString(Qt::ISODate);
        const int debits = 1 + (w + round * 3 + e) % 3;
        Amount total;
        for (int d = 1; d <= debits; ++d) {
            const QString amount = amountText(w, round, e * 3 + d);
            out << e << ',' << day << ',' << kDebitAccount << ',' << amount << ",,بيان,"
                << (d == 1 ? entry.description : QString()) << ",م\n";
            entry.lines << kDebitAccount + QLatin1Char('|') + amount + QStringLiteral("|0.000");
            total += Amount::parse(amount);
        }
        out << e << ',' << day << ',' << kCreditAccount << ",," << total.toDecimalText() << ",بيان,,م\n";
        entry.lines << kCreditAccount + QStringLiteral("|0.000|") + total.toDecimalText();
        entries.push_back(entry);
    }
    return true;
}

// "تم تسجيل قيدين: 5 من 01/2035، 7 من 03/2035": the numbers of each month, ascending, go to
// that month's entries in the order of the file, as the import numbered them.
bool numberFromSummary(const QString &summary, std::vector<ExpectedEntry> &entries)
{
    QMap<QString, QStringList> byPeriod;
    for (const QString &part : summary.section(QStringLiteral(": "), 1).split(QStringLiteral("، ")))
        byPeriod[part.section(QStringLiteral(" من "), 1)] = part.section(QStringLiteral(" من "), 0, 0).split(QStringLiteral(" و"));
    for (ExpectedEntry &e : entries) {
        QStringList &numbers = byPeriod[e.period];
        if (numbers.isEmpty())
            return false;
        e.number = numbers.takeFirst().toInt();
    }
    for (const QStringList &left : byPeriod)
        if (!left.isEmpty())
            return false;
    return true;
}

class ClusterLoadTest : public ClusterTest
{
protected:
    static void SetUpTestSuite()
    {
        ClusterTest::SetUpTestSuite();
        if (!s_ready)
            return;
        try {
            addAccounts({kDebitAccount, kCreditAccount});
            addOperators(kOperators);
        } catch (const std::exception &e) {
            s_ready = false;
            s_error = e.what();
        }
    }

    // The books of `year` against what was acknowledged and what was refused, read on node 1
    // once it has applied everything.
    // A file in `uncertain` counts as acknowledged when any of its entries is in the books,
    // else as refused.
    static void expectBooks(int year, std::vector<ExpectedEntry> acknowledged, QSet<QString> refused,
                            const std::vector<std::vector<ExpectedEntry>> &uncertain = {})
    {
        auto c = reader(1);
        const QString y = QString::number(year);
        const auto rows = [&](const QString &sql) {
            Query q(*c);
            q.add(sql);
            q.bindText(QStringLiteral("Y"), y);
            q.open();
            std::map<QString, QStringList> by;
            for (; !q.eof(); q.next()) {
                QStringList cells;
                for (int col = 1; col < q.result().columnCount(); ++col)
                    cells << q.value(q.row(), col).toString();
                by[q.value(q.row(), 0).toString()] << cells.join(QLatin1Char('|'));
            }
            return by;
        };
        auto details = rows(QStringLiteral("select description, entityno, accno, madeen, daeen from details "
                                           "where yr = :Y order by sn"));
        auto copies = rows(QStringLiteral("select description, 'balancesheet', accno, madeen, daeen from balancesheet "
                                          "where yr = :Y order by sn"));
        auto analysed = rows(QStringLiteral("select description, 'analysis', accno, madeen, daeen from analysis "
                                            "where yr = :Y order by sn"));
        auto descriptions = rows(QStringLiteral("select entitydesc, entityno from entitydesc where entityyear = :Y"));
        for (const std::vector<ExpectedEntry> &file : uncertain) {
            bool in = false;
            for (const ExpectedEntry &e : file)
                in = in || details.count(e.description) > 0;
            for (const ExpectedEntry &e : file) {
                if (in)
                    acknowledged.push_back(e);
                else
                    refused.insert(e.description);
            }
        }

        for (const ExpectedEntry &e : acknowledged) {
            SCOPED_TRACE(e.description.toStdString());
            const auto found = details.find(e.description);
            if (found == details.end()) {
                ADD_FAILURE() << "acknowledged, yet not in the books";
                continue;
            }
            const QStringList written = found->second;
            const QString number = written.first().section(QLatin1Char('|'), 0, 0);
            QStringList lines, copyLines, analysisLines;
            for (const QString &w : written) {
                EXPECT_EQ(w.section(QLatin1Char('|'), 0, 0), number);
                lines << w.section(QLatin1Char('|'), 1);
                copyLines << QStringLiteral("balancesheet|") + w.section(QLatin1Char('|'), 1);
                analysisLines << QStringLiteral("analysis|") + w.section(QLatin1Char('|'), 1);
            }
            EXPECT_EQ(lines, e.lines);
            if (e.number) {
                EXPECT_EQ(number.toInt(), e.number);
            }
            EXPECT_EQ(copies[e.description], copyLines);
            EXPECT_EQ(analysed[e.description], analysisLines);
            EXPECT_EQ(descriptions[e.description], QStringList{number});
            details.erase(e.description);
        }
        for (const QString &d : refused) {
            EXPECT_FALSE(details.contains(d) || copies.contains(d) || analysed.contains(d) || descriptions.contains(d))
                << "refused, yet written: " << d.toStdString();
            details.erase(d);
        }
        // Nothing else, under any number.
        for (const auto &[description, lines] : details)
            ADD_FAILURE() << "neither acknowledged nor refused: " << description.toStdString() << " "
                          << lines.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(count(1, QStringLiteral("select count(*) from (select entityno, mon from details where yr = :X1 "
                                          "group by entityno, mon having sum(madeen) <> sum(daeen) "
                                          "or count(distinct description) > 1) x"), y),
                  0);
        EXPECT_EQ(count(1, QStringLiteral("select count(*) from tempentity")), 0);
    }

    // One audit row of its registration for every entry of `year`, none for an entry not there.
    static void expectOneAuditRowAnEntry(int year)
    {
        const QString y = QString::number(year);
        EXPECT_EQ(count(1, QStringLiteral("select count(*) from (select entityno, mon from details where yr = :X1 group by entityno, mon) d "
                                          "left join (select entityno, mon, count(*) as n from audittrail where action = 'register' "
                                          "and yr = :X1 group by entityno, mon) a on a.entityno = d.entityno and a.mon = d.mon "
                                          "where a.n is null or a.n <> 1"), y),
                  0);
        EXPECT_EQ(count(1, QStringLiteral("select count(*) from audittrail where action = 'register' and yr = :X1"), y),
                  count(1, QStringLiteral("select count(*) from (select distinct entityno, mon from details where yr = :X1) x"), y));
    }
};

// Six workstations, two on each node, import small files whose entries fall in different
// months, so that an import reads the next number of one month after it has written an entry
// of another; a node is killed in the middle and started again. Every file acknowledged is in
// the books entry by entry and line by line, with one audit row an entry; every file refused
// left nothing; a file whose node died under it is there whole or not at all.
TEST_F(ClusterLoadTest, ImportsOfSixWorkstationsOnThreeNodesThroughACrashAreInTheBooksWholeAndOnceOrNotAtAll)
{
    constexpr int kYear = 2035;
    constexpr int kWriters = 6;
    constexpr int kCrashedNode = 2;
    std::mutex m;
    std::vector<ExpectedEntry> acknowledged;
    std::vector<std::vector<ExpectedEntry>> uncertain;
    QSet<QString> refused;
    QStringList errors;
    QMap<int, int> filesIn;
    QTemporaryDir files;
    std::atomic<bool> crashing{false};

    std::thread crash([&] {
        QThread::sleep(kCrashAfterSeconds);
        crashing = true;
        try {
            clusterScript(QStringLiteral("kill-node"), kCrashedNode);
            QThread::sleep(kCrashDownSeconds);
            clusterScript(QStringLiteral("start-node"), kCrashedNode);
        } catch (const std::exception &e) {
            std::lock_guard<std::mutex> lock(m);
            errors << QStringLiteral("crash of node %1: %2").arg(kCrashedNode).arg(QString::fromUtf8(e.what()));
        }
        // A workstation may still be failing on what it sent before the node was back.
        QThread::sleep(2);
        crashing = false;
    });
    std::vector<std::thread> writers;
    const QDeadlineTimer deadline(kImportSeconds * 1000);
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            const int node = 1 + w / 2;
            for (int round = 1; !deadline.hasExpired(); ++round) {
                std::vector<ExpectedEntry> entries;
                const QString path = files.filePath(QStringLiteral("w%1-%2.csv").arg(w).arg(round));
                if (!writeImportFile(path, kYear, w, round, entries)) {
                    std::lock_guard<std::mutex> lock(m);
                    errors << QStringLiteral("cannot write ") + path;
                    return;
                }
                const bool duringCrash = node == kCrashedNode && crashing;
                QProcess p;
                p.setProcessChannelMode(QProcess::MergedChannels);
                // As a workstation of that node runs it, with the accounts of its info.txt.
                p.start(QStringLiteral(SIJALLAN_CLI),
                        {QStringLiteral("import-entries"), QStringLiteral("--config-dir"), nodeConfig(node),
                         QStringLiteral("--company"), s_company, QStringLiteral("--operator"), kOperators.at(w), path});
                const bool finished = p.waitForFinished(120000);
                const QString output = QString::fromUtf8(p.readAll()).trimmed();
                // The files are sound: a refusal may only say that another workstation was busy.
                const bool busy = (p.exitCode() == 1 || p.exitCode() == 2)
                                  && (output == EntryLock::kBusy || output == RetryingTransaction::kBusy);
                const bool failed = !finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0;
                std::lock_guard<std::mutex> lock(m);
                if (failed && busy) {
                    for (const ExpectedEntry &e : entries)
                        refused.insert(e.description);
                } else if (failed && (duringCrash || (node == kCrashedNode && crashing))) {
                    // Its node died under it: committed or not, never in part.
                    uncertain.push_back(entries);
                } else if (failed) {
                    errors << QStringLiteral("writer %1 file %2: exit %3: %4").arg(w).arg(round).arg(p.exitCode()).arg(output);
                } else if (!numberFromSummary(output, entries)) {
                    errors << QStringLiteral("writer %1 file %2: acknowledged as %3").arg(w).arg(round).arg(output);
                } else {
                    acknowledged.insert(acknowledged.end(), entries.begin(), entries.end());
                    ++filesIn[node];
                }
                if (failed && node == kCrashedNode && crashing) {
                    // The node is down: no workstation calls it a hundred times a second.
                    QThread::msleep(300);
                }
            }
        });
    }
    for (std::thread &t : writers)
        t.join();
    crash.join();

    EXPECT_EQ(errors, QStringList());
    // Every node had files acknowledged: the books below are of work done side by side.
    for (int n = 1; n <= 3; ++n)
        EXPECT_GT(filesIn.value(n), 0) << "node " << n;
    expectBooks(kYear, acknowledged, refused, uncertain);
    expectOneAuditRowAnEntry(kYear);
    const QString books = fingerprint(1, kYear);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(fingerprint(n, kYear), books);
        expectCheckClean(n);
    }
}

// The journal screen's registration, through its core class, on two nodes at once.
TEST_F(ClusterLoadTest, JournalRegistrationsOnTwoNodesAtOnceAreInTheBooksWholeAndOnceOrNotAtAll)
{
    constexpr int kYear = 2036;
    const QDate day(kYear, 5, 20);
    std::mutex m;
    std::vector<ExpectedEntry> acknowledged;
    QSet<QString> refused;
    QStringList unexpected;
    auto first = workstation(2);
    auto second = workstation(3);
    const RaceOutcome outcome = Race_Two(*first, *second, [&](Connection &c, int n) {
        EntryRegistration reg(c, QStringLiteral("صحفي %1").arg(n));
        const QDeadlineTimer deadline(kJournalSeconds * 1000);
        for (int round = 1; !deadline.hasExpired(); ++round) {
            ExpectedEntry entry;
            entry.description = QStringLiteral("يومية %1-%2").arg(n).arg(round);
            // Several debits and one credit: long enough a write for the other node to land in it.
            Amount total;
            try {
                for (int i = 1; i <= kJournalDebits; ++i) {
                    const QString amount = amountText(n, round, i);
                    reg.addLine(EntryRegistration::Buffer::New, true,
                                line(QStringLiteral("1"), day, QStringLiteral("120101001"), Amount::parse(amount)));
                    entry.lines << QStringLiteral("120101001|") + amount + QStringLiteral("|0.000");
                    total += Amount::parse(amount);
                }
                reg.addLine(EntryRegistration::Buffer::New, false, line(QStringLiteral("1"), day, QStringLiteral("210101001"), total));
                entry.lines << QStringLiteral("210101001|0.000|") + total.toDecimalText();
            } catch (const DbError &e) {
                std::lock_guard<std::mutex> lock(m);
                unexpected << QStringLiteral("adding a line: ") + e.message();
                break;
            }
            // The number proposed, and the next one while the other node takes it first.
            bool done = false;
            for (int proposal = 0; proposal < 20 && !done; ++proposal) {
                const QString no = reg.nextNumber(day);
                try {
                    reg.registerNew(no, day, entry.description);
                    entry.number = no.toInt();
                    std::lock_guard<std::mutex> lock(m);
                    acknowledged.push_back(entry);
                    done = true;
                } catch (const EntryRefusal &) {
                    // Taken meanwhile.
                } catch (const DbError &e) {
                    // Busy: the operator is told nothing was saved, and gives up the entry.
                    if (e.message() != EntryLock::kBusy) {
                        std::lock_guard<std::mutex> lock(m);
                        unexpected << e.message();
                    }
                    break;
                }
            }
            if (!done) {
                reg.discard(EntryRegistration::Buffer::New);
                std::lock_guard<std::mutex> lock(m);
                refused.insert(entry.description);
            }
        }
    });

    EXPECT_EQ(outcome.errors, QStringList());
    EXPECT_EQ(outcome.refusals, QStringList());
    EXPECT_EQ(unexpected, QStringList());
    EXPECT_GT(acknowledged.size(), 0u);
    expectBooks(kYear, acknowledged, refused);
}

} // namespace
