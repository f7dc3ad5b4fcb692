/*
 * Tests the books check. Each fault is written by SQL into freshly seeded books, and the findings
 * are compared by kind and count with the ones expected. The fixture seeds two balanced March 2019
 * entries, one on short accounts and one on longer ones. found() runs the check and keeps only
 * kinds with a non-zero count. The cases cover faults the check must find, states it must accept,
 * faults that leave a month's sums unchanged, lines without a valid calendar date, and the cap on
 * the examples a finding lists.
 */
#include "entries/core/bookscheck.h"
#include "store/connection.h"
#include "store/ledger/kepttotals.h"
#include "store/query.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgerseed.h"
#include "tests/entries/ledgertest.h"

#include <functional>
#include <map>

namespace {

using Kind = BooksCheck::Kind;

class BooksCheckTest : public LedgerTest
{
public:
    // Entry 1 moves 50 between 111 and 411. Entry 2 moves 70.125 between 110101001 and 12345, so
    // March's debit and credit totals are each 120.125.
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        Seed_Entry(conn(), 1, march15, {{"111", "50", "0"}, {"411", "0", "50"}}, QStringLiteral("اول"));
        Seed_Entry(conn(), 2, march15, {{"110101001", "70.125", "0"}, {"12345", "0", "70.125"}}, QStringLiteral("ثان"));
    }

    // The kinds found, with their counts.
    std::map<Kind, int> found()
    {
        // Kinds reported with a zero count are left out, so a run with nothing found equals an
        // empty map.
        std::map<Kind, int> out;
        for (const BooksCheck::Finding &f : BooksCheck(conn()).run())
            if (f.count > 0)
                out[f.kind] = f.count;
        return out;
    }

    const QDate march15{2019, 3, 15};
};

void exec(Connection &c, const char *sql)
{
    c.execute(QString::fromUtf8(sql));
}

