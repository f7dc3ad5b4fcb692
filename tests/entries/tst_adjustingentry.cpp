/*
 * Tests AdjustingEntry, which saves an entry under a number already in use and moves the later
 * entries up by one in details, analysis, balancesheet and entitydesc. The fixture seeds the books
 * directly with Seed_Entry, fills the buffer with AdjustingEntry::addLine and reads every table
 * back as number and description through numbering(). The cases cover both numbering methods,
 * refusals before any number moves, a write failing part way, a line added from another connection
 * while the save waits on a lock, per-line checks, amount text and rebuilding the balance copy.
 */
#include "entries/core/adjustingentry.h"
#include "books/core/entrynumbering.h"
#include "books/core/entryrefusal.h"
#include "store/amountwords.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgertest.h"
#include "tests/entries/ledgerseed.h"
#include "tests/support/lockwait.h"

#include <thread>

namespace {

class AdjustingEntryTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        // A fail_on_account trigger left by an earlier test would survive emptyLedger, so it is
        // dropped before each test.
        Stop_Failing(conn());
    }

    // Entry n carries the description "قيد n" on its lines, copies and description row.
    void seed(int number, const QDate &date)
    {
        // Account 12345 has at least four characters and gets an analysis copy; 111 does not. Each
        // seeded entry therefore has two details rows, two balancesheet rows, one analysis row and
        // one entitydesc row.
        Seed_Entry(conn(), number, date, {{"111", "10", "0"}, {"12345", "0", "10"}}, QStringLiteral("قيد %1").arg(number));
    }

    // Number and description of every row of each table, as "table|no|month|year|description".
    QStringList numbering()
    {
        QStringList all;
        for (const char *t : {"details", "analysis", "balancesheet"}) {
            // mon + 0 turns the zero-padded month text into a number, so "03" reads as 3, matching
            // the expected rows built from QDate::month(); distinct folds an entry's two lines
            // into one row.
            all << Rows_Of(conn(), QStringLiteral("select distinct '%1', entityno, mon + 0, yr, description from %1 "
                                                  "order by yr, mon, entityno")
                                       .arg(QLatin1String(t)));
        }
        all << Rows_Of(conn(), QStringLiteral("select distinct 'entitydesc', entityno, entitymonth + 0, entityyear, entitydesc "
                                              "from entitydesc order by entityyear, entitymonth + 0, entityno"));
        return all;
    }

    void composeBalanced(AdjustingEntry &entry, const QString &number, const QDate &date)
    {
        // The amount comes from the second argument, which is why the line's own amount is "0"; 25
        // debit on 1101 against 25 credit on 111 keeps the entry balanced.
        entry.addLine(true, QStringLiteral("25"), Entry_Line(number, date, QStringLiteral("1101"), "0", QStringLiteral("جديد")));
        entry.addLine(false, QStringLiteral("25"), Entry_Line(number, date, QStringLiteral("111"), "0", QStringLiteral("جديد")));
    }

    const QDate march15{2019, 3, 15};
};

// Each entry of the other periods as (number, date) and the number it has afterwards.
struct Other
{
    int number;
    QDate date;
    int after;
};

