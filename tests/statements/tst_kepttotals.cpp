/*
 * Checks that the kepttotals copy, kept up by triggers on details, gives every trial balance and
 * final statement the same figures as summing details alone. seedLedger writes one fixed ledger
 * full of awkward lines and assigns the accounts to every statement. Each test then changes
 * details, kepttotals, the triggers or the table itself. It then calls expectKeptEqualsLedger or
 * expectReportsEqualLedger, which compare the default or Best source with the Ledger source over
 * many levels, ranges and periods, and require an empty KeptTotals finding from BooksCheck.
 * Further tests cover odd entry periods, the CompanySchema::upgrade step, and a line written on a
 * second connection during a rebuild.
 */
#include "entries/core/bookscheck.h"
#include "statements/core/finalstatement.h"
#include "statements/core/keptrangesums.h"
#include "statements/core/trialbalance.h"
#include "store/companyschema.h"
#include "store/connection.h"
#include "store/ledger/kepttotals.h"
#include "store/query.h"
#include "tests/statements/statementstest.h"

#include <chrono>
#include <optional>
#include <thread>

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

class KeptTotalsTest : public StatementsTest
{
protected:
    // The ledger was emptied line by line; the rows of what an earlier test wrote go too.
    void SetUp() override
    {
        StatementsTest::SetUp();
        // A fatal failure in the base set-up leaves nothing sound to rebuild against, so the
        // rebuild is skipped and gtest does not run the test body.
        if (!HasFatalFailure())
            KeptTotals::rebuild(conn());
    }

    // Lines of several months and years, on parents, an unknown account, without a date,
    // without an account, without amounts, and dates an older lenient session could store.
    void seedLedger()
    {
        // Entry 1 is the only line of 2023, so the 2023 statements and the ranges reaching back
        // before 2024 have something to count.
        Seed_Entry(conn(), 1, d(2023, 11, 30), {{"121", "10", "0"}, {"211", "0", "10"}}, QStringLiteral("ا"));
        // Three-decimal amounts such as 20.125 check that kept and summed totals agree to the last
        // digit.
        Seed_Entry(conn(), 2, d(2024, 1, 1), {{"1201", "20.125", "0"}, {"21", "0", "20.125"}}, QStringLiteral("ب"));
        // 29 February 2024 is a leap day; 999 is outside the account list assignEveryStatement
        // copies from acclist, so its line is on no statement.
        Seed_Entry(conn(), 3, d(2024, 2, 29), {{"13", "30", "0"}, {"999", "0", "30"}}, QStringLiteral("ج"));
        // Lines on 1, 15 and 31 March sit on the first, a middle and the last day of the month,
        // which the date ranges below cut at each edge.
        Seed_Entry(conn(), 4, d(2024, 3, 1), {{"12", "40", "0"}, {"211", "0", "40"}}, QStringLiteral("د"));
        Seed_Entry(conn(), 5, d(2024, 3, 15), {{"121", "50", "0"}, {"13", "0", "50"}}, QStringLiteral("ه"));
        Seed_Entry(conn(), 6, d(2024, 3, 31), {{"211", "60", "0"}, {"121", "0", "60"}}, QStringLiteral("و"));
        // 31 December 2024 and 2 January 2025 straddle a year end, and accounts 1 and 2 carry
        // lines of their own.
        Seed_Entry(conn(), 7, d(2024, 12, 31), {{"1", "70", "0"}, {"2", "0", "70"}}, QStringLiteral("ز"));
        Seed_Entry(conn(), 8, d(2025, 1, 2), {{"121", "80", "0"}, {"211", "0", "80"}}, QStringLiteral("ح"));
        // With NO_ENGINE_SUBSTITUTION as the only mode, the server stores the zero-day and
        // all-zero dates of entry 9 instead of refusing them as strict modes do.
        conn().execute(QStringLiteral("SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'"));
        // Entry 9 keeps period 03/2024 on every line, so statements by period count these lines
        // even where the date is null, all zero or has day 00; both sources must treat such dates
        // alike.
        conn().execute(QStringLiteral(
            "INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen) VALUES "
            "('MJ', '', 9, '03', '2024', NULL, '121', 7, 0), "
            "('MJ', '', 9, '03', '2024', '2024-03-00', '121', 0, 3), "
            "('MJ', '', 9, '03', '2024', '0000-00-00', '13', 2, 0), "
            "('MJ', '', 9, '03', '2024', '2024-03-10', NULL, 1, 0), "
            "('MJ', '', 9, '03', '2024', '2024-03-10', '211', NULL, NULL)"));
        // Back to the mode the application's sessions use, so the rest of the test writes under
        // it.
        conn().execute(QStringLiteral("SET SESSION sql_mode='%1'").arg(QLatin1String(Connection::sessionSqlMode())));
        // Lines of an entry whose period is not their date's month: a statement goes by the period.
        conn().execute(QStringLiteral(
            "INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen) VALUES "
            "('MJ', '', 10, '04', '2024', '2024-03-31', '121', 15, 0), ('MJ', '', 10, '04', '2024', '2024-03-31', '41', 0, 15), "
            "('MJ', '', 11, '01', '2025', '2024-12-31', '13', 6, 0), ('MJ', '', 11, '01', '2025', '2024-12-31', '41', 0, 6), "
            "('MJ', '', 12, NULL, '2024', '2024-05-01', '41', 0, 4), ('MJ', '', 12, '05', NULL, '2024-05-01', '121', 4, 0)"));
        // Runs after the lines are in; it fills the madeen and daeen lists the statements take
        // their accounts from, without which the statement comparisons would have no accounts to
        // show.
        assignEveryStatement();
    }

