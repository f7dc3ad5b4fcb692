/*
 * Checks the trial balance and the period trial balance against books worked out by hand. Each
 * test seeds journal entries through the shared fixture, calls the compute functions on the
 * fixture's connection and compares the rows as text, one "account|prev debit|prev
 * credit|debit|credit|closing debit|closing credit" string per account. Dated balances are read
 * from both the kept totals and the ledger, and must agree. Lines without a usable date are
 * inserted straight into the details table to check that they are counted and left out.
 */
#include "statements/core/periodtrialbalance.h"
#include "books/core/undatedlines.h"
#include "statements/core/trialbalance.h"
#include "store/inputerror.h"
#include "store/ledger/kepttotals.h"
#include "store/ledger/ledgerlines.h"
#include "tests/statements/statementstest.h"

#include <thread>

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

class TrialBalanceTest : public StatementsTest
{
protected:
    // March 2024 is the range; one entry on each side of each end, a previous balance that
    // nets to nothing, a parent account's own line and one line after the range.
    void seedBooks()
    {
        // Feb 28 is before the range, so 121 and 211 show only in the previous columns.
        Seed_Entry(conn(), 1, d(2024, 2, 28), {{"121", "100", "0"}, {"211", "0", "100"}}, QStringLiteral("قبل"));
        Seed_Entry(conn(), 1, d(2024, 3, 1), {{"1201", "50", "0"}, {"21", "0", "50"}}, QStringLiteral("اول يوم"));
        // Mar 31 is the last day of the range, so it shows in the movement columns.
        Seed_Entry(conn(), 2, d(2024, 3, 31), {{"13", "30", "0"}, {"211", "0", "30"}}, QStringLiteral("اخر يوم"));
        // Apr 1 is after the range; only the undated listing picks up its 999.
        Seed_Entry(conn(), 1, d(2024, 4, 1), {{"121", "999", "0"}, {"211", "0", "999"}}, QStringLiteral("بعد"));
        // This entry and the next move 40 into 13 and back out again, so 13's previous balance
        // nets to zero and shows as 0.000|0.000.
        Seed_Entry(conn(), 1, d(2024, 1, 10), {{"13", "40", "0"}, {"211", "0", "40"}}, QStringLiteral("سابق"));
        Seed_Entry(conn(), 2, d(2024, 1, 20), {{"211", "40", "0"}, {"13", "0", "40"}}, QStringLiteral("سابق"));
        // Lines on the parent accounts 21 and 12 themselves, not on any sub-account of theirs.
        Seed_Entry(conn(), 3, d(2024, 3, 15), {{"21", "150", "0"}, {"12", "0", "150"}}, QStringLiteral("اب"));
    }
};

// Each row: account|previous debit|previous credit|debit|credit|closing debit|closing credit,
// worked out by hand from the books above.
TEST_F(TrialBalanceTest, FiguresAndSignsMatchHandComputedBooks)
{
    seedBooks();
    const QDate from = d(2024, 3, 1), to = d(2024, 3, 31);
    struct Case
    {
        const char *what;
        TrialBalance::Inputs inputs;
        QStringList rows;
    };
    // Worked example for account 1 at level 1: the previous net is 121's 100 debit plus 13's 40
    // minus 40, which gives 100 debit. The movement is 50 + 30 = 80 debit against 150 credit on
    // 12. The closing balance is 100 + 80 − 150 = 30 debit.
    const Case cases[] = {
        {"level 1: every sub-account by prefix",
         {1, true, from, to},
         {"1|100.000|0.000|80.000|150.000|30.000|0.000", "2|0.000|100.000|150.000|80.000|0.000|30.000"}},
        {"level 2: equal previous totals, equal closing sides, a parent's own line",
         {2, true, from, to},
         {"12|100.000|0.000|50.000|150.000|0.000|0.000", "13|0.000|0.000|30.000|0.000|30.000|0.000",
          "21|0.000|100.000|150.000|80.000|0.000|30.000"}},
        {"level 3: 1201 is no sub-account of 121; before the range only in previous columns",
         {3, true, from, to},
         {"121|100.000|0.000|0.000|0.000|100.000|0.000", "211|0.000|100.000|0.000|30.000|0.000|130.000"}},
        {"level 4: the from-date is included", {4, true, from, to}, {"1201|0.000|0.000|50.000|0.000|50.000|0.000"}},
        {"level 5: accounts without lines are left out", {5, true, from, to}, {}},
        {"without dates: every line in the movement, nothing before",
         {2, false, from, to},
         {"12|0.000|0.000|1149.000|150.000|999.000|0.000", "13|0.000|0.000|70.000|40.000|30.000|0.000",
          "21|0.000|0.000|190.000|1219.000|0.000|1029.000"}},
        {"a range ending before it starts: all earlier lines are previous balance",
         {3, true, d(2024, 4, 1), d(2024, 3, 1)},
         {"121|100.000|0.000|0.000|0.000|100.000|0.000", "211|0.000|130.000|0.000|0.000|0.000|130.000"}},
    };
    // The kept totals must be ready before a Best run, or that run could not use them.
    ASSERT_TRUE(KeptTotals::ready(conn()));
    // Both sources must give the same rows for every case.
    for (const auto source : {TrialBalance::Source::Best, TrialBalance::Source::Ledger}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(source == TrialBalance::Source::Best ? "kept totals" : "ledger");
            const TrialBalance::Result r = TrialBalance::compute(conn(), c.inputs, source);
            EXPECT_EQ(rowsText(r.rows), c.rows);
            // The result echoes its inputs, so a screen can tell which request the rows belong to.
            EXPECT_TRUE(r.inputs == c.inputs);
        }
    }

    // Balanced books give equal pairs at the levels whose accounts cover every line.
    for (int level = 1; level <= 2; ++level) {
        const SheetTotals t = TrialBalance::compute(conn(), {level, true, from, to}).totals;
        EXPECT_TRUE(t.movementBalanced() && t.closingBalanced()) << level;
    }
    const SheetTotals t = TrialBalance::compute(conn(), {2, true, from, to}).totals;
    // 230 is the March debits: 50 on 1201, 30 on 13 and 150 on 21.
    EXPECT_EQ(text(t.debit), QStringLiteral("230.000"));
    EXPECT_EQ(text(t.balanceCredit), QStringLiteral("30.000"));
    // The previous columns pair 12's 100 debit with 21's 100 credit.
    EXPECT_TRUE(t.prevBalanced());
}