TEST_F(AdjustingEntryTest, EntryFourGoesBetweenThreeAndFiveWithItsCopiesAndDescriptions)
{
    // Example for the yearly case: March entries 4 to 10 become 5 to 11, so April's 11 must become
    // 12 and May's 12 become 13, while 2018 and 2020 keep theirs.
    const struct {
        int method;
        std::vector<Other> others;
    } cases[] = {
        // Per month: only March of 2019 moves.
        {EntryNumbering::kPerMonth,
         {{4, QDate(2019, 4, 2), 4}, {6, QDate(2019, 4, 3), 6}, {4, QDate(2018, 3, 2), 4}, {9, QDate(2020, 3, 2), 9}}},
        // One sequence a year: the rest of 2019 moves too, other years keep their numbers.
        {EntryNumbering::kWholeLedger,
         {{11, QDate(2019, 4, 2), 12}, {12, QDate(2019, 5, 3), 13}, {4, QDate(2018, 6, 2), 4}, {9, QDate(2020, 1, 2), 9}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        // Each case starts from empty books, because the first case's save has already renumbered
        // the seeded entries.
        emptyLedger();
        EntryNumbering::saveMethod(conn(), c.method);
        for (int n = 1; n <= 10; ++n)
            seed(n, march15);
        for (const Other &o : c.others)
            seed(o.number, o.date);

        AdjustingEntry entry(conn(), QStringLiteral("ali"));
        // The new entry is dated 20 March; numbering() compares only month and year, so the
        // expected rows can use march15.
        composeBalanced(entry, QStringLiteral("4"), QDate(2019, 3, 20));
        entry.save(QStringLiteral("4"), QDate(2019, 3, 20), QStringLiteral("جديد"));

        // What the books should hold: old n (n >= 4) as n + 1, the new entry as 4, the
        // others as the case says; each number with the same description in all four tables.
        QStringList expected;
        for (const char *t : {"details", "analysis", "balancesheet", "entitydesc"}) {
            // The same expected rows are listed once per table, in the order numbering() reads the
            // four tables.
            struct Row { int no; QDate date; QString description; };
            std::vector<Row> rows;
            for (int n = 1; n <= 10; ++n)
                rows.push_back({n >= 4 ? n + 1 : n, march15, QStringLiteral("قيد %1").arg(n)});
            rows.push_back({4, march15, QStringLiteral("جديد")});
            for (const Other &o : c.others)
                rows.push_back({o.after, o.date, QStringLiteral("قيد %1").arg(o.number)});
            // Sorting by year, month, then number matches the order by in numbering(). There are
            // no ties: the new 4 takes the place the old 4 left when it became 5.
            std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
                return std::tuple(a.date.year(), a.date.month(), a.no) < std::tuple(b.date.year(), b.date.month(), b.no);
            });
            for (const Row &r : rows)
                expected << QStringLiteral("%1|%2|%3|%4|%5").arg(QLatin1String(t)).arg(r.no).arg(r.date.month()).arg(r.date.year()).arg(r.description);
        }
        EXPECT_EQ(numbering(), expected);
        // The new entry's own lines: 1101 has four characters and so an analysis copy, 111 not.
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen, xdate, moredesc from details where description='جديد' order by accno")),
                  (QStringList{QStringLiteral("1101|25.000|0.000|2019-03-20|بيان"), QStringLiteral("111|0.000|25.000|2019-03-20|بيان")}));
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno from analysis where description='جديد'")), QStringList{QStringLiteral("1101")});
        // A successful save empties the operator's buffer.
        EXPECT_TRUE(entry.lines().rowCount() == 0);
    }
}

TEST_F(AdjustingEntryTest, EmptyOrUnequalEntriesAreRefusedBeforeAnythingMoves)
{
    for (int n = 1; n <= 5; ++n)
        seed(n, march15);
    const QStringList before = numbering();
    AdjustingEntry entry(conn(), QStringLiteral("ali"));
    // Each refusal must come as an InputError carrying the given text and must leave every table's
    // numbering exactly as before.
    const auto refused = [&](const char *message) {
        try {
            entry.save(QStringLiteral("2"), march15, QStringLiteral("x"));
            ADD_FAILURE() << "saved";
        } catch (const InputError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(message));
        }
        EXPECT_EQ(numbering(), before);
    };
    refused("لم يتم تسجيل اي بيانات بالقيد");
    entry.addLine(true, QStringLiteral("100"), Entry_Line("2", march15, QStringLiteral("111"), "0"));
    entry.addLine(false, QStringLiteral("90"), Entry_Line("2", march15, QStringLiteral("411"), "0"));
    // 100 debit against 90 credit is unequal.
    refused("الجانب الدائن لا يساوي الجانب المدين");
    // A refused save keeps the buffer lines, so the operator can correct them.
    EXPECT_EQ(entry.lines().rowCount(), 2);
}

TEST_F(AdjustingEntryTest, AFailedWriteLeavesTheNumbersWhereTheyWere)
{
    for (int n = 1; n <= 5; ++n)
        seed(n, march15);
    const QStringList before = numbering();
    AdjustingEntry entry(conn(), QStringLiteral("ali"));
    entry.addLine(true, QStringLiteral("7"), Entry_Line("3", march15, QStringLiteral("1101"), "0"));
    entry.addLine(false, QStringLiteral("7"), Entry_Line("3", march15, QStringLiteral("411"), "0"));
    // The shift has run and the first line is written when the second line fails.
    Fail_On_Account(conn(), QStringLiteral("details"), QStringLiteral("insert"), QStringLiteral("411"));
    // The failure surfaces as DbError, and the unchanged numbering shows that the shift already
    // done was undone with the failed insert.
    EXPECT_THROW(entry.save(QStringLiteral("3"), march15, QStringLiteral("x")), DbError);
    EXPECT_EQ(numbering(), before);
    EXPECT_EQ(entry.lines().rowCount(), 2);
}