    // Every list of every statement, with parents and their children and an account with no lines.
    void assignEveryStatement()
    {
        // Both lists are cleared first, so a second call does not add each account twice under a
        // code.
        conn().execute(QStringLiteral("DELETE FROM madeen"));
        conn().execute(QStringLiteral("DELETE FROM daeen"));
        // Five codes times two tables gives ten INSERT ... SELECT runs; only accounts present in
        // acclist are copied, each with its name from there.
        for (const char *code : {"MOTAJ", "ERAD", "ARBAH", "TAKALEEF", "MEZANIA"}) {
            for (const char *table : {"madeen", "daeen"}) {
                Query q(conn());
                q.add(QStringLiteral("INSERT INTO %1 (accno, accname, rep) SELECT ano, aname, :c FROM acclist "
                                     "WHERE ano IN ('1', '12', '121', '1201', '13', '2', '21', '211', '41', '1501')")
                          .arg(QLatin1String(table)));
                // :c stamps the current code into rep on every copied row.
                q.bindText(QStringLiteral("c"), QLatin1String(code)).exec();
            }
        }
    }

    // Every statement of the years and months the ledger holds, and of some it does not.
    QStringList statementsText(LedgerSums::Source source)
    {
        QStringList out;
        for (const StatementKind kind : {StatementKind::Trading, StatementKind::RevenuesExpenses, StatementKind::ProfitLoss,
                                         StatementKind::OperatingCost, StatementKind::BalanceSheet}) {
            const bool monthly = StatementTraits::of(kind).monthly;
            // 2026 holds no line at all.
            for (const int year : {2023, 2024, 2025, 2026}) {
                // Monthly kinds are asked for the year (month 0) and months 1 to 5, 11 and 12.
                // These cover entry 10, dated March under period April, entry 12 with a null month
                // or year in May, and each year's turn; other kinds get month 0 only.
                for (const int month : monthly ? std::vector<int>{0, 1, 2, 3, 4, 5, 11, 12} : std::vector<int>{0}) {
                    const FinalStatement::Result r = FinalStatement::compute(conn(), {kind, {year, month}}, source);
                    // Each statement becomes one string of kind number, month/year and
                    // account=amount pairs, debit side first, so a failed comparison shows which
                    // statement and account differ.
                    QStringList lines{QStringLiteral("%1 %2/%3").arg(int(kind)).arg(month).arg(year)};
                    for (const auto *side : {&r.debitLines, &r.creditLines})
                        for (const FinalStatement::Line &l : *side)
                            lines << l.accNo + QLatin1Char('=') + text(l.amount);
                    out << lines.join(QLatin1Char(' '));
                }
            }
        }
        return out;
    }

