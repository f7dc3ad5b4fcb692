/*
 * Checks the two UnbalancedEntries listings: entries whose credit and debit totals differ, and
 * entries made of a single line. The ledger is emptied and reseeded before each test. SetUp writes
 * a balanced entry, one off by 10, one-sided and all-zero entries, and entry numbers reused in
 * other years, with one entry outside March 2019. The list helper runs a listing over March 2019
 * and flattens each row into cells joined by "|". Expected rows read
 * entityno|mon|xdate|Daeen|Madeen|diff, where diff is Daeen minus Madeen: entry 2, with debit 100
 * and credit 90, gives 90 - 100 = -10.000.
 */
#include "entries/core/unbalancedentries.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgerseed.h"
#include "tests/support/companydatabasetest.h"

namespace {

class UnbalancedEntriesTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // A failed base setup leaves no usable database, so seeding is skipped rather than run
        // against it.
        if (HasFatalFailure())
            return;
        // Emptying these tables means each test starts from exactly the entries below and nothing
        // else.
        db().empty({QStringLiteral("details"), QStringLiteral("analysis"), QStringLiteral("balancesheet"), QStringLiteral("entitydesc")});
        const QDate march(2019, 3, 10);
        // Seed lines read {account, debit, credit}: a 50 debit against credits of 20 and 30
        // balances, so entry 1 never appears in any listing.
        Seed_Entry(conn(), 1, march, {{"111", "50", "0"}, {"411", "0", "20"}, {"411", "0", "30"}}, QStringLiteral("متوازن"));
        Seed_Entry(conn(), 2, march, {{"111", "100", "0"}, {"411", "0", "90"}}, QStringLiteral("غير متوازن"));
        Seed_Entry(conn(), 3, QDate(2019, 3, 12), {{"111", "50", "0"}}, QStringLiteral("طرف واحد"));
        // A single line of zeros balances, so entry 4 is listed only by SingleLine.
        Seed_Entry(conn(), 4, march, {{"111", "0", "0"}}, QStringLiteral("صفر"));
        // The same number and month in other years are other entries: a one-sided entry 5
        // beside a balanced one and an opposite one, and two entries 10 off by 4 either way.
        Seed_Entry(conn(), 5, QDate(2019, 3, 20), {{"111", "10", "0"}}, QStringLiteral("2019"));
        // Entry 5 of 2018 is listed on its own with diff +10, while entry 5 of 2020 balances and
        // is never listed.
        Seed_Entry(conn(), 5, QDate(2018, 3, 5), {{"411", "0", "10"}}, QStringLiteral("2018"));
        Seed_Entry(conn(), 5, QDate(2020, 3, 8), {{"111", "20", "0"}, {"411", "0", "20"}}, QStringLiteral("2020"));
        Seed_Entry(conn(), 10, QDate(2019, 3, 22), {{"111", "14", "0"}, {"411", "0", "10"}}, QStringLiteral("+4"));
        // Years are kept apart: summed together, the +4 of 2019 and the -4 of 2020 would cancel
        // and entry 10 would vanish.
        Seed_Entry(conn(), 10, QDate(2020, 3, 22), {{"111", "10", "0"}, {"411", "0", "14"}}, QStringLiteral("-4"));
        // Outside the range used below.
        Seed_Entry(conn(), 6, QDate(2019, 5, 1), {{"111", "7", "0"}, {"411", "0", "6"}}, QStringLiteral("مايو"));
    }

    QStringList list(UnbalancedEntries::Check check, bool byDate)
    {
        // byDate decides whether the March 2019 bounds apply; with false, every year and month is
        // listed.
        const ResultSet r = UnbalancedEntries(conn()).list(check, byDate, QDate(2019, 3, 1), QDate(2019, 3, 31));
        QStringList out;
        for (int row = 0; row < r.rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < r.columnCount(); ++c)
                cells << Field({}, &r.cell(row, c)).toString();
            // Cells are joined in column order, so a row compares as one string against the
            // expected lists.
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(UnbalancedEntriesTest, ListsEachCheckOverTheLedgerOrTheRange)
{
    // Empty dates are enough to fetch the column names; the rows are not checked here.
    const ResultSet columns = UnbalancedEntries(conn()).list(UnbalancedEntries::Check::Unbalanced, false, {}, {});
    EXPECT_EQ(columns.columnNames(), (QStringList{QStringLiteral("entityno"), QStringLiteral("mon"), QStringLiteral("xdate"),
                                                  QStringLiteral("Daeen"), QStringLiteral("Madeen"), QStringLiteral("diff")}));
    // With byDate false, the 2018 and 2020 entries and the May entry 6 join the list; with true,
    // only the March 2019 faults remain. Under SingleLine, entry 6 has two lines and is not
    // listed.
    const struct {
        UnbalancedEntries::Check check;
        bool byDate;
        QStringList rows;
    } cases[] = {
        {UnbalancedEntries::Check::Unbalanced, false,
         {QStringLiteral("2|03|2019-03-10|90.000|100.000|-10.000"), QStringLiteral("3|03|2019-03-12|0.000|50.000|-50.000"),
          QStringLiteral("5|03|2018-03-05|10.000|0.000|10.000"), QStringLiteral("5|03|2019-03-20|0.000|10.000|-10.000"),
          QStringLiteral("10|03|2019-03-22|10.000|14.000|-4.000"), QStringLiteral("10|03|2020-03-22|14.000|10.000|4.000"),
          QStringLiteral("6|05|2019-05-01|6.000|7.000|-1.000")}},
        {UnbalancedEntries::Check::Unbalanced, true,
         {QStringLiteral("2|03|2019-03-10|90.000|100.000|-10.000"), QStringLiteral("3|03|2019-03-12|0.000|50.000|-50.000"),
          QStringLiteral("5|03|2019-03-20|0.000|10.000|-10.000"), QStringLiteral("10|03|2019-03-22|10.000|14.000|-4.000")}},
        // Daeen counts the lines: 1 on every row.
        {UnbalancedEntries::Check::SingleLine, false,
         {QStringLiteral("3|03|2019-03-12|1|50.000|-50.000"), QStringLiteral("4|03|2019-03-10|1|0.000|0.000"),
          QStringLiteral("5|03|2018-03-05|1|0.000|10.000"), QStringLiteral("5|03|2019-03-20|1|10.000|-10.000")}},
        {UnbalancedEntries::Check::SingleLine, true,
         {QStringLiteral("3|03|2019-03-12|1|50.000|-50.000"), QStringLiteral("4|03|2019-03-10|1|0.000|0.000"),
          QStringLiteral("5|03|2019-03-20|1|10.000|-10.000")}},
    };
    for (const auto &c : cases) {
        // The trace shows the check as its integer value plus the date flag, so a failing case can
        // be told apart.
        SCOPED_TRACE(testing::Message() << int(c.check) << " " << c.byDate);
        EXPECT_EQ(list(c.check, c.byDate), c.rows);
    }
}

TEST_F(UnbalancedEntriesTest, OneDatePerEntryItsSmallestAlsoUnderFullGrouping)
{
    // Entry 7 of March has lines on two dates; the listing names the earlier one.
    Seed_Entry(conn(), 7, QDate(2019, 3, 25), {{"111", "3", "0"}}, QStringLiteral("a"));
    // Entry 7's two lines total a debit of 7 and no credit, giving diff -7.000; with two lines it
    // is not a single-line entry.
    Seed_Entry(conn(), 7, QDate(2019, 3, 2), {{"111", "4", "0"}}, QStringLiteral("b"));
    // ONLY_FULL_GROUP_BY rejects selecting a column that is neither grouped nor aggregated, so the
    // listings must pick the date by an aggregate to run without throwing.
    conn().execute(QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',ONLY_FULL_GROUP_BY')"));
    QStringList unbalanced, single;
    EXPECT_NO_THROW(unbalanced = list(UnbalancedEntries::Check::Unbalanced, false));
    EXPECT_NO_THROW(single = list(UnbalancedEntries::Check::SingleLine, true));
    // The mode is restored before any check so the rest of the session on this connection runs
    // under the usual mode.
    conn().execute(QStringLiteral("SET SESSION sql_mode = '%1'").arg(QLatin1String(Connection::sessionSqlMode())));
    EXPECT_TRUE(unbalanced.contains(QStringLiteral("7|03|2019-03-02|0.000|7.000|-7.000"))) << unbalanced.join(QLatin1Char('\n')).toStdString();
    // Still the three single-line entries 3, 4 and 5 of March 2019: entry 7's two lines keep it
    // off this list.
    EXPECT_EQ(single.size(), 3) << single.join(QLatin1Char('\n')).toStdString();
}

// A statement transfer and a closing-stock value are single lines on purpose: listed apart,
// never as faults of either check, while an unmarked single line still is one.
TEST_F(UnbalancedEntriesTest, MarkedOneSidedLinesAreListedApart)
{
    Seed_Entry(conn(), 8, QDate(2019, 3, 31), {{"111", "25", "0"}}, QStringLiteral("تحويل"));
    Seed_Entry(conn(), 9, QDate(2019, 3, 31), {{"111", "40", "0"}}, QStringLiteral("بضاعة"));
    // applyx is 1 on entry 8's line and 2 on entry 9's; both are otherwise plain one-sided lines
    // like entry 3.
    conn().execute(QStringLiteral("update details set applyx= 1 where entityno= '8'"));
    conn().execute(QStringLiteral("update details set applyx= 2 where entityno= '9'"));
    // Both date modes are checked, since the marked lines lie inside the March range and inside
    // the whole ledger alike.
    for (bool byDate : {false, true}) {
        SCOPED_TRACE(byDate);
        for (auto check : {UnbalancedEntries::Check::Unbalanced, UnbalancedEntries::Check::SingleLine}) {
            for (const QString &row : list(check, byDate))
                EXPECT_FALSE(row.startsWith(QLatin1String("8|")) || row.startsWith(QLatin1String("9|"))) << row.toStdString();
        }
        // The mark must not hide unmarked one-sided lines: entry 3 stays listed.
        EXPECT_TRUE(list(UnbalancedEntries::Check::SingleLine, byDate).contains(QStringLiteral("3|03|2019-03-12|1|50.000|-50.000")));
        const ResultSet apart = UnbalancedEntries(conn()).oneSidedLines(byDate, QDate(2019, 3, 1), QDate(2019, 3, 31));
        // Only entries 8 and 9 carry a mark anywhere, so both modes give exactly two rows.
        ASSERT_EQ(apart.rowCount(), 2);
        // The first row is entry 8, and the second row's debit is entry 9's 40.
        EXPECT_EQ(Field({}, &apart.cell(0, 0)).toString(), QStringLiteral("8"));
        EXPECT_EQ(Field({}, &apart.cell(1, apart.columnIndex(QStringLiteral("Madeen")))).toString(), QStringLiteral("40.000"));
    }
    // Both marked lines are dated March 31, so an April range returns no rows.
    EXPECT_EQ(UnbalancedEntries(conn()).oneSidedLines(true, QDate(2019, 4, 1), QDate(2019, 4, 30)).rowCount(), 0);
}

} // namespace