// Lines without a date a range can place (none, or 0000-00-00 as older workstations left it)
// count in no dated balance, neither in the range nor before it, from either source, and the
// balance says how many it left out; every line counts without dates.
TEST_F(TrialBalanceTest, LinesWithoutADateAreLeftOutOfDatedBalancesAndCounted)
{
    seedBooks();
    // The zero date can only be inserted with strict date checks off; the next step puts back the
    // session mode the connection normally uses.
    conn().execute(QStringLiteral("SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'"));
    // Entry 8 has NULL dates and entry 9 has zero dates, which makes four lines for the notice
    // below.
    conn().execute(QStringLiteral(
        "INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen) VALUES "
        "('MJ', '', 8, '03', '2024', NULL, '121', 7, 0), ('MJ', '', 8, '03', '2024', NULL, '211', 0, 7), "
        "('MJ', '', 9, '03', '2024', '0000-00-00', '13', 2, 0), ('MJ', '', 9, '03', '2024', '0000-00-00', '211', 0, 2)"));
    conn().execute(QStringLiteral("SET SESSION sql_mode='%1'").arg(QLatin1String(Connection::sessionSqlMode())));
    const QString leftOut = UndatedLines::notice(4);
    EXPECT_EQ(leftOut, QStringLiteral("خارج هذا التقرير 4 سطور من دفتر القيود بدون تاريخ صحيح، تظهر في فحص سلامة الدفاتر"));

    ASSERT_TRUE(KeptTotals::ready(conn()));
    for (const auto source : {TrialBalance::Source::Best, TrialBalance::Source::Ledger}) {
        SCOPED_TRACE(source == TrialBalance::Source::Best ? "kept totals" : "ledger");
        TrialBalance::Result r = TrialBalance::compute(conn(), {1, true, d(2024, 3, 1), d(2024, 3, 31)}, source);
        // The dated figures are the same as in the first test: the seven added and two added are
        // in neither column.
        EXPECT_EQ(rowsText(r.rows), (QStringList{"1|100.000|0.000|80.000|150.000|30.000|0.000",
                                                 "2|0.000|100.000|150.000|80.000|0.000|30.000"}));
        EXPECT_EQ(r.leftOut, leftOut);
        r = TrialBalance::compute(conn(), {1, false, {}, {}}, source);
        // Without dates, all four lines count: 121 gets 7 and 13 gets 2 on top of 1219, so account
        // 1 closes at 1038 debit.
        EXPECT_EQ(rowsText(r.rows), (QStringList{"1|0.000|0.000|1228.000|190.000|1038.000|0.000",
                                                 "2|0.000|0.000|190.000|1228.000|0.000|1038.000"}));
        EXPECT_TRUE(r.leftOut.isEmpty());
    }
    const PeriodTrialBalance::Result period = PeriodTrialBalance::compute(conn(), {2024, d(2024, 12, 31)});
    // Account 13 still shows 70 debit, without the 2 from the zero-date line.
    EXPECT_TRUE(rowsText(period.rows).contains(QStringLiteral("13|0.000|0.000|70.000|40.000|30.000|0.000")))
        << rowsText(period.rows).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(period.leftOut, leftOut);
}

