/*
 * A cluster stress test: it seeds 48 entries through an import on node 1, then runs two
 * workstation threads and one importer thread against nodes 1, 2 and 3 until a shared deadline
 * passes. Each thread records in one `Told`, under one mutex, what it was acknowledged and what it
 * was refused. After the threads are joined, the test chains each entry's acknowledged
 * modifications from its v0 description to its last version. It then reads the year's Details from
 * node 1 and checks each entry against that record. Finally it checks numbering gaps, entitydesc
 * rows, audit counts, and that the fingerprints of nodes 1 to 3 agree.
 */
#include "books/core/entrylock.h"
#include "books/core/entrynumbering.h"
#include "entries/core/entrydeletion.h"
#include "entries/core/entryimport.h"
#include "entries/core/entrymodification.h"
#include "store/field.h"
#include "store/retryingtransaction.h"
#include "tests/cluster/clustertest.h"

#include <QDeadlineTimer>
#include <QSet>

#include <iostream>
#include <map>
#include <set>

// Two workstations on two nodes modify, delete and renumber entries while a third imports,
// for long enough that the cluster aborts many of their transactions in the middle. Every
// change acknowledged is in the books exactly, every one refused left nothing, and no entry is
// left at a number renumbering parks entries at.
namespace {

constexpr int kYear = 2038;
// Turned into the shared deadline in milliseconds (60 000); a round already started when it
// expires still finishes.
constexpr int kSeconds = 60;
// With kMonths, this gives the 48 seed entries "s1-1" to "s4-12", registered before any thread
// starts.
constexpr int kSeedPerMonth = 12;
constexpr int kMonths = 4;

// Added once per suite in SetUpTestSuite; every imported entry debits this account and credits the
// next, so entries differ only in amounts and descriptions.
const QString kDebitAccount = QStringLiteral("190909902");
const QString kCreditAccount = QStringLiteral("290909902");

// An entry's description: the entry, which no change alters, and its version, which each
// acknowledged modification replaces ("ق s3 v0", "ق s3 v1-17").
QString described(const QString &entry, const QString &version)
{
    // entryOf depends on the entry name being the second space-separated word, so entry names must
    // contain no space.
    return QStringLiteral("ق %1 %2").arg(entry, version);
}

QString entryOf(const QString &description)
{
    // Takes the second word: "ق s3-5 v1-17" gives "s3-5", which links every version of one entry.
    return description.section(QLatin1Char(' '), 1, 1);
}

// Lines as "account|debit|credit", sorted: the order the lines come back in is not the point.
using Lines = QStringList;

QString lineText(const QString &account, const Amount &debit, const Amount &credit)
{
    // Amounts are compared as decimal text; the side a line does not use is written as the text of
    // a default Amount.
    return account + QLatin1Char('|') + debit.toDecimalText() + QLatin1Char('|') + credit.toDecimalText();
}

// One acknowledged modification; `from` links it to the version it was made from, so the checks
// can rebuild each entry's chain of versions.
struct Modified
{
    QString from;   // the description the modification loaded
    QString to;
    Lines lines;
};

// What the workstations were told.
struct Told
{
    // Filled by both the seed and the importer; after the run it gives each entry its v0 starting
    // point.
    std::map<QString, Lines> registered;   // description (version v0) → lines
    QSet<QString> refusedImports;          // descriptions
    std::vector<Modified> modified;
    QSet<QString> refusedVersions;         // descriptions a refused modification would have given
    QSet<QString> deleted;                 // entries
    // Compared with the number of "renumber" audit rows at the end.
    int renumbered = 0;
    int refusedRenumberings = 0;
    int refusedDeletions = 0;
    // Any entry here fails the test: a thread ended on an exception that was not a busy refusal.
    QStringList errors;
};

bool busy(const DbError &e)
{
    // Only these two messages count as a refusal; any other DbError is rethrown and ends the
    // thread with a recorded error.
    return e.message() == EntryLock::kBusy || e.message() == RetryingTransaction::kBusy;
}

class ClusterChangesTest : public ClusterTest
{
protected:
    static void SetUpTestSuite()
    {
        ClusterTest::SetUpTestSuite();
        // If the base setup already failed, nothing more is attempted; a failure to add the
        // accounts marks the suite as not ready and keeps its message.
        if (!s_ready)
            return;
        try {
            addAccounts({kDebitAccount, kCreditAccount});
        } catch (const std::exception &e) {
            s_ready = false;
            s_error = e.what();
        }
    }

