#include "access/core/operatoraccounts.h"
#include "books/core/entrylock.h"
#include "books/core/entryrefusal.h"
#include "tests/cluster/clustertest.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QHash>
#include <QSet>

#include <map>
#include <vector>

// Two workstations on two nodes writing for long enough that the cluster aborts many of their
// transactions while their statements run: whatever was acknowledged is in the books whole
// and once, whatever was refused left nothing, and no buffer keeps a line.
namespace {

constexpr int kImportSeconds = 25;
constexpr int kJournalSeconds = 20;
constexpr int kJournalDebits = 5;

// One entry as the books must hold it: its lines as "account|debit|credit", debit first.
struct ExpectedEntry
{
    QString description;
    QStringList lines;
    int number = 0;   // 0: whatever number it was given
};

const QString kDebitAccount = QStringLiteral("190909901");
const QString kCreditAccount = QStringLiteral("290909901");
const QStringList kOperators = {QStringLiteral("مستورد العقدة 2"), QStringLiteral("مستورد العقدة 3")};

QString amountText(int node, int round, int entry)
{
    return QStringLiteral("%1.%2").arg(node * 1000 + round).arg(entry * 111 + 7, 3, 10, QLatin1Char('0'));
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
            auto a = admin(1);
            for (const QString &acc : {kDebitAccount, kCreditAccount})
                a->execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES ('%1', 'حساب %1', 5)").arg(acc));
            ConnectionSettings central = node(1);
            central.user = Cluster::get().user;
            central.password = Cluster::get().password;
            central.database = s_central;
            Connection c(central);
            c.open();
            for (const QString &name : kOperators) {
                OperatorAccounts(c).add(name, QStringLiteral("كلمة-سر"), QStringLiteral("كلمة-سر"));
                // A new operator may do nothing until granted; these register entries.
                a->execute(QStringLiteral("DELETE FROM Rights WHERE Name = '%1'").arg(name));
                a->execute(QStringLiteral("INSERT INTO Rights (Name, M3) VALUES ('%1', 1)").arg(name));
            }
            for (int n : {2, 3}) {
                s_nodeConfig[n] = std::make_unique<QTemporaryDir>();
                writeConfig(s_nodeConfig[n]->path(), n);
            }
        } catch (const std::exception &e) {
            s_ready = false;
            s_error = e.what();
        }
    }

    static void TearDownTestSuite()
    {
        s_nodeConfig.clear();
        ClusterTest::TearDownTestSuite();
    }

    // The books of `year` against what was acknowledged and what was refused, read on node 1
    // once it has applied everything.
    static void expectBooks(int year, const std::vector<ExpectedEntry> &acknowledged, const QSet<QString> &refused)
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

        for (const ExpectedEntry &e : acknowledged) {
            SCOPED_TRACE(e.description.toStdString());
            const QStringList written = details[e.description];
            if (written.isEmpty()) {
                ADD_FAILURE() << "acknowledged, yet not in the books";
                continue;
            }
            const QString number = written.first().section(QLatin1Char('|'), 0, 0);
            QStringList lines, copyLines, analysisLines;
            for (const QString &w : written) {
                EXPECT_EQ(w.section(QLatin1Char('|'), 0, 0), number);
                lines << w.section(QLatin1Char('|'), 1);
                copyLines << QStringLiteral("balancesheet|") + w.section(QLatin1Char('|'), 1);
                analysisLines << QStringLiteral("analysis|") + w.section(QLatin1Char('|'), 1);
            }
            EXPECT_EQ(lines, e.lines);
            if (e.number)
                EXPECT_EQ(number.toInt(), e.number);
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

    static inline std::map<int, std::unique_ptr<QTemporaryDir>> s_nodeConfig;
};

