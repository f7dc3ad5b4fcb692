/*
 * Tests booking and removal of closing-stock values. ClosingStock::prepare checks the account,
 * value and date and returns a plan. save books that plan and returns the entry number as text.
 * ClosingStockRemoval::list collects an account's lines, and remove deletes the listed ones only
 * while the listing still matches the ledger. The helpers count an account's rows in details,
 * analysis and balancesheet, so each test checks every copy. Failure injection on an insert shows
 * that a failed save leaves no row in any of them.
 */
#include "statements/core/closingstock.h"
#include "statements/core/closingstockremoval.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "tests/statements/statementstest.h"

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

class ClosingStockTest : public StatementsTest
{
protected:
    QStringList rows(const QString &sql) { return Rows_Of(conn(), sql); }
    QString count(const char *table, const char *acc)
    {
        // Returns the count as text, taken from the first result row; the table and account are
        // spliced into the query as given.
        return rows(QStringLiteral("select count(*) from %1 where accno='%2'").arg(QLatin1String(table), QLatin1String(acc)))
            .value(0);
    }
    QString save(Connection &c, const char *acc, const char *value, const QDate &date)
    {
        // Prepare must run before save, because save takes the plan that prepare returns.
        return ClosingStock::save(c, ClosingStock::prepare(c, QLatin1String(acc), Amount::parse(QLatin1String(value)), date));
    }
};