    // Rows of an import file for entries named `entries`, one a month of `months`, of two or
    // three lines; their lines go to `told`.
    static std::vector<QStringList> importRows(const QStringList &entries, const QList<int> &months, int seed,
                                               std::map<QString, Lines> &lines)
    {
        // The header comes first; entry e gets 1 + (seed+e)%2 debit rows and one credit row for
        // their total, all sharing id e and one day. With seed 11 and e=0: the day is 12, and the
        // debits are 12.007 and 13.014 (the fraction is padded to three digits), so the credit is
        // 25.021.
        std::vector<QStringList> rows{EntryImport::header()};
        for (int e = 0; e < entries.size(); ++e) {
            const QString description = described(entries.at(e), QStringLiteral("v0"));
            // The day stays between 1 and 28, so it is valid in every month.
            const QString day = QDate(kYear, months.at(e), 1 + (seed + e * 5) % 28).toString(Qt::ISODate);
            Amount total;
            Lines expected;
            for (int d = 1; d <= 1 + (seed + e) % 2; ++d) {
                const Amount amount = Amount::parse(QStringLiteral("%1.%2").arg(seed % 5000 + d).arg((e * 100 + d * 7) % 1000, 3, 10, QLatin1Char('0')));
                rows.push_back({QString::number(e), day, kDebitAccount, amount.toDecimalText(), QString(), QStringLiteral("بيان"),
                                description, QStringLiteral("م")});
                expected << lineText(kDebitAccount, amount, Amount());
                total += amount;
            }
            rows.push_back({QString::number(e), day, kCreditAccount, QString(), total.toDecimalText(), QStringLiteral("بيان"),
                            description, QStringLiteral("م")});
            expected << lineText(kCreditAccount, Amount(), total);
            expected.sort();
            // Expected lines are sorted so that comparing them ignores row order; a repeated
            // description overwrites the earlier one.
            lines[description] = expected;
        }
        return rows;
    }

