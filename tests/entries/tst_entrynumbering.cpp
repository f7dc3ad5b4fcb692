/*
 * Checks entry numbering against a company database whose ledger tables and method table are
 * emptied before each test. It covers the next number proposed under per-month and whole-ledger
 * numbering, the method stored in sermethod and how saving it waits on the entries lock, and
 * renumbering of a month or a year. Entries are planted straight into details, analysis and
 * balancesheet with one entitydesc row each, so every expectation reads EntryNumbering's effect
 * back from all four tables. The last test shows a switch to one sequence being refused while a
 * number repeats in two months of a year.
 */
#include "books/core/entrylock.h"
#include "books/core/entrynumbering.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/transaction.h"
#include "tests/entries/entrytestdata.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/lockwait.h"

#include <functional>
#include <thread>

namespace {

class EntryNumberingTest : public CompanyDatabaseTest
{
protected:
    // Emptying the tables after the base set-up gives each test a ledger with no entries and no
    // stored method, so method() starts at its per-month default; after a fatal failure in the
    // base there is no database to empty.
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        db().empty({QStringLiteral("details"), QStringLiteral("analysis"), QStringLiteral("balancesheet"),
                    QStringLiteral("entitydesc"), QStringLiteral("sermethod")});
    }

    // One registered entry: a line in each ledger table and its description.
    void entry(int no, const QDate &date, const QString &description = QStringLiteral("قيد"))
    {
        // The ledger tables store the month as two digits, so March becomes "03", while entitydesc
        // takes month and year as plain integers (3, 2019).
        const QString mon = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
        // The three ledger tables get the same line; only details also carries the document type
        // 'MJ' and an empty prefix.
        for (const char *table : {"details", "analysis", "balancesheet"}) {
            Query q(conn());
            if (QLatin1String(table) == QLatin1String("details"))
                q.add(QStringLiteral("insert into details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, description) "
                                     "values ('MJ', '', :X1, :X2, :X3, :X4, '111', 1, :X5)"));
            else
                q.add(QStringLiteral("insert into %1 (entityno, mon, yr, xdate, accno, madeen, description) "
                                     "values (:X1, :X2, :X3, :X4, '111', 1, :X5)").arg(QLatin1String(table)));
            q.bindInt(QStringLiteral("X1"), no).bindText(QStringLiteral("X2"), mon)
                .bindText(QStringLiteral("X3"), QString::number(date.year())).bindDate(QStringLiteral("X4"), date)
                .bindText(QStringLiteral("X5"), description);
            q.exec();
        }
        Query d(conn());
        d.add(QStringLiteral("insert into entitydesc (entityno, entitymonth, entityyear, entitydesc) values (:X1, :X2, :X3, :X4)"));
        // The description names the number the entry was planted with, so after renumbering it
        // shows which entry each new number went to.
        d.bindInt(QStringLiteral("X1"), no).bindInt(QStringLiteral("X2"), date.month()).bindInt(QStringLiteral("X3"), date.year())
            .bindText(QStringLiteral("X4"), QStringLiteral("وصف %1").arg(no));
        d.exec();
    }

    // "number:description" of every description row, and whether all four tables agree.
    QStringList numbers(const QString &mon, const QString &yr)
    {
        // Returns the entity numbers in details for the month and year, ordered by date and then
        // number; the two expectations record a failure when analysis or balancesheet list other
        // numbers.
        const QString where = QStringLiteral(" where mon='%1' and yr='%2' order by xdate, entityno").arg(mon, yr);
        const QStringList details = Rows_Of(conn(), QStringLiteral("select entityno from details") + where);
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno from analysis") + where), details);
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno from balancesheet") + where), details);
        return details;
    }
};