TEST_F(BooksCheckTest, EachFaultIsFoundAndCountedUnderItsOwnKind)
{
    // The cases with an empty expectation are states the check must accept: the balance copy
    // emptied, or rebuilt under two-character account numbers.
    const struct {
        const char *name;
        std::function<void(Connection &)> fault;
        std::map<Kind, int> expected;
    } cases[] = {
        {"books as the program writes them", [](Connection &) {}, {}},
        {"the balance copy emptied by a screen", [](Connection &c) { exec(c, "delete from balancesheet"); }, {}},
        {"the balance copy rebuilt under short account numbers",
         [](Connection &c) { exec(c, "update balancesheet set accno = left(accno, 2)"); }, {}},
        {"a line added to one side",
         [](Connection &c) {
             // The extra debit of 5 goes into both details and balancesheet. The copy still
             // agrees, so only the imbalance is found.
             exec(c, "insert into details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, description) "
                     "values ('MJ', '', 1, '03', '2019', '2019-03-15', '111', 5, 'اول')");
             exec(c, "insert into balancesheet (entityno, mon, yr, accno, madeen) values (1, '03', '2019', '111', 5)");
         },
         {{Kind::Unbalanced, 1}}},
        {"a second entry under a number of the month",
         [](Connection &c) {
             Seed_Entry(c, 1, QDate(2019, 3, 20), {{"111", "9", "0"}, {"411", "0", "9"}}, QStringLiteral("آخر"));
         },
         {{Kind::DuplicateNumbers, 1}}},
        {"a number in two months under one sequence a year",
         [](Connection &c) {
             // With a row in sermethod, numbering runs over the year, so entry 1 in April clashes
             // with entry 1 in March.
             exec(c, "insert into sermethod (sermethod) values (1)");
             Seed_Entry(c, 1, QDate(2019, 4, 2), {{"111", "9", "0"}, {"411", "0", "9"}}, QStringLiteral("اول"));
         },
         {{Kind::DuplicateNumbers, 1}}},
        {"an analysis copy lost", [](Connection &c) { exec(c, "delete from analysis where accno = '110101001'"); },
         {{Kind::AnalysisCopy, 1}}},
        {"an analysis copy without its line",
         [](Connection &c) {
             exec(c, "insert into analysis (entityno, mon, yr, accno, madeen, daeen) values (7, '03', '2019', '1101', 3, 0)");
         },
         {{Kind::AnalysisCopy, 1}}},
        {"a balance copy changed",
         [](Connection &c) { exec(c, "update balancesheet set madeen = 60 where entityno = 1 and madeen = 50"); },
         {{Kind::BalanceSheetCopy, 1}}},
        {"a description whose lines are gone",
         [](Connection &c) { exec(c, "delete from details where entityno = 1"); exec(c, "delete from balancesheet where entityno = 1"); },
         {{Kind::DescriptionWithoutLines, 1}}},
        {"an account taken out of the chart", [](Connection &c) { exec(c, "delete from acclist where ano = '411'"); },
         {{Kind::UnknownAccounts, 1}}},
        {"a statement's result carried by one marked line",
         [](Connection &c) {
             // A marked line (applyx = 1) standing alone, with its balance copy and description,
             // counts only as a one-sided transfer, not as unbalanced.
             exec(c, "insert into details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, description, applyx) "
                     "values ('MJ', '', 9, '12', '2019', '2019-12-31', '111', 5, 'ترحيل', 1)");
             exec(c, "insert into balancesheet (entityno, mon, yr, accno, madeen) values (9, '12', '2019', '111', 5)");
             exec(c, "insert into entitydesc (entityno, entitymonth, entityyear, entitydesc) values (9, 12, 2019, 'ترحيل')");
         },
         {{Kind::OneSidedTransfers, 1}}},
        {"a statement's result on a long account, in the ledger alone as a transfer writes it",
         [](Connection &c) {
             // Only details gets this line, with no balance copy or description, and still only
             // the transfer is found.
             exec(c, "insert into details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, daeen, description, applyx) "
                     "values ('MJ', '', 9, '12', '2019', '2019-12-31', '12345', 5, 'ترحيل', 1)");
         },
         {{Kind::OneSidedTransfers, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp is rerun so each fault lands on the two seeded entries alone. The first case,
        // which expects nothing, depends on that rerun not doubling them.
        SetUp();
        c.fault(conn());
        EXPECT_EQ(found(), c.expected);
        // clean() must be true when nothing is found, or when OneSidedTransfers is the only kind.
        // In that case count() and size() are both 1.
        const auto findings = BooksCheck(conn()).run();
        // One-sided transfers are listed, yet the books are clean.
        EXPECT_EQ(BooksCheck::clean(findings), c.expected.empty() || c.expected.count(Kind::OneSidedTransfers) == c.expected.size());
    }
}

// The check singles out the months to read by their sums; faults that leave a month's sums
// as they were must still be found, entry by entry and account by account.
TEST_F(BooksCheckTest, FaultsThatCancelOutWithinAMonthAreFound)
{
    const struct {
        const char *name;
        std::function<void(Connection &)> fault;
        std::map<Kind, int> expected;
    } cases[] = {
        {"one entry short by what another has too much",
         [](Connection &c) {
             // Entry 1 gains 5 of debit and entry 2 gains 5 of credit. March's debit and credit
             // totals both go from 120.125 to 125.125 while each entry is off by 5. The copies are
             // changed to match, so only the two imbalances remain.
             exec(c, "update details set madeen = 55 where entityno = 1 and accno = '111'");
             exec(c, "update details set daeen = 75.125 where entityno = 2 and accno = '12345'");
             exec(c, "update balancesheet set madeen = 55 where entityno = 1 and accno = '111'");
             exec(c, "update balancesheet set daeen = 75.125 where entityno = 2 and accno = '12345'");
             exec(c, "update analysis set daeen = 75.125 where entityno = 2 and accno = '12345'");
         },
         {{Kind::Unbalanced, 2}}},
        {"an analysis copy with its two accounts swapped",
         [](Connection &c) {
             // Swapping keeps entry 2's amounts but puts each on the other account, which the
             // check counts as 4.
             exec(c, "update analysis set accno = if(accno = '12345', '110101001', '12345') where entityno = 2");
         },
         {{Kind::AnalysisCopy, 4}}},
        {"a balance copy with an amount moved to another entry of the month",
         [](Connection &c) {
             // 50 becomes 45 and 70.125 becomes 75.125, so the month's debit copy stays at 120.125
             // while both entries' copies differ from their lines.
             exec(c, "update balancesheet set madeen = 45 where entityno = 1 and madeen = 50");
             exec(c, "update balancesheet set madeen = 75.125 where entityno = 2 and madeen = 70.125");
         },
         {{Kind::BalanceSheetCopy, 2}}},
        {"kept totals with an amount moved between two accounts of the month",
         [](Connection &c) {
             // Moving 5 between two kind 2 accounts leaves the month's total unchanged, yet both
             // accounts are found.
             exec(c, "update kepttotals set madeen = madeen + 5 where kind = 2 and accno = '111'");
             exec(c, "update kepttotals set madeen = madeen - 5 where kind = 2 and accno = '110101001'");
         },
         {{Kind::KeptTotals, 2}}},
        {"a description moved to a number the month has no lines for",
         [](Connection &c) { exec(c, "update entitydesc set entityno = 3 where entityno = 2"); },
         {{Kind::DescriptionWithoutLines, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.fault(conn());
        EXPECT_EQ(found(), c.expected);
        // Emptying the ledger leaves a hand-made change of the kept totals behind.
        KeptTotals::rebuild(conn());
    }
}

// Lines an older workstation or a hand-written statement left without a calendar date are
// listed, each with the date it holds, though their entries balance and their periods say
// nothing against them: the dated reports leave the undated ones out.
TEST_F(BooksCheckTest, LinesWithoutACalendarDateAreListedWithTheDateTheyHold)
{
    // Invalid dates are stored only under this mode. It is set back to the connection's usual mode
    // before the check runs.
    conn().execute(QStringLiteral("SET SESSION sql_mode='ALLOW_INVALID_DATES'"));
    const struct
    {
        int entry;
        const char *mon;
        const char *debitDate;
        const char *creditDate;
    } entries[] = {
        {20, "03", nullptr, nullptr},
        {21, "03", "0000-00-00", "0000-00-00"},
        {22, "02", "2019-02-30", "2019-02-30"},
        {23, "03", "2019-03-00", "2019-03-00"},
    };
    // Each entry gets a debit of 8 on 111 and a credit of 8 on 411, written alike into details and
    // balancesheet. The entries balance and the copies match, so only the dates stand out.
    for (const auto &e : entries) {
        for (const char *table : {"details", "balancesheet"}) {
            for (const bool debit : {true, false}) {
                const char *date = debit ? e.debitDate : e.creditDate;
                Query q(conn());
                // The date goes into the SQL as a quoted literal, or as NULL for entry 20, so the
                // invalid values reach the table unchanged.
                q.add(QStringLiteral("insert into %1 (entityno, mon, yr, xdate, accno, madeen, daeen) values (:n, :m, '2019', %2, :a, :d, :c)")
                          .arg(QLatin1String(table), date ? QStringLiteral("'%1'").arg(QLatin1String(date)) : QStringLiteral("NULL")));
                q.bindInt(QStringLiteral("n"), e.entry).bindText(QStringLiteral("m"), QLatin1String(e.mon));
                q.bindText(QStringLiteral("a"), debit ? QStringLiteral("111") : QStringLiteral("411"));
                q.bindText(QStringLiteral("d"), debit ? QStringLiteral("8") : QStringLiteral("0"));
                q.bindText(QStringLiteral("c"), debit ? QStringLiteral("0") : QStringLiteral("8"));
                q.exec();
            }
        }
    }
    conn().execute(QStringLiteral("SET SESSION sql_mode='%1'").arg(QLatin1String(Connection::sessionSqlMode())));

    // Four entries of two lines give 8. The matching balancesheet rows do not add to the count.
    EXPECT_EQ(found(), (std::map<Kind, int>{{Kind::LineDates, 8}}));
    for (const BooksCheck::Finding &f : BooksCheck(conn()).run()) {
        if (f.kind != Kind::LineDates)
            continue;
        // Five of the eight lines are listed, ordered by month and then entry, so February's entry
        // 22 comes first. A NULL date reads as having no date; the others show the value stored.
        EXPECT_EQ(f.examples, (QStringList{QStringLiteral("قيد 22 — 02/2019، حساب 111: التاريخ المخزن 2019-02-30"),
                                           QStringLiteral("قيد 22 — 02/2019، حساب 411: التاريخ المخزن 2019-02-30"),
                                           QStringLiteral("قيد 20 — 03/2019، حساب 111: بلا تاريخ"),
                                           QStringLiteral("قيد 20 — 03/2019، حساب 411: بلا تاريخ"),
                                           QStringLiteral("قيد 21 — 03/2019، حساب 111: التاريخ المخزن 0000-00-00")}));
        // Unlike one-sided transfers, this kind alone makes the books unclean.
        EXPECT_FALSE(BooksCheck::clean({f}));
    }
}

TEST_F(BooksCheckTest, ExamplesNameTheEntryAndStopAtAFew)
{
    // Eight entries, 10 to 17, each short by 0.001 on the credit side.
    for (int n = 10; n < 18; ++n)
        Seed_Entry(conn(), n, march15, {{"111", "10", "0"}, {"411", "0", "9.999"}}, QStringLiteral("ناقص"));
    for (const BooksCheck::Finding &f : BooksCheck(conn()).run()) {
        if (f.kind != Kind::Unbalanced)
            continue;
        EXPECT_EQ(f.count, 8);
        // With eight found, the list holds exactly kExamples lines. It starts with the lowest
        // entry number and shows both sides with three decimals.
        ASSERT_EQ(f.examples.size(), BooksCheck::kExamples);
        EXPECT_EQ(f.examples.first(), QStringLiteral("قيد 10 — 03/2019: مدين 10.000، دائن 9.999"));
    }
}

} // namespace