    // The year's entries as a workstation picks one: number and description, of one month.
    static std::vector<std::pair<int, QString>> entriesOf(Connection &c, int month)
    {
        Query q(c);
        // One row per entry number; Min picks a single description when rows of one number differ.
        // Nothing is locked, so the number can be stale by the time it is used.
        q.add(QStringLiteral("Select EntityNo, Min(Description) as d From Details Where Yr= :Y and Mon= :M Group By EntityNo"));
        q.bindText(QStringLiteral("Y"), QString::number(kYear));
        // The month is bound as two-digit text, for example "03".
        q.bindText(QStringLiteral("M"), QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
        q.open();
        std::vector<std::pair<int, QString>> found;
        for (; !q.eof(); q.next())
            found.emplace_back(q.field(QStringLiteral("EntityNo")).toInt(), q.field(QStringLiteral("d")).toString());
        return found;
    }

    // Loads the entry numbered `number` in `month`, changes the amount of its first debit and
    // its credit to match, and saves it under a new version.
    static void modify(Connection &c, const QString &op, int number, int month, const QString &version, Told &told,
                       std::mutex &m)
    {
        EntryModification mod(c, op);
        const std::optional<EntryModification::Loaded> loaded = mod.load(QString::number(number), month, kYear);
        // An entry that does not load is skipped and nothing is recorded for it.
        if (!loaded)
            return;
        const ResultSet rows = mod.lines();
        const int sn = rows.requiredColumn(QStringLiteral("sn"));
        const int debit = rows.requiredColumn(QStringLiteral("madeen"));
        const int credit = rows.requiredColumn(QStringLiteral("daeen"));
        const int account = rows.requiredColumn(QStringLiteral("accno"));
        const auto cell = [&](int r, int column) { return Field({}, &rows.cell(r, column)); };
        int first = -1, last = -1;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // The first row with a debit and the last row with a credit are the two lines changed.
            if (first < 0 && !cell(r, debit).toAmount().isZero())
                first = r;
            if (!cell(r, credit).toAmount().isZero())
                last = r;
        }
        if (first < 0 || last < 0)
            throw std::runtime_error("an entry without both sides was loaded");
        const Amount oldDebit = cell(first, debit).toAmount();
        // The same 1.001 is added to both sides, so the entry stays balanced.
        const Amount newDebit = oldDebit + Amount::parse(QStringLiteral("1.001"));
        const Amount newCredit = cell(last, credit).toAmount() + Amount::parse(QStringLiteral("1.001"));
        // The version is "v<w>-<round>", unique to each thread and round, so a refused version can
        // never match an acknowledged one.
        const QString to = described(entryOf(loaded->description), version);
        Lines lines;
        // The expected lines are built from the loaded rows with the two changed amounts, before
        // anything is saved.
        for (int r = 0; r < rows.rowCount(); ++r) {
            lines << lineText(cell(r, account).toString(), r == first ? newDebit : cell(r, debit).toAmount(),
                              r == last ? newCredit : cell(r, credit).toAmount());
        }
        lines.sort();
        try {
            if (!mod.changeLine(cell(first, sn).toInt(), newDebit.toDecimalText(), cell(first, account).toString(),
                                loaded->date, to)
                || !mod.changeLine(cell(last, sn).toInt(), newCredit.toDecimalText(), cell(last, account).toString(),
                                   loaded->date, to))
                throw std::runtime_error("a loaded line was not in the buffer");
            // Saved only after both changeLine calls succeed; a line missing from the buffer is a
            // test failure, not a refusal.
            mod.save(loaded->date, to);
        } catch (const UserError &) {
            // On UserError the edit is abandoned and its version is recorded as refused; the
            // exception is rethrown for the caller to classify.
            mod.abandon();
            std::lock_guard<std::mutex> lock(m);
            told.refusedVersions.insert(to);
            throw;
        }
        std::lock_guard<std::mutex> lock(m);
        // Recorded only once save has returned, so an exception from save leaves no
        // acknowledgement.
        told.modified.push_back({loaded->description, to, lines});
    }
};

// Workstation w (1 or 2, on node w) modifies entries of every month, deletes entries of month
// 2 + w and renumbers month w; the importer on node 3 adds entries to months 3 and 4 meanwhile.
TEST_F(ClusterChangesTest, ModificationsDeletionsAndRenumberingsOnTwoNodesAreInTheBooksExactlyOrNotAtAll)
{
    // Guards `told` and `errors` across all three threads.
    std::mutex m;
    Told told;
    {
        auto c = workstation(1);
        QStringList seeds;
        QList<int> months;
        for (int month = 1; month <= kMonths; ++month) {
            for (int k = 1; k <= kSeedPerMonth; ++k) {
                seeds << QStringLiteral("s%1-%2").arg(month).arg(k);
                months << month;
            }
        }
        EntryImport seed(*c, QStringLiteral("مورد"));
        seed.registerAll(seed.check(importRows(seeds, months, 11, told.registered)));
    }

    const QDeadlineTimer deadline(kSeconds * 1000);
    const auto recordFailure = [&](const QString &who, const std::exception &e) {
        std::lock_guard<std::mutex> lock(m);
        told.errors << who + QStringLiteral(": ") + QString::fromUtf8(e.what());
    };
    std::vector<std::thread> threads;
    for (int w : {1, 2}) {
        threads.emplace_back([&, w] {
            const QString op = QStringLiteral("محرر %1").arg(w);
            try {
                auto c = workstation(w);
                for (int round = 1; !deadline.hasExpired(); ++round) {
                    // Gives modify for values 0 to 4 (half the rounds), delete for 5 and 6,
                    // renumber for 7 to 9; for w=1 and round 4 the value is 5, a deletion.
                    const int action = (round + w) % 10;
                    if (action < 5) {
                        // The month moves every two rounds; for w=2 and round 5 it is 1 + (2+2)%4
                        // = 1.
                        const int month = 1 + (round / 2 + w) % kMonths;
                        const auto entries = entriesOf(*c, month);
                        if (entries.empty())
                            continue;
                        // The index spreads choices over the month in a repeatable way; an entry
                        // moved or changed meanwhile shows up as InputError.
                        const auto &[number, description] = entries.at((round * 7 + w) % entries.size());
                        try {
                            modify(*c, op, number, month, QStringLiteral("v%1-%2").arg(w).arg(round), told, m);
                        } catch (const InputError &) {
                            // Changed, moved or deleted by the other workstation since it was loaded.
                        } catch (const DbError &e) {
                            if (!busy(e))
                                throw;
                        }
                    } else if (action < 7) {
                        // Workstation 1 deletes only from month 3 and workstation 2 only from
                        // month 4; the importer adds to both.
                        const auto entries = entriesOf(*c, 2 + w);
                        if (entries.empty())
                            continue;
                        // Nobody else deletes or renumbers this month: the number names the entry read.
                        const auto &[number, description] = entries.at((round * 5 + w) % entries.size());
                        try {
                            EntryDeletion(*c, op).remove(QString::number(number), 2 + w, kYear);
                            std::lock_guard<std::mutex> lock(m);
                            // Recorded by entry name, so the checks expect no row of that entry at
                            // any number.
                            told.deleted.insert(entryOf(description));
                        } catch (const DbError &e) {
                            if (!busy(e))
                                throw;
                            std::lock_guard<std::mutex> lock(m);
                            ++told.refusedDeletions;
                        }
                    } else {
                        try {
                            // Renumbers month w only, so months 1 and 2 each have one renumbering
                            // workstation and never receive deletions or imports.
                            EntryNumbering::renumber(*c, EntryNumbering::kPerMonth, w, kYear, true, op);
                            std::lock_guard<std::mutex> lock(m);
                            ++told.renumbered;
                        } catch (const DbError &e) {
                            if (!busy(e))
                                throw;
                            std::lock_guard<std::mutex> lock(m);
                            ++told.refusedRenumberings;
                        }
                    }
                }
            } catch (const std::exception &e) {
                recordFailure(op, e);
            }
        });
    }
    // The importer works through node 3.
    threads.emplace_back([&] {
        try {
            auto c = workstation(3);
            EntryImport import(*c, QStringLiteral("مستورد"));
            for (int round = 1; !deadline.hasExpired(); ++round) {
                // Into the months nobody renumbers, so that those stay quick to renumber; each
                // file reads the next number of one month after writing an entry of the other.
                const QStringList entries{QStringLiteral("i%1-1").arg(round), QStringLiteral("i%1-2").arg(round),
                                          QStringLiteral("i%1-3").arg(round)};
                // Odd rounds write months 3, 4, 3 and even rounds 4, 3, 4.
                const QList<int> months = round % 2 ? QList<int>{3, 4, 3} : QList<int>{4, 3, 4};
                std::map<QString, Lines> lines;
                // check is outside the inner try, so any exception from it ends the importer
                // through the outer catch.
                const auto checked = import.check(importRows(entries, months, round, lines));
                try {
                    import.registerAll(checked);
                    std::lock_guard<std::mutex> lock(m);
                    // Merged only after registerAll returns; on a busy refusal all three
                    // descriptions of the file are recorded as refused.
                    told.registered.insert(lines.begin(), lines.end());
                } catch (const DbError &e) {
                    if (!busy(e))
                        throw;
                    std::lock_guard<std::mutex> lock(m);
                    for (const auto &[description, unused] : lines)
                        told.refusedImports.insert(description);
                }
                QThread::msleep(100);
            }
        } catch (const std::exception &e) {
            recordFailure(QStringLiteral("import"), e);
        }
    });
    for (std::thread &t : threads)
        t.join();
    std::cout << "registered " << told.registered.size() << ", modified " << told.modified.size() << " (refused "
              << told.refusedVersions.size() << "), deleted " << told.deleted.size() << " (refused " << told.refusedDeletions
              << "), renumbered " << told.renumbered << " (refused " << told.refusedRenumberings << ")" << std::endl;
    EXPECT_EQ(told.errors, QStringList());
    // Each kind of change must have been acknowledged at least once, or the checks below would
    // prove nothing about it.
    EXPECT_GT(told.modified.size(), 0u);
    EXPECT_GT(told.deleted.size(), 0u);
    EXPECT_GT(told.renumbered, 0);

    // Each entry's versions follow one another, each from the one before: its last is what the
    // books must hold, unless it was deleted.
    std::map<QString, std::pair<QString, Lines>> expected;   // entry → description, lines
    // Each entry starts at its v0 description and lines.
    for (const auto &[description, lines] : told.registered)
        expected[entryOf(description)] = {description, lines};
    std::multimap<QString, const Modified *> from;
    for (const Modified &mod : told.modified)
        from.emplace(mod.from, &mod);
    size_t followed = 0;
    for (auto &[entry, last] : expected) {
        for (;;) {
            // Follows the modification made from the current version: "ق s3-5 v0" to "ق s3-5 v1-4"
            // to "ق s3-5 v2-9". Two modifications from one version would mean both saved over the
            // same load.
            const auto [begin, end] = from.equal_range(last.first);
            if (begin == end)
                break;
            EXPECT_EQ(std::distance(begin, end), 1) << "two modifications acknowledged from " << last.first.toStdString();
            last = {begin->second->to, begin->second->lines};
            ++followed;
        }
    }
    // Steps are counted only from registered v0 versions, so a modification from a version outside
    // every chain leaves the count short.
    EXPECT_EQ(followed, told.modified.size()) << "a modification acknowledged from a version that never was";

    auto c = reader(1);
    Query q(*c);
    q.add(QStringLiteral("Select EntityNo, Mon, Description, AccNo, Madeen, Daeen From Details Where Yr= :Y"));
    q.bindText(QStringLiteral("Y"), QString::number(kYear));
    q.open();
    std::map<QString, std::set<QString>> heldBy;   // entry → "number/month" holding its lines
    std::map<QString, QSet<QString>> descriptionsAt;   // "number/month" → descriptions
    std::map<QString, Lines> lines;                  // description → lines
    for (; !q.eof(); q.next()) {
        // Rows are keyed by "number/month", the place an entry is held.
        const QString at = q.field(QStringLiteral("EntityNo")).toString() + QLatin1Char('/') + q.field(QStringLiteral("Mon")).toString();
        const QString description = q.field(QStringLiteral("Description")).toString();
        heldBy[entryOf(description)].insert(at);
        descriptionsAt[at].insert(description);
        lines[description] << lineText(q.field(QStringLiteral("AccNo")).toString(), q.field(QStringLiteral("Madeen")).toAmount(),
                                       q.field(QStringLiteral("Daeen")).toAmount());
        // No row may keep a number at or above the parking base once the renumberings are done.
        EXPECT_LT(q.field(QStringLiteral("EntityNo")).toInt(), EntryNumbering::kParkingBase) << "parked: " << description.toStdString();
    }
    // One number in one month must hold one description.
    for (const auto &[at, descriptions] : descriptionsAt)
        EXPECT_EQ(descriptions.size(), 1) << at.toStdString() << " holds " << QStringList(descriptions.values()).join(QStringLiteral(", ")).toStdString();
    for (const auto &[entry, last] : expected) {
        SCOPED_TRACE(last.first.toStdString());
        if (told.deleted.contains(entry)) {
            EXPECT_EQ(heldBy.count(entry), 0u) << "deleted, yet in the books";
            continue;
        }
        // A surviving entry must be held at exactly one place, with the lines of its last
        // acknowledged version.
        EXPECT_EQ(heldBy[entry].size(), 1u) << "held by " << QStringList(heldBy[entry].begin(), heldBy[entry].end()).join(QLatin1Char(' ')).toStdString();
        Lines held = lines[last.first];
        held.sort();
        EXPECT_EQ(held, last.second);
        // Matched entries are removed, so what remains afterwards is unaccounted for.
        lines.erase(last.first);
        heldBy.erase(entry);
    }
    for (const QString &description : told.refusedVersions)
        EXPECT_EQ(lines.count(description), 0u) << "refused, yet written: " << description.toStdString();
    for (const QString &description : told.refusedImports)
        EXPECT_EQ(heldBy.count(entryOf(description)), 0u) << "refused, yet written: " << description.toStdString();
    // Deleted entries still in the books were already reported, so they are skipped here.
    for (const auto &[entry, at] : heldBy)
        if (!told.deleted.contains(entry))
            ADD_FAILURE() << "neither acknowledged nor refused: " << entry.toStdString();

    // Months never deleted from are numbered 1 to n whatever was renumbered; descriptions stand
    // beside their lines; one audit row for each change acknowledged.
    const QString y = QString::number(kYear);
    // Only renumbering touches these months, so the highest number minus the count of distinct
    // numbers must be 0, meaning no gaps.
    for (const char *month : {"01", "02"}) {
        EXPECT_EQ(count(1, QStringLiteral("select max(entityno) - count(distinct entityno) from details where yr = :X1 and mon = '%1'")
                               .arg(QLatin1String(month)), y),
                  0)
            << month;
    }
    EXPECT_EQ(count(1, QStringLiteral("select count(*) from (select entityno, entitymonth from entitydesc where entityyear = :X1 "
                                      "group by entityno, entitymonth having count(*) > 1) x"), y),
              0);
    // The `+ 0` compares Details' month numerically with entitymonth; each entitydesc row must
    // match a Details row.
    EXPECT_EQ(count(1, QStringLiteral("select count(*) from entitydesc e where entityyear = :X1 and not exists (select 1 from details d "
                                      "where d.yr = :X1 and d.mon + 0 = e.entitymonth and d.entityno = e.entityno "
                                      "and d.description = e.entitydesc)"), y),
              0);
    const auto audited = [&](const char *action) {
        return count(1, QStringLiteral("select count(*) from audittrail where yr = :X1 and action = '%1'").arg(QLatin1String(action)), y);
    };
    // The count includes the 48 seed entries as well as every acknowledged import.
    EXPECT_EQ(audited("register"), static_cast<int>(told.registered.size()));
    EXPECT_EQ(audited("modify"), static_cast<int>(told.modified.size()));
    EXPECT_EQ(audited("delete"), static_cast<int>(told.deleted.size()));
    EXPECT_EQ(audited("renumber"), told.renumbered);

    // Node 1's fingerprint of the year is the reference that all three nodes must match.
    const QString books = fingerprint(1, kYear);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(fingerprint(n, kYear), books);
        expectCheckClean(n);
    }
}

} // namespace