// The same operator adds a line on another workstation while the save waits for rows another
// session holds: the save must not sweep that line away unregistered. Without the lines the
// screen shows it runs again from the buffer as it is (and finds it unequal); with them it
// refuses, saying another window holds lines. Either way nothing moves and no line is lost.
TEST_F(AdjustingEntryTest, ALineAddedElsewhereWhileTheSaveWaitsIsNeverSweptAway)
{
    const struct {
        bool withShown;
        QString message;
    } cases[] = {
        {false, QStringLiteral("الجانب الدائن لا يساوي الجانب المدين")},
        {true, EntryRegistration::kLinesAddedElsewhere},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.withShown);
        emptyLedger();
        for (int n = 1; n <= 5; ++n)
            seed(n, march15);
        AdjustingEntry entry(conn(), QStringLiteral("ali"));
        composeBalanced(entry, QStringLiteral("3"), march15);
        // The first column of each buffer row is collected as it stands after composing, before
        // the other connection adds its line.
        std::vector<int> shown;
        const ResultSet composed = entry.lines();
        for (int r = 0; r < composed.rowCount(); ++r)
            shown.push_back(Field({}, &composed.cell(r, 0)).toInt());
        const QStringList before = numbering();

        // The blocker's open transaction holds entry 4's details rows, so the save's shift has to
        // wait on them.
        auto blocker = db().openSecondConnection();
        auto elsewhere = db().openSecondConnection();
        blocker->execute(QStringLiteral("START TRANSACTION"));
        blocker->execute(QStringLiteral("UPDATE details SET description = description WHERE entityno = 4"));
        // The main connection's session id lets Waits_For_Lock watch, from the other connection,
        // until that session is waiting for a lock.
        const qint64 session = Session_Id(conn());
        QString refusal = QStringLiteral("<accepted>");
        // The save runs on its own thread because it blocks until the blocker rolls back.
        std::thread save([&] {
            try {
                entry.save(QStringLiteral("3"), march15, QStringLiteral("x"),
                           c.withShown ? EntryRegistration::ShownLines(shown) : std::nullopt);
            } catch (const UserError &e) {
                refusal = e.message();
            }
        });
        const bool waited = Waits_For_Lock(*elsewhere, session);
        // This line goes into the same operator's New buffer while the save is still waiting.
        EntryRegistration(*elsewhere, QStringLiteral("ali"))
            .addLine(EntryRegistration::Buffer::New, true, Entry_Line("3", march15, QStringLiteral("111"), "99"));
        // Rolling back releases the locks, so the save can go on and meet the changed buffer.
        blocker->execute(QStringLiteral("ROLLBACK"));
        save.join();
        EXPECT_TRUE(waited);
        EXPECT_EQ(refusal, c.message);
        EXPECT_EQ(numbering(), before);
        // Both composed lines and the line added elsewhere remain in the buffer, in their order of
        // entry.
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen from tempentity where opname = 'ali' order by sn")),
                  (QStringList{QStringLiteral("1101|25.000|0.000"), QStringLiteral("111|0.000|25.000"),
                               QStringLiteral("111|99.000|0.000")}));
    }
}

