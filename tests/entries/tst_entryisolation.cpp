/*
 * Checks that an entry loaded into a screen is written back or deleted only while the ledger still
 * holds it as it was loaded. The screens are modification, the journal's registration buffers,
 * deletion and adjusting entries. Other screens of the same operator, other workstations and
 * changes made meanwhile must not alter what a screen writes. workstation() opens a second
 * connection with the test database's settings, so the meanwhile changes go through a separate
 * session. books() snapshots every table an entry writes, so a refused write can be shown to leave
 * everything as before. Further tests cover one-sequence-a-year numbering and the entries lock
 * that every write path waits for.
 */
#include "entries/core/adjustingentry.h"
#include "entries/core/entrydeletion.h"
#include "books/core/entrylock.h"
#include "entries/core/entrymodification.h"
#include "books/core/entrynumbering.h"
#include "entries/core/entryregistration.h"
#include "entries/core/entrysearch.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgerseed.h"
#include "tests/entries/ledgertest.h"

#include <functional>
#include <memory>

namespace {

// The date most entries here are seeded or composed under.
const QDate kMarch15(2019, 3, 15);

class EntryIsolationTest : public LedgerTest
{
protected:
    // Another workstation on the same company; the database name as its operator typed it.
    std::unique_ptr<Connection> workstation(bool upperCaseName = false)
    {
        // Copies the test connection's settings so the second connection reaches the same
        // database.
        ConnectionSettings s = db().settings();
        if (upperCaseName)
            s.database = s.database.toUpper();
        auto c = std::make_unique<Connection>(s);
        // Opened before it is returned; the caller owns it through the unique_ptr.
        c->open();
        return c;
    }

    void seed(int no, const QDate &date, const char *amount, const QString &description = QStringLiteral("قيد"))
    {
        // A balanced two-line entry: the amount debited to 111 and credited to 411.
        Seed_Entry(conn(), no, date, {{"111", amount, "0"}, {"411", "0", amount}}, description);
    }

    // Everything an entry writes, as text.
    QStringList books()
    {
        QStringList all;
        for (const char *t : {"details", "analysis", "balancesheet"})
            all += Rows_Of(conn(), QStringLiteral("select '%1', entityno, mon, yr, xdate, accno, madeen, daeen, description "
                                                  "from %1 order by entityno, mon, yr, accno, sn").arg(QLatin1String(t)));
        all += Rows_Of(conn(), QStringLiteral("select entityno, entitymonth, entityyear, entitydesc from entitydesc "
                                              "order by entityyear, entitymonth, entityno"));
        return all;
    }

    QStringList entry(int no, const char *mon = "03")
    {
        // Lines of entry no filed under month mon, in any year, ordered by account.
        return Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen from details where entityno = %1 and mon = '%2' "
                                              "order by accno").arg(no).arg(QLatin1String(mon)));
    }
};

TEST_F(EntryIsolationTest, AScreensLoadedEntryIsItsOwnWhateverTheOperatorDoesElsewhere)
{
    seed(5, kMarch15, "10", QStringLiteral("الخامس"));
    seed(7, kMarch15, "70", QStringLiteral("السابع"));
    EntryModification modify(conn(), QStringLiteral("ali"));
    // Entry 5 is loaded first; everything until the save works on entry 7.
    ASSERT_TRUE(modify.load(QStringLiteral("5"), 3, 2019));

    // The same operator searches entry 7, shows it from a ledger, and opens it on another workstation.
    EntrySearch search(conn(), QStringLiteral("ali"));
    EXPECT_EQ(search.byNumber(QStringLiteral("7"), 3, 2019).lines, 2);
    EntryRegistration display(conn(), QStringLiteral("ali"));
    // The journal's display buffer, a separate object from modify, is loaded with entry 7.
    display.load(QStringLiteral("7"), kMarch15);
    auto other = workstation();
    EntryModification elsewhere(*other, QStringLiteral("ali"));
    // The same operator on another connection loads entry 7 into a second modification screen.
    ASSERT_TRUE(elsewhere.load(QStringLiteral("7"), 3, 2019));

    // modify still holds entry 5: its debit total is 10, not entry 7's 70.
    EXPECT_EQ(EntryRegistration::totalsOf(modify.lines()).debit, Amount::fromDinars(10));
    // Saving writes back only entry 5; entry 7's lines stay as seeded.
    modify.save(modify.loaded()->date, modify.loaded()->description);
    EXPECT_EQ(entry(5), (QStringList{QStringLiteral("111|10.000|0.000"), QStringLiteral("411|0.000|10.000")}));
    EXPECT_EQ(entry(7), (QStringList{QStringLiteral("111|70.000|0.000"), QStringLiteral("411|0.000|70.000")}));
    // The other screens still hold what they showed.
    EXPECT_EQ(search.lines().rowCount(), 2);
    EXPECT_EQ(EntryRegistration::totalsOf(elsewhere.lines()).debit, Amount::fromDinars(70));

    // A buffer saves only the entry it was loaded with.
    EntryRegistration journal(conn(), QStringLiteral("ali"));
    // The journal holds entry 5 in its Loaded buffer.
    const auto loaded = journal.load(QStringLiteral("5"), kMarch15);
    const QStringList before = books();
    EXPECT_EQ(refusal([&] {
                  // Saving that buffer under number 7 is refused with kEntryChanged, since the
                  // buffer was loaded from entry 5.
                  journal.registerModified(QStringLiteral("7"), loaded.date, loaded.date, loaded.description,
                                           loaded.description);
              }),
              EntryRegistration::kEntryChanged);
    EXPECT_EQ(books(), before);
}