TEST_F(TrialBalanceTest, RefusesLevelAndYearOutsideTheirRange)
{
    // Level 6 is above the allowed range.
    EXPECT_THROW(TrialBalance::compute(conn(), {6, true, d(2024, 1, 1), d(2024, 1, 2)}), InputError);
    // A from-date in 1999 is refused.
    EXPECT_THROW(TrialBalance::compute(conn(), {1, true, d(1999, 1, 1), d(2024, 1, 2)}), InputError);
    // When the balance is not dated, its null dates are not checked.
    EXPECT_NO_THROW(TrialBalance::compute(conn(), {1, false, QDate(), QDate()}));
}

// The period listing reads the ledger: emptying the ledger's copy changes nothing.
TEST_F(TrialBalanceTest, PeriodListingReadsTheLedgerAfterTheCopyWasEmptied)
{
    Seed_Entry(conn(), 1, d(2024, 6, 30), {{"121", "70.250", "0"}, {"211", "0", "70.250"}}, QStringLiteral("يوم"));
    Seed_Entry(conn(), 2, d(2024, 7, 1), {{"121", "5", "0"}, {"211", "0", "5"}}, QStringLiteral("بعده"));
    // This entry does not balance. It has a 1 debit on 999, and no 999 row appears below.
    Seed_Entry(conn(), 3, d(2024, 2, 1), {{"13", "20", "0"}, {"13", "0", "20"}, {"999", "1", "0"}},
               QStringLiteral("متساو"));
    Seed_Entry(conn(), 4, d(2023, 12, 31), {{"121", "1000", "0"}, {"211", "0", "1000"}}, QStringLiteral("سنة سابقة"));
    // Empties the copy that the period listing would otherwise be expected to read.
    Reset_BalanceSheet(conn());

    const PeriodTrialBalance::Result r = PeriodTrialBalance::compute(conn(), {2024, d(2024, 6, 30)});
    // The Jun 30 end is included and Jul 1 is not; the 2023 entry adds nothing to the previous
    // columns.
    EXPECT_EQ(rowsText(r.rows), (QStringList{"121|0.000|0.000|70.250|0.000|70.250|0.000",
                                             "13|0.000|0.000|20.000|20.000|0.000|0.000",
                                             "211|0.000|0.000|0.000|70.250|0.000|70.250"}));
    EXPECT_TRUE(r.totals.movementBalanced() && r.totals.closingBalanced());
    // A year far outside the books is refused.
    EXPECT_THROW(PeriodTrialBalance::compute(conn(), {2100, d(2024, 6, 30)}), InputError);
}

// Two workstations, and two screens of one, compute side by side without touching each other.
TEST_F(TrialBalanceTest, TwoConnectionsComputeAtOnce)
{
    seedBooks();
    // Each thread below uses its own connection, so the two computations do not share a session.
    auto second = db().openSecondConnection();
    const TrialBalance::Inputs a{2, true, d(2024, 3, 1), d(2024, 3, 31)};
    const TrialBalance::Inputs b{3, false, QDate(), QDate()};
    const QStringList expectA = rowsText(TrialBalance::compute(conn(), a).rows);
    const QStringList expectB = rowsText(TrialBalance::compute(*second, b).rows);
    ASSERT_FALSE(expectA.isEmpty());
    // The two expected results differ, so any crossed-over result would count as a mismatch.
    ASSERT_NE(expectA, expectB);

    int mismatches = 0;
    std::thread other([&] {
        for (int i = 0; i < 20; ++i)
            mismatches += rowsText(TrialBalance::compute(*second, b).rows) != expectB;
    });
    for (int i = 0; i < 20; ++i)
        mismatches += rowsText(TrialBalance::compute(conn(), a).rows) != expectA;
    other.join();
    EXPECT_EQ(mismatches, 0);

    // Two screens on one connection keep their own results.
    const TrialBalance::Result first = TrialBalance::compute(conn(), a);
    // The second call on the same connection must not change the first result, which is already
    // held.
    const TrialBalance::Result later = TrialBalance::compute(conn(), b);
    EXPECT_EQ(rowsText(first.rows), expectA);
    EXPECT_EQ(rowsText(later.rows), expectB);
}

} // namespace