TEST_F(EntryNumberingTest, ProposedNumbersUnderBothMethods)
{
    // With sermethod empty the method reads as per month, and an empty month proposes 1.
    EXPECT_EQ(EntryNumbering::method(conn()), EntryNumbering::kPerMonth);
    EXPECT_EQ(EntryNumbering::nextNumber(conn(), EntryNumbering::kPerMonth, QDate(2019, 3, 15)), QStringLiteral("1"));
    for (int n = 1; n <= 4; ++n)
        entry(n, QDate(2019, 3, n));
    for (int n = 1; n <= 9; ++n)
        entry(n, QDate(2018, 6, n));
    // March 2019 holds 1 to 4, so 5 is next; April 2019 holds none, so 1; per month, the 2018
    // entries up to 9 do not count.
    EXPECT_EQ(EntryNumbering::nextNumber(conn(), EntryNumbering::kPerMonth, QDate(2019, 3, 15)), QStringLiteral("5"));
    EXPECT_EQ(EntryNumbering::nextNumber(conn(), EntryNumbering::kPerMonth, QDate(2019, 4, 2)), QStringLiteral("1"));
    // One sequence continues from the greatest number of any year.
    EXPECT_EQ(EntryNumbering::nextNumber(conn(), EntryNumbering::kWholeLedger, QDate(2019, 4, 2)), QStringLiteral("10"));

    // Saving the same method twice must still leave a single row in sermethod.
    EntryNumbering::saveMethod(conn(), EntryNumbering::kWholeLedger);
    EntryNumbering::saveMethod(conn(), EntryNumbering::kWholeLedger);
    EXPECT_EQ(EntryNumbering::method(conn()), EntryNumbering::kWholeLedger);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from sermethod")), QStringList{QStringLiteral("1")});
}

// An older company may hold several rows: the first one counts, and a save leaves only the new one.
// A registration holds the entries lock while it reads the method; a save waits for it.
TEST_F(EntryNumberingTest, MethodSaveKeepsOneRowAndWaitsForARegistration)
{
    // Stored value 1 is the whole-ledger method and 0 is per month, as the rows read after each
    // save show.
    conn().execute(QStringLiteral("insert into sermethod (SerMethod) values (1), (0)"));
    EXPECT_EQ(EntryNumbering::method(conn()), EntryNumbering::kWholeLedger);
    EntryNumbering::saveMethod(conn(), EntryNumbering::kPerMonth);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select SerMethod from sermethod")), QStringList{QStringLiteral("0")});

    // The second connection plays a registration in progress: its transaction holds the entries
    // lock until it commits.
    auto other = db().openSecondConnection();
    auto registering = std::make_unique<Transaction>(*other);
    EntryLock::take(*other);
    const qint64 session = Session_Id(conn());
    // The save runs on its own thread because it blocks on the lock; Waits_For_Lock checks from
    // the second connection that the first session is waiting.
    std::thread save([&] { EntryNumbering::saveMethod(conn(), EntryNumbering::kWholeLedger); });
    EXPECT_TRUE(Waits_For_Lock(*other, session));
    // While the save waits, the registration still reads per month, the method it started with.
    EXPECT_EQ(EntryNumbering::method(*other), EntryNumbering::kPerMonth);
    // Committing and destroying the transaction releases the lock, so the join below can return.
    registering->commit();
    registering.reset();
    save.join();
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select SerMethod from sermethod")), QStringList{QStringLiteral("1")});
}

