#include "entries/core/entrymodification.h"
#include "entries/core/entrysearch.h"
#include "store/inputerror.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgertest.h"
#include "tests/entries/ledgerseed.h"

namespace {

class EntrySearchTest : public LedgerTest
{
protected:
    EntrySearchTest()
        : LedgerTest({QStringLiteral("details"), QStringLiteral("analysis"), QStringLiteral("balancesheet"),
                      QStringLiteral("entitydesc"), QStringLiteral("tempentity"), QStringLiteral("tempentity2"),
                      QStringLiteral("thismonth")})
    {
    }

    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        Seed_Entry(conn(), 1, QDate(2019, 3, 15), {{"111", "12.500", "0"}, {"411", "0", "12.500"}}, QStringLiteral("الاول"));
        Seed_Entry(conn(), 1, QDate(2019, 4, 2), {{"111", "12.050", "0"}, {"411", "0", "12.050"}}, QStringLiteral("ابريل"));
        // A sub-account's line, a line with both sides empty, one with both sides filled, and
        // one whose account is not in the chart.
        Seed_Entry(conn(), 2, QDate(2019, 3, 16), {{"110101001", "3", "0"}, {"1101", "0", "0"}, {"12345", "4", "1"},
                                                   {"999", "0", "2"}},
                   QStringLiteral("الثاني"));
    }

    // The result rows as "entry|month|year|date|account|debit|credit".
    static QStringList found(EntrySearch &s)
    {
        const ResultSet rows = s.lines();
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto cell = [&](const char *name) { return Field({}, &rows.cell(r, rows.columnIndex(QLatin1String(name)))).toString(); };
            out << QStringList{cell("entityno"), cell("xdate"), cell("accno"), cell("madeen"), cell("daeen")}.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }
};

TEST_F(EntrySearchTest, EachSearchFindsItsLines)
{
    EntrySearch s(conn(), QStringLiteral("ali"));
    // An amount typed with one decimal finds the lines carrying it with three, on either side.
    EXPECT_EQ(s.byAmount(QStringLiteral("12.5")), 2);
    EXPECT_EQ(found(s), (QStringList{QStringLiteral("1|2019-03-15|111|12.500|0.000"), QStringLiteral("1|2019-03-15|411|0.000|12.500")}));

    // The account itself, not its sub-accounts; a line with nothing on either side gives two rows.
    EXPECT_EQ(s.byAccount(QStringLiteral("1101")), 2);
    EXPECT_EQ(found(s), (QStringList{QStringLiteral("2|2019-03-16|1101|0.000|0.000"), QStringLiteral("2|2019-03-16|1101|0.000|0.000")}));
    // A line with both sides filled gives none; an account missing from the chart is not found.
    EXPECT_EQ(s.byAccount(QStringLiteral("12345")), 0);
    EXPECT_EQ(s.byAccount(QStringLiteral("999")), 0);

    EXPECT_EQ(s.byDate(QDate(2019, 4, 2)), 2);
    EXPECT_EQ(found(s), (QStringList{QStringLiteral("1|2019-04-02|111|12.050|0.000"), QStringLiteral("1|2019-04-02|411|0.000|12.050")}));
}

TEST_F(EntrySearchTest, ByNumberNeedsTheMonthAndTotalsTheEntry)
{
    EntrySearch s(conn(), QStringLiteral("ali"));
    const EntrySearch::Entry april = s.byNumber(QStringLiteral("1"), 4, 2019);
    EXPECT_EQ(april.lines, 2);
    EXPECT_EQ(april.description, QStringLiteral("ابريل"));
    EXPECT_EQ(april.totals.debit, Amount::parse(QStringLiteral("12.050")));
    EXPECT_TRUE(april.totals.balanced());

    const EntrySearch::Entry none = s.byNumber(QStringLiteral("1"), 5, 2019);
    EXPECT_EQ(none.lines, 0);
    EXPECT_TRUE(none.description.isEmpty());
    EXPECT_TRUE(none.totals.debit.isZero());

    // Removing a result row leaves the ledger; searching again brings it back.
    s.byNumber(QStringLiteral("1"), 3, 2019);
    s.deleteLine(Field({}, &s.lines().cell(0, 0)).toInt());
    EXPECT_EQ(s.totals().lines, 1);
    EXPECT_EQ(s.byNumber(QStringLiteral("1"), 3, 2019).lines, 2);
}

TEST_F(EntrySearchTest, UnreadableInputLeavesThePreviousResult)
{
    EntrySearch s(conn(), QStringLiteral("ali"));
    s.byAmount(QStringLiteral("12.5"));
    for (const char *amount : {"", "abc", "1.2.3"})
        EXPECT_THROW(s.byAmount(QString::fromLatin1(amount)), InputError) << amount;
    EXPECT_THROW(s.byNumber(QStringLiteral("x"), 3, 2019), InputError);
    EXPECT_EQ(s.lines().rowCount(), 2);
}

TEST_F(EntrySearchTest, OneOperatorsSearchLeavesAnothersEntryInPlace)
{
    EntryModification ali(conn(), QStringLiteral("ali"));
    ASSERT_TRUE(ali.load(QStringLiteral("1"), 3, 2019));
    const int aliRows = ali.lines().rowCount();
    EntrySearch sara(conn(), QStringLiteral("sara"));
    sara.byAccount(QStringLiteral("111"));
    EXPECT_EQ(found(sara).size(), 2);
    EXPECT_EQ(ali.lines().rowCount(), aliRows);
    ali.save(QDate(2019, 3, 15), QStringLiteral("الاول"));   // still whole, so still saveable
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from details where entityno=1 and mon='03'")), QStringList{QStringLiteral("2")});
}

TEST_F(EntrySearchTest, TheStoredPeriodOrTodays)
{
    EntrySearch s(conn(), QStringLiteral("ali"));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(s.storedPeriod(), QDate(today.year(), today.month(), 1));
    conn().execute(QStringLiteral("insert into thismonth (xmonth, xyear) values (7, 2021)"));
    EXPECT_EQ(s.storedPeriod(), QDate(2021, 7, 1));
}

} // namespace