TEST_F(AdjustingEntryTest, ALineNeedsANumberAPositiveAmountAndAnAccount)
{
    AdjustingEntry entry(conn(), QStringLiteral("ali"));
    const struct {
        const char *number;
        const char *amount;
        bool named;
        EntryRefusal::Field field;
        const char *message;
    } cases[] = {
        {"", "5", true, EntryRefusal::Field::Number, "يجب تحديد رقم القيد"},
        {"3", "0", true, EntryRefusal::Field::Amount, "يجب تحديد المبلغ بصورة صحيحة"},
        {"3", "", true, EntryRefusal::Field::Amount, "يجب تحديد المبلغ بصورة صحيحة"},
        {"3", "-4", true, EntryRefusal::Field::Amount, "يجب تحديد المبلغ بصورة صحيحة"},
        {"3", "5", false, EntryRefusal::Field::Account, "الحساب 111 غير موجود في الدليل"},
    };
    for (const auto &c : cases) {
        EntryRegistration::Line line = Entry_Line(QString::fromLatin1(c.number), march15, QStringLiteral("111"), "0");
        // An empty account name is what leads to the Account refusal, even though 111 is in the
        // seeded chart.
        if (!c.named)
            line.accName.clear();
        try {
            entry.addLine(true, QString::fromLatin1(c.amount), line);
            ADD_FAILURE() << "accepted " << c.message;
        } catch (const EntryRefusal &e) {
            EXPECT_EQ(e.field(), c.field) << c.message;
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    // No refused line reached the buffer.
    EXPECT_EQ(entry.lines().rowCount(), 0);
}

TEST_F(AdjustingEntryTest, TheAmountIsWrittenOutAndItsWordsFitTheStatement)
{
    // Amounts are written with three decimals; an empty amount becomes 0.000.
    EXPECT_EQ(AdjustingEntry::normalisedAmount(QStringLiteral("25")), QStringLiteral("25.000"));
    EXPECT_EQ(AdjustingEntry::normalisedAmount(QString()), QStringLiteral("0.000"));
    EXPECT_EQ(AdjustingEntry::normalisedAmount(QStringLiteral("12.5")), QStringLiteral("12.500"));
    EXPECT_EQ(AdjustingEntry::amountInWords(QStringLiteral("25.000")), Amount_In_Words(QStringLiteral("25.000")));

    // Words longer than the statement column are kept to its width instead of failing the line.
    const QString words = AdjustingEntry::amountInWords(QStringLiteral("1234567.250"));
    // This precondition makes sure the words really are longer than the column, so cutting them is
    // exercised.
    ASSERT_GT(words.size(), AdjustingEntry::kStatementLength);
    AdjustingEntry entry(conn(), QStringLiteral("ali"));
    EntryRegistration::Line line = Entry_Line("1", march15, QStringLiteral("111"), "0");
    line.moreDesc = words;
    entry.addLine(true, QStringLiteral("1234567.25"), line);
    // The stored statement is the words cut to kStatementLength characters.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select moredesc from tempentity")), QStringList{words.left(AdjustingEntry::kStatementLength)});
}

TEST_F(AdjustingEntryTest, TheBalanceCopyIsRebuiltFromTheLedgerWithShortAccounts)
{
    Seed_Entry(conn(), 1, march15, {{"11", "5", "0"}, {"1101001", "0", "3"}, {"12345", "0", "2"}, {"411", "0", "0"}},
               QStringLiteral("x"));
    Seed_Entry(conn(), 2, QDate(2019, 4, 1), {{"110101001", "4", "4"}}, QStringLiteral("y"));
    // A null month in every balancesheet row means the rebuild can only get the months back from
    // the ledger.
    conn().execute(QStringLiteral("update balancesheet set mon = null"));
    AdjustingEntry entry(conn(), QStringLiteral("ali"));
    // Five rows, as the expected list shows: 1101001 is shortened to 11 and 12345 to 123, 411's
    // zero line gives no row, and the line of entry 2 with 4 on both sides becomes a debit row and
    // a credit row.
    EXPECT_EQ(entry.rebuildBalanceSheet(), 5);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, mon, yr, accno, madeen, daeen, description from balancesheet order by sn")),
              (QStringList{QStringLiteral("1|03|2019|11|5.000|0.000|x"), QStringLiteral("1|03|2019|11|0.000|3.000|x"),
                           QStringLiteral("1|03|2019|123|0.000|2.000|x"), QStringLiteral("2|04|2019|11|4.000|0.000|y"),
                           QStringLiteral("2|04|2019|11|0.000|4.000|y")}));

    // A failure part way keeps the copy as it was.
    const QStringList before = Rows_Of(conn(), QStringLiteral("select * from balancesheet order by sn"));
    // Failing the insert of account 123 stops the rebuild after the rows of account 11 have been
    // written.
    Fail_On_Account(conn(), QStringLiteral("balancesheet"), QStringLiteral("insert"), QStringLiteral("123"));
    EXPECT_THROW(entry.rebuildBalanceSheet(), DbError);
    // The copy is exactly as before, so the rebuild's deletes and inserts are undone together.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select * from balancesheet order by sn")), before);
}

} // namespace