TEST_F(EntryNumberingTest, RenumberingAMonthWithAGapInDateOrder)
{
    // Planted out of date order and with gaps: by date the entries run 2, 9, 7, so renumbering
    // turns 2 into 1, 9 into 2 and 7 into 3, and returns the count 3.
    entry(7, QDate(2019, 3, 20));
    entry(2, QDate(2019, 3, 5));
    entry(9, QDate(2019, 3, 12));
    entry(2, QDate(2018, 3, 5));    // same month of another year: untouched
    entry(4, QDate(2019, 4, 1));    // another month: untouched

    // With true the renumbering runs to the final numbers; the calls with false in the next test
    // stop at the parked ones.
    EXPECT_EQ(EntryNumbering::renumber(conn(), EntryNumbering::kPerMonth, 3, 2019, true), 3);
    EXPECT_EQ(numbers(QStringLiteral("03"), QStringLiteral("2019")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The description rows follow their entries: old 2's description now sits under 1, old 9's
    // under 2 and old 7's under 3.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, entitydesc from entitydesc where entityyear='2019' and entitymonth='3' order by entityno")),
              (QStringList{QStringLiteral("1|وصف 2"), QStringLiteral("2|وصف 9"), QStringLiteral("3|وصف 7")}));
    EXPECT_EQ(numbers(QStringLiteral("03"), QStringLiteral("2018")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(numbers(QStringLiteral("04"), QStringLiteral("2019")), QStringList{QStringLiteral("4")});
}

TEST_F(EntryNumberingTest, NumbersThatWouldCollideNeverMergeTwoEntries)
{
    // In date order: 3 becomes 1, 1 becomes 2, 2 becomes 3 — each target is held by another entry.
    entry(3, QDate(2019, 5, 1));
    entry(1, QDate(2019, 5, 2));
    entry(2, QDate(2019, 5, 3));
    // Renumbering in place one entry at a time would make 3 into 1 while 1 still existed and join
    // two entries; matching each number to its own day shows every entry kept a number of its own.
    EntryNumbering::renumber(conn(), EntryNumbering::kPerMonth, 5, 2019, true);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, day(xdate) from details order by xdate")),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("2|2"), QStringLiteral("3|3")}));

    // The parking pass moves everything above 15000, then the next pass numbers from 1.
    const auto parked = EntryNumbering::listing(conn(), EntryNumbering::kPerMonth, 5, 2019, false);
    // The listing with false reports parked numbers, and the first row carries 15001.
    ASSERT_EQ(parked.size(), 3u);
    EXPECT_EQ(parked.front().rid, 15001);
    // Renumbering with false leaves the month at 15001 to 15003, in date order.
    EntryNumbering::renumber(conn(), EntryNumbering::kPerMonth, 5, 2019, false);
    EXPECT_EQ(numbers(QStringLiteral("05"), QStringLiteral("2019")),
              (QStringList{QStringLiteral("15001"), QStringLiteral("15002"), QStringLiteral("15003")}));
}

TEST_F(EntryNumberingTest, AnEntryWithTwoDescriptionsKeepsOneNumberAndLeavesNoGap)
{
    // Two lines numbered 5 on the same day with different descriptions form one entry, so the
    // listing gives both the same new number.
    entry(5, QDate(2019, 6, 1), QStringLiteral("الف"));
    entry(5, QDate(2019, 6, 1), QStringLiteral("باء"));
    entry(8, QDate(2019, 6, 2));
    const auto rows = EntryNumbering::listing(conn(), EntryNumbering::kPerMonth, 6, 2019, true);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].rid, rows[1].rid);
    // The result is 1 and 2, not 1 to 3, because entry 5's two lines share one number.
    EntryNumbering::renumber(conn(), EntryNumbering::kPerMonth, 6, 2019, true);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select distinct entityno from details order by 1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(EntryNumberingTest, EmptyMonthDoesNothingAndOneSequenceRenumbersTheWholeYear)
{
    // A month without entries renumbers nothing and returns 0 rather than throwing.
    EXPECT_EQ(EntryNumbering::renumber(conn(), EntryNumbering::kPerMonth, 2, 2019, true), 0);

    entry(10, QDate(2019, 2, 1));
    entry(4, QDate(2019, 1, 9));
    entry(6, QDate(2019, 3, 3));
    entry(1, QDate(2020, 1, 1));
    EntryNumbering::saveMethod(conn(), EntryNumbering::kWholeLedger);
    // Under one sequence the month argument does not limit the run: all of 2019 is renumbered in
    // date order, 4 (9 January) to 1, 10 (1 February) to 2 and 6 (3 March) to 3, while 2020 keeps
    // its own 1.
    EntryNumbering::renumber(conn(), EntryNumbering::kWholeLedger, 2, 2019, true);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, mon from details where yr='2019' order by xdate")),
              (QStringList{QStringLiteral("1|01"), QStringLiteral("2|02"), QStringLiteral("3|03")}));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno from details where yr='2020'")), QStringList{QStringLiteral("1")});
    // With one sequence now stored, a per-month renumbering of a year without entries throws
    // InputError, unlike the empty per-month call at the start.
    EXPECT_THROW(EntryNumbering::renumber(conn(), EntryNumbering::kPerMonth, 1, 1999, true), InputError);
}

// Numbers given per month repeat from month to month; one sequence a year would take each such
// number for one entry, so the switch, and a renumbering under a switch an older release let
// through, are refused naming the first few, and change nothing.
TEST_F(EntryNumberingTest, OneSequenceIsRefusedWhileAYearHoldsANumberInTwoMonths)
{
    // Numbers 1 to 7 appear in both January and February 2019, seven repeated numbers in all, yet
    // the refusal names only the first five.
    for (int n = 1; n <= 7; ++n) {
        entry(n, QDate(2019, 1, n));
        entry(n, QDate(2019, 2, n));
    }
    entry(1, QDate(2020, 1, 5));   // another year: a sequence of its own
    const QString named = QStringLiteral("1 لسنة 2019 (الاشهر 01 و02)، 2 لسنة 2019 (الاشهر 01 و02)، 3 لسنة 2019 (الاشهر 01 و02)، "
                                         "4 لسنة 2019 (الاشهر 01 و02)، 5 لسنة 2019 (الاشهر 01 و02)");
    // Returns the InputError message, or "<accepted>" when the step completes; other exceptions
    // pass through.
    const auto refusal = [](const std::function<void()> &step) {
        try {
            step();
        } catch (const InputError &e) {
            return e.message();
        }
        return QStringLiteral("<accepted>");
    };
    EXPECT_EQ(refusal([&] { EntryNumbering::saveMethod(conn(), EntryNumbering::kWholeLedger); }),
              QStringLiteral("لا يمكن اعتماد تسلسل واحد لكل السنة: في الدفاتر ارقام قيود تتكرر في اكثر من شهر من السنة "
                             "نفسها، فتصبح قيودها قيداً واحداً. منها: ") + named);
    // The refused save leaves the per-month method in place.
    EXPECT_EQ(EntryNumbering::method(conn()), EntryNumbering::kPerMonth);

    const QStringList before = Rows_Of(conn(), QStringLiteral("select entityno, mon, yr from details order by sn"));
    // Writing one sequence directly into sermethod plays the switch an older release allowed.
    conn().execute(QStringLiteral("insert into sermethod (SerMethod) values (1)"));
    EXPECT_EQ(refusal([&] { EntryNumbering::renumber(conn(), EntryNumbering::kWholeLedger, 1, 2019, true); }),
              QStringLiteral("لا يمكن اعادة ترقيم السنة بتسلسل واحد: فيها ارقام قيود تتكرر في اكثر من شهر، فتصبح قيودها "
                             "قيداً واحداً. منها: ") + named);
    // The details rows, read in serial order, are unchanged by the refused renumbering.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, mon, yr from details order by sn")), before);
    // 2020 holds each number once.
    EXPECT_EQ(EntryNumbering::renumber(conn(), EntryNumbering::kWholeLedger, 1, 2020, true), 1);

    // Once every number of the year names one entry, the switch goes through.
    conn().execute(QStringLiteral("delete from details where mon = '02'"));
    // Saving per month first makes the next save a switch from per month to one sequence, now with
    // no number in two months.
    EntryNumbering::saveMethod(conn(), EntryNumbering::kPerMonth);
    EntryNumbering::saveMethod(conn(), EntryNumbering::kWholeLedger);
    EXPECT_EQ(EntryNumbering::method(conn()), EntryNumbering::kWholeLedger);
}

} // namespace