    // Every listing the screen offers, from the kept totals and from the ledger alone.
    void expectKeptEqualsLedger(const char *after)
    {
        // Names the write being checked in every failure below.
        SCOPED_TRACE(after);
        // ASSERT ends this helper when the totals are not ready, since the comparisons would then
        // only pit the ledger against itself.
        ASSERT_TRUE(KeptTotals::ready(conn()));
        expectReportsEqualLedger();
    }

    // What the screen shows, whichever source it chose, against the ledger alone.
    void expectReportsEqualLedger()
    {
        struct Range
        {
            QDate from, to;
        };
        // The ranges include reversed ones (from after to), a single day, the leap day to 1 March,
        // the last and inner days of March, and spans over one or more year ends.
        const Range ranges[] = {
            {d(2024, 3, 1), d(2024, 3, 31)},   {d(2024, 3, 15), d(2024, 3, 20)}, {d(2023, 11, 10), d(2024, 2, 5)},
            {d(2024, 4, 1), d(2024, 3, 1)},    {d(2024, 3, 15), d(2024, 3, 10)}, {d(2022, 1, 1), d(2025, 12, 31)},
            {d(2024, 2, 29), d(2024, 3, 1)},   {d(2024, 1, 1), d(2024, 12, 31)}, {d(2025, 1, 1), d(2025, 1, 1)},
            {d(2024, 3, 25), d(2024, 3, 31)},  {d(2024, 3, 2), d(2024, 3, 30)},  {d(2024, 3, 30), d(2024, 3, 2)},
            {d(2024, 3, 20), d(2025, 1, 30)},
        };
        // Every range is checked at levels 1 to 4, as is the request over all dates.
        for (int level = 1; level <= 4; ++level) {
            // The false flag with empty dates is the all-dates request.
            const TrialBalance::Inputs all{level, false, {}, {}};
            // With no source argument, compute picks its own; the result must equal
            // Source::Ledger.
            EXPECT_EQ(rowsText(TrialBalance::compute(conn(), all).rows),
                      rowsText(TrialBalance::compute(conn(), all, TrialBalance::Source::Ledger).rows))
                << "all dates, level " << level;
            for (const Range &r : ranges) {
                const TrialBalance::Inputs in{level, true, r.from, r.to};
                EXPECT_EQ(rowsText(TrialBalance::compute(conn(), in).rows),
                          rowsText(TrialBalance::compute(conn(), in, TrialBalance::Source::Ledger).rows))
                    << qPrintable(r.from.toString(Qt::ISODate)) << " .. " << qPrintable(r.to.toString(Qt::ISODate))
                    << ", level " << level;
            }
        }
        // Best lets FinalStatement use the kept totals where it can; Ledger sums details.
        EXPECT_EQ(statementsText(LedgerSums::Source::Best), statementsText(LedgerSums::Source::Ledger));
        // The consistency check must find no kept-totals difference; its examples print on
        // failure.
        EXPECT_EQ(keptFinding().count, 0) << qPrintable(keptFinding().examples.join(QLatin1Char('\n')));
    }

    // Returns the KeptTotals finding of a full BooksCheck run, or a value-initialised Finding when
    // the run reports none of that kind.
    BooksCheck::Finding keptFinding()
    {
        for (const BooksCheck::Finding &f : BooksCheck(conn()).run())
            if (f.kind == BooksCheck::Kind::KeptTotals)
                return f;
        return {};
    }
};

