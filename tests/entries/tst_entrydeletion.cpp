/*
 * Checks that removing an entry by number, month and year takes only that entry out of details,
 * analysis and entitydesc and empties balancesheet. It also checks that a number with no lines is
 * refused with nothing removed, and that a failure partway through leaves the entry whole. The
 * fixture seeds entry 5 of March 2019 beside three entries that share its number, its month or its
 * year, so a delete keyed too loosely would remove one of them. remaining() and count() read the
 * tables back for the comparisons.
 */
#include "entries/core/entrydeletion.h"
#include "books/core/entrynumbering.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgertest.h"
#include "tests/entries/ledgerseed.h"

namespace {

class EntryDeletionTest : public LedgerTest
{
protected:
    // The fixture opens only these five tables; sermethod is among them so a test can store the
    // one-sequence-a-year method directly.
    EntryDeletionTest()
        : LedgerTest({QStringLiteral("details"), QStringLiteral("analysis"), QStringLiteral("balancesheet"),
                      QStringLiteral("entitydesc"), QStringLiteral("sermethod")},
                     false)
    {
    }

    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        // Called before seeding so a failure trigger left by Fail_On_Account in another test
        // cannot stop the seed inserts.
        Stop_Failing(conn());
        // Entry 5 of March 2019 and its neighbours: the same number in another month and
        // another year, and another number in the same month.
        Seed_Entry(conn(), 5, QDate(2019, 3, 10), {{"111", "8", "0"}, {"12345", "0", "8"}}, QStringLiteral("5/3/2019"));
        Seed_Entry(conn(), 5, QDate(2019, 4, 10), {{"111", "8", "0"}, {"12345", "0", "8"}}, QStringLiteral("5/4/2019"));
        Seed_Entry(conn(), 5, QDate(2018, 3, 10), {{"111", "8", "0"}, {"12345", "0", "8"}}, QStringLiteral("5/3/2018"));
        // The four seeded entries have distinct descriptions, which is how remaining() tells them
        // apart; each has two lines, so balancesheet starts with 8 rows.
        Seed_Entry(conn(), 4, QDate(2019, 3, 9), {{"111", "8", "0"}, {"12345", "0", "8"}}, QStringLiteral("4/3/2019"));
    }

    // Which entries each table still holds, by the description they were seeded with.
    QStringList remaining()
    {
        QStringList all;
        // Distinct descriptions give one "table|description" row per entry rather than one per
        // line, ordered by description within each table.
        for (const char *t : {"details", "analysis"})
            all << Rows_Of(conn(), QStringLiteral("select distinct '%1', description from %1 order by description").arg(QLatin1String(t)));
        // The entitydesc query has no ORDER BY, so its rows are sorted in memory to make the
        // comparison independent of storage order.
        QStringList descriptions = Rows_Of(conn(), QStringLiteral("select 'entitydesc', entitydesc from entitydesc"));
        descriptions.sort();
        return all << descriptions;
    }

    // count(*) returns a single row, so the first row's text is the table's row count.
    int count(const char *table) { return Rows_Of(conn(), QStringLiteral("select count(*) from ") + QLatin1String(table)).first().toInt(); }
};

TEST_F(EntryDeletionTest, EntryFiveOfMarch2019GoesAndTheOthersStay)
{
    EntryDeletion deletion(conn());
    EXPECT_TRUE(deletion.exists(QStringLiteral("5"), 3, 2019));
    deletion.remove(QStringLiteral("5"), 3, 2019);
    QStringList expected;
    // Built table by table with descriptions in string order, which matches remaining():
    // "4/3/2019" < "5/3/2018" < "5/4/2019".
    for (const char *t : {"details", "analysis", "entitydesc"})
        for (const char *d : {"4/3/2019", "5/3/2018", "5/4/2019"})
            expected << QStringLiteral("%1|%2").arg(QLatin1String(t), QLatin1String(d));
    EXPECT_EQ(remaining(), expected);
    EXPECT_EQ(count("balancesheet"), 0);   // emptied after every deletion
}

TEST_F(EntryDeletionTest, ANumberWithoutLinesIsReportedAndNothingIsDeleted)
{
    EntryDeletion deletion(conn());
    // Also under one sequence a year the entry is named with the month its lines are filed in.
    // (Stored straight: with entry 5 in two months of 2019 the switch itself is refused now.)
    conn().execute(QStringLiteral("insert into sermethod (SerMethod) values (1)"));
    const QStringList before = remaining();
    const struct {
        const char *number;
        int month;
        int year;
    } cases[] = {{"6", 3, 2019}, {"5", 5, 2019}, {"5", 3, 2017}};
    for (const auto &c : cases) {
        EXPECT_FALSE(deletion.exists(QString::fromLatin1(c.number), c.month, c.year));
        try {
            deletion.remove(QString::fromLatin1(c.number), c.month, c.year);
            ADD_FAILURE() << "reported success for " << c.number << "/" << c.month;
        } catch (const InputError &e) {
            // The message is compared exactly, including its trailing space.
            EXPECT_EQ(e.message(), QStringLiteral("لا يوجد قيد بهذا الرقم "));
        }
    }
    EXPECT_EQ(remaining(), before);
    // Still 8 rows, the four seeded entries' two lines each, so a refused removal does not even
    // empty the balance copy.
    EXPECT_EQ(count("balancesheet"), 8);
    EXPECT_THROW(deletion.remove(QStringLiteral("x"), 3, 2019), InputError);
}

TEST_F(EntryDeletionTest, AFailureAfterTheFirstDeletesLeavesTheEntryWhole)
{
    const QStringList before = remaining();
    // The analysis delete fails after the details rows of entry 5 are gone, so the unchanged
    // remaining() shows that the whole removal was rolled back.
    Fail_On_Account(conn(), QStringLiteral("analysis"), QStringLiteral("delete"), QStringLiteral("12345"));
    EntryDeletion deletion(conn());
    EXPECT_THROW(deletion.remove(QStringLiteral("5"), 3, 2019), DbError);
    EXPECT_EQ(remaining(), before);
    EXPECT_EQ(count("balancesheet"), 8);
}

} // namespace