TEST_F(ClosingStockTest, SaveRefusesWhatCannotBeBooked)
{
    struct Case
    {
        const char *acc, *value;
        const char *message;
    };
    // An empty account and one missing from the chart give the same message, and so do zero and
    // negative values.
    const Case cases[] = {
        {"", "10", "يجب تحديد الحساب"},
        {"777", "10", "يجب تحديد الحساب"},
        {"15011", "0", "قيمة بضاعة آخر المدة يجب ان تكون اكبر من صفر"},
        {"15011", "-5", "قيمة بضاعة آخر المدة يجب ان تكون اكبر من صفر"},
    };
    for (const Case &c : cases) {
        try {
            ClosingStock::prepare(conn(), QLatin1String(c.acc), Amount::parse(QLatin1String(c.value)), d(2024, 12, 31));
            ADD_FAILURE() << c.acc << " " << c.value << " accepted";
        } catch (const InputError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    // A 1999 date is also refused, and the count that follows proves no refused attempt left a
    // details line.
    EXPECT_THROW(ClosingStock::prepare(conn(), QStringLiteral("15011"), Amount::parse(QStringLiteral("1")), d(1999, 12, 31)),
                 InputError);
    EXPECT_EQ(count("details", "15011"), QStringLiteral("0"));
}

TEST_F(ClosingStockTest, SaveWritesTheLineAndItsCopiesInItsPeriod)
{
    // Two saves in one period number their entries 1 and then 2. Each row has madeen set, daeen
    // 0.000, applyx 2 and an empty description.
    EXPECT_EQ(save(conn(), "15011", "12.5", d(2019, 12, 31)), QStringLiteral("1"));
    EXPECT_EQ(save(conn(), "1501", "7", d(2019, 12, 31)), QStringLiteral("2"));
    EXPECT_EQ(rows(QStringLiteral("select entityno, mon, yr, xdate, madeen, daeen, applyx, ifnull(description,'') "
                                  "from details order by sn")),
              (QStringList{"1|12|2019|2019-12-31|12.500|0.000|2|", "2|12|2019|2019-12-31|7.000|0.000|2|"}));
    // 15011 gets an analysis copy and 1501 does not, but both get a balancesheet copy.
    EXPECT_EQ(count("analysis", "15011"), QStringLiteral("1"));
    EXPECT_EQ(count("balancesheet", "15011"), QStringLiteral("1"));
    EXPECT_EQ(count("analysis", "1501"), QStringLiteral("0"));
    EXPECT_EQ(count("balancesheet", "1501"), QStringLiteral("1"));

    const ClosingStock::Plan again = ClosingStock::prepare(conn(), QStringLiteral("15011"), Amount::parse(QStringLiteral("3")),
                                                           d(2019, 12, 31));
    // A second prepare in the same period finds the earlier value, and its question quotes that
    // value's 12.500.
    ASSERT_EQ(again.earlier.size(), 1u);
    EXPECT_TRUE(again.question().contains(QStringLiteral("12.500")));
}

TEST_F(ClosingStockTest, ServerErrorMidSaveWritesNothing)
{
    // Making the details insert for 15011 fail checks that the whole save rolls back across all
    // three tables.
    Fail_On_Account(conn(), QStringLiteral("details"), QStringLiteral("insert"), QStringLiteral("15011"));
    EXPECT_THROW(save(conn(), "15011", "10", d(2024, 12, 31)), DbError);
    Stop_Failing(conn());
    for (const char *table : {"details", "analysis", "balancesheet"})
        EXPECT_EQ(count(table, "15011"), QStringLiteral("0")) << table;
}

// Removal lists the account's ordinary lines apart, asks with the count, and deletes exactly
// the listed closing-stock lines with their copies; a value saved meanwhile stops it.
TEST_F(ClosingStockTest, RemovalDeletesOnlyTheListedValues)
{
    // Entry 5 is an ordinary purchase with its opposite line on 121, so the listing must keep it
    // apart in otherLines.
    Seed_Entry(conn(), 5, d(2024, 3, 1), {{"15011", "10", "0"}, {"121", "0", "10"}}, QStringLiteral("شراء"));
    // A value saved by an older release: no mark, no description, no opposite line.
    Seed_Entry(conn(), 9, d(2023, 12, 31), {{"15011", "40", "0"}}, QString());
    save(conn(), "15011", "25", d(2024, 12, 31));

    ClosingStockRemoval::Listing listing = ClosingStockRemoval::list(conn(), QStringLiteral("15011"));
    EXPECT_EQ(listing.accName, QStringLiteral("بضاعة آخر المدة"));
    EXPECT_EQ(listing.stockLines.size(), 2u);
    ASSERT_EQ(listing.otherLines.size(), 1u);
    EXPECT_EQ(listing.otherLines[0].entityNo, QStringLiteral("5"));
    // The question carries the count of closing-stock lines to be deleted, here 2.
    EXPECT_TRUE(listing.question().contains(QStringLiteral("2 سطر")));

    // A save through a second connection after the listing changes the account's lines. remove
    // must then refuse and delete nothing, which leaves four details lines: entry 5, the older
    // value and two saves.
    auto second = db().openSecondConnection();
    save(*second, "15011", "30", d(2024, 12, 31));
    try {
        ClosingStockRemoval::remove(conn(), listing);
        ADD_FAILURE() << "removal ran over a changed listing";
    } catch (const InputError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("تغيرت سطور الحساب منذ العرض، يجب العرض من جديد"));
    }
    EXPECT_EQ(count("details", "15011"), QStringLiteral("4"));

    listing = ClosingStockRemoval::list(conn(), QStringLiteral("15011"));
    // A fresh listing removes 3 lines: the older value and both saves. Entry 5's 10.000 stays in
    // all three tables, and 121's line is untouched.
    EXPECT_EQ(ClosingStockRemoval::remove(conn(), listing), 3);
    EXPECT_EQ(rows(QStringLiteral("select entityno, madeen from details where accno='15011'")), QStringList{"5|10.000"});
    EXPECT_EQ(rows(QStringLiteral("select entityno, madeen from balancesheet where accno='15011'")), QStringList{"5|10.000"});
    EXPECT_EQ(rows(QStringLiteral("select entityno, madeen from analysis where accno='15011'")), QStringList{"5|10.000"});
    EXPECT_EQ(count("details", "121"), QStringLiteral("1"));
    // Once no closing-stock lines are left, remove refuses the new listing.
    EXPECT_THROW(ClosingStockRemoval::remove(conn(), ClosingStockRemoval::list(conn(), QStringLiteral("15011"))),
                 InputError);
}

} // namespace