TEST_F(ClusterLoadTest, ImportsOnTwoNodesAtOnceAreInTheBooksWholeAndOnceOrNotAtAll)
{
    constexpr int kYear = 2035;
    std::mutex m;
    std::vector<ExpectedEntry> acknowledged;
    QSet<QString> refused;
    QStringList errors;
    QMap<int, int> filesIn;
    QTemporaryDir files;
    On_Two_Nodes([&](int node) {
        const QDeadlineTimer deadline(kImportSeconds * 1000);
        for (int round = 1; !deadline.hasExpired(); ++round) {
            // Three entries of two lines, in one month, all wanting the same numbers as the
            // other node's.
            std::vector<ExpectedEntry> entries;
            const QString path = files.filePath(QStringLiteral("n%1-%2.csv").arg(node).arg(round));
            QFile csv(path);
            if (!csv.open(QIODevice::WriteOnly)) {
                std::lock_guard<std::mutex> lock(m);
                errors << QStringLiteral("cannot write ") + path;
                return;
            }
            QTextStream out(&csv);
            out << "entry,date,account,debit,credit,statement,description,document\n";
            for (int e = 1; e <= 3; ++e) {
                ExpectedEntry entry;
                entry.description = QStringLiteral("استيراد %1-%2-%3").arg(node).arg(round).arg(e);
                const QString amount = amountText(node, round, e);
                const QString date = QDate(kYear, 4, 1 + e).toString(Qt::ISODate);
                out << e << ',' << date << ',' << kDebitAccount << ',' << amount << ",,بيان," << entry.description << ",م\n";
                out << e << ',' << date << ',' << kCreditAccount << ",," << amount << ",بيان,,م\n";
                entry.lines = QStringList{kDebitAccount + QLatin1Char('|') + amount + QStringLiteral("|0.000"),
                                          kCreditAccount + QStringLiteral("|0.000|") + amount};
                entries.push_back(entry);
            }
            csv.close();

            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            // As a workstation of that node runs it, with the accounts of its info.txt.
            p.start(QStringLiteral(SIJALLAN_CLI),
                    {QStringLiteral("import-entries"), QStringLiteral("--config-dir"), s_nodeConfig[node]->path(),
                     QStringLiteral("--company"), s_company, QStringLiteral("--operator"), kOperators.at(node - 2), path});
            const bool finished = p.waitForFinished(120000);
            const QString output = QString::fromUtf8(p.readAll()).trimmed();
            std::lock_guard<std::mutex> lock(m);
            // The files are sound: a refusal may only say that another workstation was busy.
            const bool busy = (p.exitCode() == 1 || p.exitCode() == 2) && output == EntryLock::kBusy;
            if (!finished || p.exitStatus() != QProcess::NormalExit || (p.exitCode() != 0 && !busy)) {
                errors << QStringLiteral("node %1 file %2: exit %3: %4").arg(node).arg(round).arg(p.exitCode()).arg(output);
            } else if (p.exitCode() == 0) {
                // "تم تسجيل 3 قيود: a وb وc من 04/2035": the numbers the entries were given, in
                // order, since they were numbered one after another in one month.
                const QStringList numbers = output.section(QStringLiteral(": "), 1).section(QStringLiteral(" من "), 0, 0)
                                                .split(QStringLiteral(" و"));
                if (numbers.size() == static_cast<int>(entries.size())) {
                    for (size_t e = 0; e < entries.size(); ++e)
                        entries[e].number = numbers.at(static_cast<int>(e)).toInt();
                } else {
                    errors << QStringLiteral("node %1 file %2: acknowledged as %3").arg(node).arg(round).arg(output);
                }
                acknowledged.insert(acknowledged.end(), entries.begin(), entries.end());
                ++filesIn[node];
            } else {
                for (const ExpectedEntry &e : entries)
                    refused.insert(e.description);
            }
        }
    });

    EXPECT_EQ(errors, QStringList());
    // Both nodes had files acknowledged: the check below is of work done side by side.
    EXPECT_GT(filesIn.value(2), 0);
    EXPECT_GT(filesIn.value(3), 0);
    expectBooks(kYear, acknowledged, refused);
    const QString check = runProgram(QStringLiteral(SIJALLAN_CLI),
                                     {QStringLiteral("check"), QStringLiteral("--config-dir"), s_config->path(),
                                      QStringLiteral("--admin-user"), Cluster::get().user, QStringLiteral("--admin-password-env"),
                                      QStringLiteral("SIJALLAN_TEST_CLUSTER_ADMIN_PASSWORD"), QStringLiteral("--company"), s_company},
                                     120000);
    EXPECT_TRUE(check.contains(QStringLiteral("الدفاتر سليمة"))) << check.toStdString();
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