TEST_F(KeptTotalsTest, EveryWriteToTheLedgerKeepsTheTotalsExact)
{
    seedLedger();
    // The first check covers the triggers' inserts alone.
    expectKeptEqualsLedger("inserts");

    // Each write exercises one way a line can change: account, date, a 0.001 step in the amount,
    // account removed, period moved, only other columns changed, or lines deleted.
    const struct
    {
        const char *what;
        const char *sql;
    } writes[] = {
        {"account moved", "UPDATE details SET accno = '13' WHERE entityno = 5 AND accno = '121'"},
        {"date moved to another month and year", "UPDATE details SET xdate = '2023-12-31' WHERE entityno = 4"},
        {"date removed", "UPDATE details SET xdate = NULL WHERE entityno = 8"},
        {"amount changed", "UPDATE details SET madeen = madeen + 0.001 WHERE entityno = 2 AND madeen > 0"},
        {"account removed", "UPDATE details SET accno = NULL WHERE entityno = 3 AND accno = '999'"},
        {"entry period moved", "UPDATE details SET mon = '02', yr = '2025' WHERE entityno = 5"},
        {"description and number only", "UPDATE details SET description = 'x', entityno = entityno + 100 WHERE entityno = 6"},
        {"lines deleted", "DELETE FROM details WHERE entityno IN (1, 7)"},
        // Texts that are not plain digits may still equal the period asked for: those read the ledger.
        {"entry month as one digit", "UPDATE details SET mon = '3' WHERE entityno = 9 AND madeen = 7"},
        {"entry year not in digits", "UPDATE details SET yr = '202x' WHERE entityno = 11"},
    };
    for (const auto &w : writes) {
        // The writes run in order on one ledger, so each lands on what the earlier ones left.
        conn().execute(QString::fromLatin1(w.sql));
        expectKeptEqualsLedger(w.what);
    }
}