TEST_F(EntryIsolationTest, ALoadedEntryIsSavedOnlyWhileTheLedgerStillHoldsItAsLoaded)
{
    const struct
    {
        const char *what;
        std::function<void(Connection &)> meanwhile;
    } cases[] = {
        {"an adjusting entry numbered 3",
         [](Connection &c) {
             AdjustingEntry adjusting(c, QStringLiteral("sara"));
             // An adjusting entry saved at number 3 moves the later numbers, so the loaded entry
             // no longer holds number 5.
             adjusting.addLine(true, QStringLiteral("4"), Entry_Line("3", kMarch15, QStringLiteral("111"), "0"));
             adjusting.addLine(false, QStringLiteral("4"), Entry_Line("3", kMarch15, QStringLiteral("411"), "0"));
             adjusting.save(QStringLiteral("3"), kMarch15, QStringLiteral("استدراكي"));
         }},
        {"the month renumbered",
         [](Connection &c) { EntryNumbering::renumber(c, EntryNumbering::kPerMonth, 3, 2019, false); }},
        {"the entry deleted", [](Connection &c) { EntryDeletion(c).remove(QStringLiteral("5"), 3, 2019); }},
        {"the entry modified",
         [](Connection &c) {
             EntryModification m(c, QStringLiteral("sara"));
             ASSERT_TRUE(m.load(QStringLiteral("5"), 3, 2019));
             m.save(kMarch15, QStringLiteral("عدلته سارة"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        emptyLedger();
        // Entries 3 to 6, dated March 18 to 21 with amounts 30 to 60, so entry 5 sits between
        // other entries that a renumbering or an adjusting entry can shift.
        for (int no = 3; no <= 6; ++no)
            seed(no, kMarch15.addDays(no), QByteArray::number(no * 10).constData(), QStringLiteral("قيد %1").arg(no));
        EntryModification ali(conn(), QStringLiteral("ali"));
        // The operator's screen loads entry 5 before the other workstation changes the ledger.
        ASSERT_TRUE(ali.load(QStringLiteral("5"), 3, 2019));
        auto other = workstation();
        // The change goes through the second connection, outside the screen that holds entry 5.
        c.meanwhile(*other);

        const QStringList before = books();
        // Each of the four changes leaves the ledger no longer holding entry 5 as loaded, so the
        // save is refused and writes nothing.
        EXPECT_EQ(refusal([&] { ali.save(ali.loaded()->date, QStringLiteral("عدله علي")); }),
                  EntryRegistration::kEntryChanged);
        EXPECT_EQ(books(), before);
    }
}

TEST_F(EntryIsolationTest, ADeletionRemovesOnlyTheEntryItShowed)
{
    // Entry 5 is the oldest of the month, so renumbering from 1 gives its number to entry 4.
    const struct
    {
        const char *what;
        std::function<void(Connection &)> meanwhile;
        bool refused;
    } cases[] = {
        {"nothing", [](Connection &) {}, false},
        {"another entry of the month registered", [this](Connection &) { seed(9, kMarch15, "90"); }, false},
        {"the month renumbered",
         [](Connection &c) { EntryNumbering::renumber(c, EntryNumbering::kPerMonth, 3, 2019, true); }, true},
        {"an adjusting entry numbered 5",
         [](Connection &c) {
             AdjustingEntry adjusting(c, QStringLiteral("sara"));
             adjusting.addLine(true, QStringLiteral("4"), Entry_Line("5", kMarch15, QStringLiteral("111"), "0"));
             adjusting.addLine(false, QStringLiteral("4"), Entry_Line("5", kMarch15, QStringLiteral("411"), "0"));
             adjusting.save(QStringLiteral("5"), kMarch15, QStringLiteral("استدراكي"));
         },
         true},
        {"the entry modified",
         [](Connection &c) {
             EntryModification m(c, QStringLiteral("sara"));
             ASSERT_TRUE(m.load(QStringLiteral("5"), 3, 2019));
             m.save(QDate(2019, 3, 2), QStringLiteral("عدلته سارة"));
         },
         true},
        {"the entry deleted", [](Connection &c) { EntryDeletion(c).remove(QStringLiteral("5"), 3, 2019); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        emptyLedger();
        // Entry 5 is dated March 1 and entries 1 to 4 March 16 to 19, so ordering the month by
        // date puts entry 5 first.
        for (int no = 1; no <= 5; ++no)
            seed(no, no == 5 ? QDate(2019, 3, 1) : kMarch15.addDays(no), QByteArray::number(no * 10).constData(),
                 QStringLiteral("قيد %1").arg(no));
        EntryDeletion ali(conn(), QStringLiteral("ali"));
        // show() snapshots number, totals and description; remove(shown) later compares the ledger
        // with that snapshot.
        const EntryDeletion::Shown shown = ali.show(QStringLiteral("5"), 3, 2019);
        // Entry 5 was seeded with amount 5 * 10 = 50.
        EXPECT_EQ(shown.totals.debit, Amount::fromDinars(50));
        EXPECT_EQ(shown.description, QStringLiteral("قيد 5"));
        auto other = workstation();
        c.meanwhile(*other);

        const QStringList before = books();
        // Descriptions are read before the removal so the expected list is the same one minus
        // entry 5's.
        const QStringList descriptions = Rows_Of(conn(), QStringLiteral("select distinct description from details order by 1"));
        if (c.refused) {
            // In the refused cases the ledger no longer matches the snapshot and nothing is
            // removed.
            EXPECT_EQ(refusal([&] { ali.remove(shown); }), EntryDeletion::kChangedSinceShown);
            EXPECT_EQ(books(), before);
        } else {
            ali.remove(shown);
            QStringList left = descriptions;
            left.removeAll(QStringLiteral("قيد 5"));
            EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select distinct description from details order by 1")), left);
        }
    }
}

TEST_F(EntryIsolationTest, UnderOneSequenceANumberIsUniqueWithinTheYear)
{
    // Under one sequence a year, a number may appear only once in a year, whichever month holds
    // it.
    EntryNumbering::saveMethod(conn(), EntryNumbering::kWholeLedger);
    auto other = workstation();
    EntryRegistration ali(conn(), QStringLiteral("ali"));
    // The second operator works through the other workstation, with a buffer of their own.
    EntryRegistration sara(*other, QStringLiteral("sara"));
    const auto compose = [](EntryRegistration &r, const QDate &d) {
        r.addLine(EntryRegistration::Buffer::New, true, Entry_Line("1", d, QStringLiteral("111"), "5"));
        r.addLine(EntryRegistration::Buffer::New, false, Entry_Line("1", d, QStringLiteral("411"), "5"));
    };
    compose(ali, kMarch15);
    ali.registerNew(QStringLiteral("1"), kMarch15, QStringLiteral("مارس"));
    compose(sara, QDate(2019, 4, 2));
    // Entry 1 of April 2019 is refused because March 2019 already holds entry 1 of that year.
    EXPECT_EQ(refusal([&] { sara.registerNew(QStringLiteral("1"), QDate(2019, 4, 2), QStringLiteral("ابريل")); }),
              QStringLiteral("يوجد قيد سابق بنفس الرقم"));
    // Another year has a sequence of its own.
    sara.registerNew(QStringLiteral("1"), QDate(2020, 3, 2), QStringLiteral("2020"));

    // Moving the entry into that year would give the year two entries numbered 1.
    const auto loaded = ali.load(QStringLiteral("1"), QDate(2019, 6, 1));
    QStringList before = books();
    EXPECT_EQ(refusal([&] {
                  ali.registerModified(QStringLiteral("1"), loaded.date, QDate(2020, 5, 10), loaded.description,
                                       loaded.description);
              }),
              QStringLiteral("يوجد قيد سابق بنفس الرقم"));
    EXPECT_EQ(books(), before);

    // An adjusting entry makes room within its year only.
    AdjustingEntry adjusting(*other, QStringLiteral("sara"));
    adjusting.addLine(true, QStringLiteral("2"), Entry_Line("1", QDate(2019, 7, 1), QStringLiteral("111"), "0"));
    adjusting.addLine(false, QStringLiteral("2"), Entry_Line("1", QDate(2019, 7, 1), QStringLiteral("411"), "0"));
    adjusting.save(QStringLiteral("1"), QDate(2019, 7, 1), QStringLiteral("استدراكي"));
    // Ordered by year, then number: July's new 1, March's 2, and entry 1 of 2020.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select distinct entityno, mon, yr from details order by yr, entityno")),
              (QStringList{QStringLiteral("1|07|2019"), QStringLiteral("2|03|2019"), QStringLiteral("1|03|2020")}));

    // A listing made per month cannot renumber a year that now runs one sequence.
    before = books();
    // The comparison checks only that the per-month renumbering is refused, whatever the message,
    // and the snapshot that it wrote nothing.
    EXPECT_NE(refusal([&] { EntryNumbering::renumber(*other, EntryNumbering::kPerMonth, 3, 2019, true); }),
              QStringLiteral("<accepted>"));
    EXPECT_EQ(books(), before);
}

TEST_F(EntryIsolationTest, AModifiedEntryWithoutAmountsIsRefused)
{
    seed(5, kMarch15, "10");
    EntryRegistration reg(conn(), QStringLiteral("ali"));
    const auto loaded = reg.load(QStringLiteral("5"), kMarch15);
    const ResultSet lines = reg.lines(EntryRegistration::Buffer::Loaded);
    // The first column of the buffer rows is the row serial that deleteLine expects, read before
    // any row is deleted.
    for (int r = 0; r < lines.rowCount(); ++r)
        reg.deleteLine(EntryRegistration::Buffer::Loaded, Field({}, &lines.cell(r, 0)).toInt());
    // The one line left carries no amount.
    reg.addLine(EntryRegistration::Buffer::Loaded, true, Entry_Line("5", kMarch15, QStringLiteral("111"), "0"));

    const QStringList before = books();
    // With no amounts the modified entry is refused and the ledger stays as snapshotted.
    EXPECT_EQ(refusal([&] {
                  reg.registerModified(QStringLiteral("5"), loaded.date, loaded.date, loaded.description, loaded.description);
              }),
              QStringLiteral("لم يتم تسجيل اي بيانات بالقيد"));
    EXPECT_EQ(books(), before);
}

// Each write waits for a workstation that holds the entries lock, whatever case its operator
// typed the company's database name in, and gives up with a clear message, writing nothing.
TEST_F(EntryIsolationTest, EveryEntryWriteWaitsForTheEntriesLock)
{
    seed(5, kMarch15, "10");
    seed(6, kMarch15, "20");
    EntryModification modify(conn(), QStringLiteral("ali"));
    ASSERT_TRUE(modify.load(QStringLiteral("5"), 3, 2019));
    // The first buffer row's serial, for the line-change path.
    const int firstRow = Field({}, &modify.lines().cell(0, 0)).toInt();
    EntryRegistration journal(conn(), QStringLiteral("ali"));
    journal.addLine(EntryRegistration::Buffer::New, true, Entry_Line("9", kMarch15, QStringLiteral("111"), "5"));
    journal.addLine(EntryRegistration::Buffer::New, false, Entry_Line("9", kMarch15, QStringLiteral("411"), "5"));
    AdjustingEntry adjusting(conn(), QStringLiteral("ali"));

    const struct
    {
        const char *path;
        std::function<void()> write;
    } cases[] = {
        {"registration", [&] { journal.registerNew(QStringLiteral("9"), kMarch15, QStringLiteral("x")); }},
        {"modification", [&] { modify.save(kMarch15, QStringLiteral("x")); }},
        {"line change", [&] { modify.changeLine(firstRow, QStringLiteral("10"), QStringLiteral("111"), kMarch15, QStringLiteral("x")); }},
        {"adjusting entry", [&] { adjusting.save(QStringLiteral("1"), kMarch15, QStringLiteral("x")); }},
        {"deletion", [&] { EntryDeletion(conn()).remove(QStringLiteral("6"), 3, 2019); }},
        {"renumbering", [&] { EntryNumbering::renumber(conn(), EntryNumbering::kPerMonth, 3, 2019, false); }},
        {"balance copy rebuild", [&] { adjusting.rebuildBalanceSheet(); }},
    };
    // This second connection holds the entries lock; its database name is upper-cased.
    auto holder = workstation(true);
    // A one-second lock wait on the test connection makes every blocked write give up quickly.
    conn().execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const QStringList before = books();
        // The lock is taken inside a transaction so that the ROLLBACK below releases it before the
        // next path is tried.
        holder->execute(QStringLiteral("START TRANSACTION"));
        EntryLock::take(*holder);
        // Every path, from registration to the balance-copy rebuild, is refused with kBusy while
        // the other connection holds the lock.
        EXPECT_EQ(refusal(c.write), EntryLock::kBusy);
        holder->execute(QStringLiteral("ROLLBACK"));
        // Because each write is refused, every case starts from the same ledger.
        EXPECT_EQ(books(), before);
    }
    // Restores the server's default lock wait for the tests that follow on this connection.
    conn().execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
}

} // namespace