// A line whose entry period is no plain digits sends the statements of the periods it might
// match to the ledger; once it is corrected they read the kept totals again, without waiting for
// a rebuild, and a rebuild leaves no row of it either.
TEST_F(KeptTotalsTest, AnOddPeriodCorrectedLeavesTheStatementsOnTheKeptTotals)
{
    seedLedger();
    // Counts rows of kinds 3 and 4 carrying KeptTotals::kOddPeriod in their year or month; a
    // corrected line must leave none behind.
    const auto oddRows = [this] {
        return Rows_Of(conn(), QStringLiteral("select count(*) from kepttotals where kind in (3, 4) and (yr = %1 or mon = %1)")
                                   .arg(KeptTotals::kOddPeriod))
            .first()
            .toInt();
    };
    const struct
    {
        const char *what;
        const char *odd;
        const char *corrected;
        int year;
        int month;   // 0: the year's statement
    } cases[] = {
        {"entry month as one digit", "UPDATE details SET mon = '3' WHERE entityno = 9", "UPDATE details SET mon = '03' WHERE entityno = 9", 2024, 3},
        {"entry year not in digits", "UPDATE details SET yr = '202x' WHERE entityno = 11", "UPDATE details SET yr = '2025' WHERE entityno = 11", 2025, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A month of 0 asks for the year, which entryPeriod takes as no month at all.
        const std::optional<int> month = c.month ? std::optional<int>(c.month) : std::nullopt;
        conn().execute(QString::fromLatin1(c.odd));
        // While the odd text stands, entryPeriod gives no kept value for the period the text might
        // match.
        EXPECT_FALSE(KeptRangeSums::entryPeriod(conn(), c.year, month).has_value());
        conn().execute(QString::fromLatin1(c.corrected));
        // The correction alone brings the kept value back, with no rebuild in between.
        EXPECT_TRUE(KeptRangeSums::entryPeriod(conn(), c.year, month).has_value());
        EXPECT_EQ(oddRows(), 0);
        expectKeptEqualsLedger(c.what);
    }
    // A line of nothing under an odd period adds nothing anywhere: neither does its row.
    conn().execute(QStringLiteral("UPDATE details SET mon = 'x' WHERE entityno = 9 AND accno = '211'"));
    // The line just changed to month 'x' is entry 9's line on 211, whose amounts are null; after a
    // rebuild it leaves no odd row and March 2024 is still answered from the kept totals.
    KeptTotals::rebuild(conn());
    EXPECT_EQ(oddRows(), 0);
    EXPECT_TRUE(KeptRangeSums::entryPeriod(conn(), 2024, 3).has_value());
    expectKeptEqualsLedger("a line of nothing under an odd period");
}

// The administrator's schema step proves the totals against the ledger and rebuilds them only
// where they differ, odd dates and periods included; a sign-in never rebuilds them.
TEST_F(KeptTotalsTest, TheSchemaStepRebuildsOnlyTotalsThatDiffer)
{
    seedLedger();
    // The line upgrade adds to its report when it rebuilds; its presence tells whether a rebuild
    // happened.
    const QString rebuilt = QStringLiteral("تم احتساب مجاميع الحسابات المحفوظة من دفتر القيود");
    // The second case adds 5 on 121 and takes 5 off 13 in March 2024, keeping the month's total,
    // so only a per-account comparison finds it; the others touch a single year, entry-period or
    // undated row, or drop the kind 0 marker.
    const struct {
        const char *name;
        const char *change;   // nothing: the totals are exact
        CompanySchema::Totals totals;
        bool rebuilds;
    } cases[] = {
        {"exact totals", nullptr, CompanySchema::Totals::Recompute, false},
        {"an amount moved between two accounts of a month",
         "UPDATE kepttotals SET madeen = madeen + IF(accno = '121', 5, -5) WHERE kind = 2 AND yr = 2024 AND mon = 3 AND accno in ('121', '13')",
         CompanySchema::Totals::Recompute, true},
        {"a year's row alone", "UPDATE kepttotals SET daeen = daeen + 1 WHERE kind = 1 AND yr = 2024 AND accno = '211'",
         CompanySchema::Totals::Recompute, true},
        {"an entry period's row alone", "UPDATE kepttotals SET daeen = daeen + 2 WHERE kind = 3 AND yr = 2024 AND mon = 4 AND accno = '41'",
         CompanySchema::Totals::Recompute, true},
        {"the undated lines' row", "UPDATE kepttotals SET madeen = madeen + 1 WHERE kind = 2 AND yr = -1 AND accno = '121'",
         CompanySchema::Totals::Recompute, true},
        {"the marker lost, at a sign-in", "DELETE FROM kepttotals WHERE kind = 0", CompanySchema::Totals::Later, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from freshly rebuilt, exact totals, so no change carries over into the
        // next case.
        KeptTotals::rebuild(conn());
        if (c.change)
            conn().execute(QString::fromLatin1(c.change));
        // differingGroups is empty exactly when the case left the totals exact; deleting the kind
        // 0 marker alters no group.
        EXPECT_EQ(KeptTotals::differingGroups(conn()).empty(), !c.rebuilds);
        // Recompute lets upgrade prove and rebuild; Later, as at a sign-in, does not rebuild even
        // with the marker gone.
        const TableKeys::Report report = CompanySchema::upgrade(conn(), c.totals);
        EXPECT_EQ(report.changes.contains(rebuilt), c.rebuilds);
        if (c.rebuilds)
            expectKeptEqualsLedger(c.name);
    }
    // The last case deleted the kind 0 row and nothing rebuilt it, so the totals are not ready.
    EXPECT_FALSE(KeptTotals::ready(conn()));
}

// A copy gone wrong is found by the consistency check and set right by a rebuild; without
// its triggers nothing reads it until the schema step has made them and rebuilt it.
TEST_F(KeptTotalsTest, TheCheckFindsAWrongCopyAndTheSchemaStepSetsItRight)
{
    seedLedger();
    // Level 2 over March 2024; the expected rows come from the ledger before anything changes.
    const TrialBalance::Inputs in{2, true, d(2024, 3, 1), d(2024, 3, 31)};
    const QStringList expected = rowsText(TrialBalance::compute(conn(), in, TrialBalance::Source::Ledger).rows);

    // Snapshot of every statement from the ledger, taken before the copy is spoiled.
    const QStringList statements = statementsText(LedgerSums::Source::Ledger);
    // Two wrong rows: a month row of January 2024 for 1201, and an entry-period row of April 2024
    // for 41.
    conn().execute(QStringLiteral("UPDATE kepttotals SET madeen = madeen + 5 WHERE kind = 2 AND yr = 2024 AND mon = 1 AND accno = '1201'"));
    conn().execute(QStringLiteral("UPDATE kepttotals SET daeen = daeen + 2 WHERE kind = 3 AND yr = 2024 AND mon = 4 AND accno = '41'"));
    const BooksCheck::Finding wrong = keptFinding();
    // One finding counts both, with the month row's example first and the entry period's last.
    EXPECT_EQ(wrong.count, 2);
    ASSERT_EQ(wrong.examples.size(), 2);
    EXPECT_TRUE(wrong.examples.first().contains(QStringLiteral("1201"))) << qPrintable(wrong.examples.first());
    EXPECT_TRUE(wrong.examples.first().contains(QStringLiteral("شهر 1/2024"))) << qPrintable(wrong.examples.first());
    EXPECT_TRUE(wrong.examples.last().contains(QStringLiteral("فترة القيد 4/2024"))) << qPrintable(wrong.examples.last());
    // The statements read the copy: what is wrong in it shows.
    EXPECT_NE(statementsText(LedgerSums::Source::Best), statements);
    // A rebuild sets both rows right again.
    KeptTotals::rebuild(conn());
    expectKeptEqualsLedger("rebuilt");

    // Without its delete trigger the copy is no longer ready, so the reports must turn to the
    // ledger.
    conn().execute(QStringLiteral("DROP TRIGGER details_kept_del"));
    EXPECT_FALSE(KeptTotals::ready(conn()));
    // This delete now leaves kepttotals as it was.
    conn().execute(QStringLiteral("DELETE FROM details WHERE entityno = 2"));
    // A copy that is not ready is not compared, so the check reports no kept-totals difference.
    EXPECT_EQ(keptFinding().count, 0);
    // Entry 2, dated 1 January 2024, counted in the rows before its delete; their change shows the
    // default source now reads details.
    EXPECT_NE(rowsText(TrialBalance::compute(conn(), in).rows), expected);
    EXPECT_EQ(rowsText(TrialBalance::compute(conn(), in).rows),
              rowsText(TrialBalance::compute(conn(), in, TrialBalance::Source::Ledger).rows));
    // The statements likewise leave their earlier snapshot and match the ledger.
    EXPECT_NE(statementsText(LedgerSums::Source::Best), statements);
    EXPECT_EQ(statementsText(LedgerSums::Source::Best), statementsText(LedgerSums::Source::Ledger));

    // The default upgrade makes the missing trigger and rebuilds, after which the copy is ready
    // again.
    const TableKeys::Report report = CompanySchema::upgrade(conn());
    EXPECT_TRUE(report.problems.isEmpty()) << qPrintable(report.problems.join(QLatin1Char('\n')));
    expectKeptEqualsLedger("upgraded");
}

// TRUNCATE and a table put in the ledger's place fire no trigger: the reports notice, sum the
// ledger itself, and the next schema step makes the totals right again.
TEST_F(KeptTotalsTest, ALedgerEmptiedOrReplacedWithoutTriggersIsNeverReadFromStaleTotals)
{
    // Forty lines of entry 30 in May 2024, cycling through days 1 to 28. Even i debits 121 with
    // i+1 and odd i credits 211 with i, so each side totals 1+3+...+39 = 400. Forty is more than
    // the 27 lines seedLedger writes.
    QStringList moreLinesThanBefore;
    for (int i = 0; i < 40; ++i)
        moreLinesThanBefore << QStringLiteral("('MJ', '', 30, '05', '2024', '2024-05-%1', '%2', %3, %4)")
                                   .arg(i % 28 + 1)
                                   .arg(i % 2 ? QStringLiteral("211") : QStringLiteral("121"))
                                   .arg(i % 2 ? 0 : i + 1)
                                   .arg(i % 2 ? i : 0);
    const QString insertMore = QStringLiteral("INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, "
                                              "madeen, daeen) VALUES ") + moreLinesThanBefore.join(QStringLiteral(", "));
    // A balanced entry 31 of 9 on 4 March 2024.
    const QString insertOne = QStringLiteral("INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, "
                                             "madeen, daeen) VALUES ('MJ', '', 31, '03', '2024', '2024-03-04', '121', 9, 0), "
                                             "('MJ', '', 31, '03', '2024', '2024-03-04', '211', 0, 9)");
    const struct
    {
        const char *what;
        QStringList sql;
    } cases[] = {
        {"truncated", {QStringLiteral("TRUNCATE TABLE details")}},
        {"truncated, then an entry", {QStringLiteral("TRUNCATE TABLE details"), insertOne}},
        {"truncated, then more lines than it held", {QStringLiteral("TRUNCATE TABLE details"), insertMore}},
        {"replaced by a copy without one entry",
         {QStringLiteral("CREATE TABLE details_copy LIKE details"),
          // The dates an older lenient session stored travel with the copy.
          QStringLiteral("SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'"),
          QStringLiteral("INSERT INTO details_copy SELECT * FROM details WHERE entityno <> 5"),
          QStringLiteral("SET SESSION sql_mode='%1'").arg(QLatin1String(Connection::sessionSqlMode())),
          QStringLiteral("RENAME TABLE details TO details_old, details_copy TO details"), QStringLiteral("DROP TABLE details_old")}},
        {"dropped and made again",
         {QStringLiteral("CREATE TABLE details_copy LIKE details"), QStringLiteral("DROP TABLE details"),
          QStringLiteral("RENAME TABLE details_copy TO details"), insertOne}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins from the same seeded ledger with rebuilt, ready totals.
        emptyLedger();
        seedLedger();
        KeptTotals::rebuild(conn());
        ASSERT_TRUE(KeptTotals::ready(conn()));
        for (const QString &sql : c.sql)
            conn().execute(sql);
        // None of these statements fires a trigger, yet the copy must no longer count as ready.
        EXPECT_FALSE(KeptTotals::ready(conn()));
        // The reports still match the ledger, so nothing reads the stale copy.
        expectReportsEqualLedger();

        // The schema step brings the totals in line with whatever the ledger now holds.
        const TableKeys::Report report = CompanySchema::upgrade(conn());
        EXPECT_TRUE(report.problems.isEmpty()) << qPrintable(report.problems.join(QLatin1Char('\n')));
        expectKeptEqualsLedger("after the schema step");
    }
}

// A workstation's write waits for a rebuild on another, so no line is counted twice or lost.
TEST_F(KeptTotalsTest, ALineWrittenDuringARebuildIsCountedOnce)
{
    seedLedger();
    // A second connection stands for another workstation.
    auto second = db().openSecondConnection();
    // The open transaction keeps the new line of 11 uncommitted while the rebuild starts.
    second->execute(QStringLiteral("BEGIN"));
    second->execute(QStringLiteral("INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen) "
                                   "VALUES ('MJ', '', 20, '03', '2024', '2024-03-05', '121', 11, 0)"));
    // The rebuild runs on conn() in its own thread, so it can wait on the open transaction without
    // blocking the commit below.
    std::thread rebuild([this] { KeptTotals::rebuild(conn()); });
    // 300 ms gives the rebuild time to start before the commit lands.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    second->execute(QStringLiteral("COMMIT"));
    // Joining first makes the comparison see the finished rebuild.
    rebuild.join();
    // The line must be counted exactly once, neither lost nor added twice.
    expectKeptEqualsLedger("a line committed while the rebuild waited");
}

} // namespace
