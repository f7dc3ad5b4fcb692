/*
 * Checks the import of entries from rows of text: check() turns the rows into entries and refuses
 * the first row dated in a locked period, and registerAll() writes the entries and returns the
 * number each one took. The tests compare details, analysis, balancesheet, entitydesc, audittrail
 * and the tempentity buffer after each import, and finish with BooksCheck. The fixture seeds the
 * import accounts and a prior entry 4 of March 2019, which fixes the numbers the imported entries
 * receive. The last test feeds ImportSummary::text entries and numbers directly and compares the
 * sentence it builds.
 */
#include "entries/core/bookscheck.h"
#include "entries/core/entryimport.h"
#include "books/core/entrynumbering.h"
#include "books/core/periodlock.h"
#include "entries/core/importsummary.h"
#include "entries/core/entryregistration.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/importrows.h"
#include "tests/entries/ledgerseed.h"
#include "tests/entries/ledgertest.h"

namespace {

class EntryImportTest : public LedgerTest
{
protected:
    // The entry tables plus audittrail, which registration writes to, and periodlock, which the
    // file check reads.
    EntryImportTest() : LedgerTest(entryTables() << QStringLiteral("audittrail") << QStringLiteral("periodlock")) {}

    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        Stop_Failing(conn());
        Seed_Import_Accounts(conn());
        // Because entry 4 already exists in March 2019, an imported March entry is numbered from 5
        // while an April entry starts its own month at 1.
        Seed_Entry(conn(), 4, QDate(2019, 3, 1), {{"111", "10", "0"}, {"411", "0", "10"}}, QStringLiteral("سابق"));
    }

    int count(const QString &table) { return Rows_Of(conn(), QStringLiteral("select count(*) from ") + table).first().toInt(); }
};

TEST_F(EntryImportTest, EntriesAreRegisteredAsTheJournalRegistersThem)
{
    EntryImport import(conn(), QStringLiteral("علي"));
    // check() has to run first: registerAll() takes the entries it returns, here two, one for
    // March and one for April.
    const auto entries = import.check(Import_Rows());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(import.registerAll(entries), (std::vector<int>{5, 1}));

    // The seeded entry is excluded; amounts come back with three decimals, and the March credit
    // 150.250 equals the two debits 100.250 + 50.000.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, mon, yr, xdate, accno, madeen, daeen, description, moredesc, docno "
                                             "from details where entityno <> 4 order by sn")),
              (QStringList{QStringLiteral("5|03|2019|2019-03-15|110101001|100.250|0.000|مبيعات اليوم|نقدية|ف-1"),
                           QStringLiteral("5|03|2019|2019-03-15|110101002|50.000|0.000|مبيعات اليوم|شيك|ف-1"),
                           QStringLiteral("5|03|2019|2019-03-15|410101001|0.000|150.250|مبيعات اليوم|ايراد|ف-1"),
                           QStringLiteral("1|04|2019|2019-04-02|410101001|20.500|0.000|مردودات|مردود|ف-2"),
                           QStringLiteral("1|04|2019|2019-04-02|110101001|0.000|20.500|مردودات|نقدية|ف-2")}));
    // All five imported lines post to nine-character accounts and so get analysis copies; the
    // seeded entry's accounts 111 and 411 are too short for one.
    EXPECT_EQ(count(QStringLiteral("analysis")), 5);
    // Seven rows: the five imported lines plus the seeded entry's two.
    EXPECT_EQ(count(QStringLiteral("balancesheet")), 7);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, entitymonth, entitydesc from entitydesc where entityno <> 4 order by sn")),
              (QStringList{QStringLiteral("5|3|مبيعات اليوم"), QStringLiteral("1|4|مردودات")}));
    // One audit row per registered entry, carrying the number and the importing operator.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select action, entityno, opname from audittrail order by sn")),
              (QStringList{QStringLiteral("register|5|علي"), QStringLiteral("register|1|علي")}));
    // The import leaves no lines behind in the entry buffer.
    EXPECT_EQ(count(QStringLiteral("tempentity")), 0);
    EXPECT_TRUE(BooksCheck::clean(BooksCheck(conn()).run()));
}

// Numbers are read once per period and counted on: the entries lock keeps them free.
TEST_F(EntryImportTest, EachEntryTakesTheNextNumberOfItsPeriodUnderEitherMethod)
{
    // Per month, March entries a, b and d take 5, 6 and 7 after the seeded 4 while April's c
    // starts at 1; under one ledger-wide sequence all four continue from 4 as 5 to 8 in file
    // order.
    const struct {
        int method;
        std::vector<int> numbers;
    } cases[] = {
        {EntryNumbering::kPerMonth, {5, 6, 1, 7}},
        {EntryNumbering::kWholeLedger, {5, 6, 7, 8}},
    };
    // Splitting keeps empty fields, so each row keeps its column positions when a debit, credit or
    // document is left blank.
    const auto row = [](const char *csv) { return QString::fromUtf8(csv).split(QLatin1Char(',')); };
    // A header row, then two lines per entry; the entry's description sits on its first line only.
    const std::vector<QStringList> rows = {row("entry,date,account,debit,credit,statement,description,document"),
                                           row("a,2019-03-15,110101001,5,,,أ,"), row("a,2019-03-15,410101001,,5,,,"),
                                           row("b,2019-03-20,110101001,6,,,ب,"), row("b,2019-03-20,410101001,,6,,,"),
                                           row("c,2019-04-02,110101001,7,,,ج,"), row("c,2019-04-02,410101001,,7,,,"),
                                           row("d,2019-03-31,110101001,8,,,د,"), row("d,2019-03-31,410101001,,8,,,")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        // Clears everything except the seeded entry 4 so that each method starts from the same
        // ledger.
        for (const char *table : {"details", "analysis", "balancesheet", "entitydesc"})
            conn().execute(QStringLiteral("DELETE FROM %1 WHERE entityno <> 4").arg(QLatin1String(table)));
        // The method is saved before the importer is built, so the import under test runs with it.
        EntryNumbering::saveMethod(conn(), c.method);
        EntryImport import(conn(), QStringLiteral("علي"));
        EXPECT_EQ(import.registerAll(import.check(rows)), c.numbers);
        // Debit lines in serial order show which number each of a, b, c and d took.
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, description, madeen from details "
                                                 "where entityno <> 4 and madeen > 0 order by sn")),
                  (QStringList{QStringLiteral("%1|أ|5.000").arg(c.numbers[0]), QStringLiteral("%1|ب|6.000").arg(c.numbers[1]),
                               QStringLiteral("%1|ج|7.000").arg(c.numbers[2]), QStringLiteral("%1|د|8.000").arg(c.numbers[3])}));
        EXPECT_TRUE(BooksCheck::clean(BooksCheck(conn()).run()));
    }
}

// The file check knows the lock date: the first row dated in the locked period is named, before
// a line is written, whatever follows it.
TEST_F(EntryImportTest, TheFileCheckNamesTheFirstRowOfTheLockedPeriod)
{
    // Rows are counted from 1 with the header as row 1: a lock through 2019-03-15 or later names
    // row 2, the first March line, and a lock through 2019-03-14 lets the file pass.
    const struct
    {
        const char *lock;
        int row;   // 0: the file passes the check
    } cases[] = {
        {"2019-03-14", 0},
        {"2019-03-15", 2},
        {"2019-04-02", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lock);
        // REPLACE keeps a single lock row with id 1, so each case overwrites the previous lock
        // date.
        conn().execute(QStringLiteral("REPLACE INTO periodlock (id, through) VALUES (1, '%1')").arg(QLatin1String(c.lock)));
        EntryImport import(conn(), QStringLiteral("علي"));
        if (c.row == 0) {
            EXPECT_EQ(import.check(Import_Rows()).size(), 2u);
            continue;
        }
        try {
            import.check(Import_Rows());
            ADD_FAILURE() << "accepted";
        } catch (const ImportRefusal &e) {
            EXPECT_EQ(e.row(), c.row);
            // Even with the lock through April 2, the named row is the March 15 line, so the
            // refusal text is built from that date.
            EXPECT_EQ(e.message(), QStringLiteral("السطر %1: ").arg(c.row)
                                       + PeriodLock::refusal(QDate::fromString(QLatin1String(c.lock), Qt::ISODate), QDate(2019, 3, 15)));
        }
    }
    // A later row in the locked period, after an earlier one outside it, is the one named.
    conn().execute(QStringLiteral("REPLACE INTO periodlock (id, through) VALUES (1, '2019-04-05')"));
    // Index 0 is the header, 1 to 3 are the March lines and 4 and 5 are the April 2 lines.
    std::vector<QStringList> rows = Import_Rows();
    for (int r : {1, 2, 3})
        rows[std::size_t(r)][1] = QStringLiteral("2019-04-10");
    try {
        EntryImport(conn(), QStringLiteral("علي")).check(rows);
        ADD_FAILURE() << "accepted";
    } catch (const ImportRefusal &e) {
        EXPECT_EQ(e.row(), 5);
    }
    // Only the seeded entry's two lines: no refused check wrote anything.
    EXPECT_EQ(count(QStringLiteral("details")), 2);
}

TEST_F(EntryImportTest, AFailureInTheLastEntryLeavesTheBooksAsTheyWere)
{
    EntryImport import(conn(), QStringLiteral("علي"));
    const auto entries = import.check(Import_Rows());
    // The second entry's credit line cannot be written, as with a full disk.
    Fail_On_Account(conn(), QStringLiteral("details"), QStringLiteral("insert"), QStringLiteral("110101001"));
    // The trigger Fail_On_Account created is replaced by one that fails only credit lines of
    // 110101001, so the first entry's debit on that account is written before the second entry
    // fails.
    conn().execute(QStringLiteral("DROP TRIGGER fail_on_account"));
    conn().execute(QStringLiteral("CREATE TRIGGER fail_on_account BEFORE INSERT ON details FOR EACH ROW BEGIN "
                                  "IF NEW.accno = '110101001' AND NEW.daeen > 0 THEN "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'; END IF; END"));
    EXPECT_THROW(import.registerAll(entries), DbError);
    Stop_Failing(conn());
    // Back to the seeded entry alone, so the first entry, already written, was rolled back with
    // the second.
    EXPECT_EQ(count(QStringLiteral("details")), 2);
    EXPECT_EQ(count(QStringLiteral("entitydesc")), 1);
    EXPECT_EQ(count(QStringLiteral("analysis")) + count(QStringLiteral("audittrail")) + count(QStringLiteral("tempentity")), 0);
}

TEST_F(EntryImportTest, AnEntryBeingComposedOnTheScreenIsNeverSweptIntoTheImport)
{
    // A half-composed entry, and a balanced one the import could take in without a complaint.
    const struct {
        const char *what;
        std::vector<std::pair<bool, const char *>> lines;   // debit?, amount
    } cases[] = {
        {"one side", {{true, "7"}}},
        {"balanced", {{true, "7"}, {false, "7"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty ledger and reseeds the chart and import accounts, so the
        // buffer lines of the previous case are gone.
        emptyLedger();
        Seed_Chart(conn());
        Seed_Import_Accounts(conn());
        EntryRegistration screen(conn(), QStringLiteral("علي"));
        for (const auto &[debit, amount] : c.lines)
            screen.addLine(EntryRegistration::Buffer::New, debit, Entry_Line("9", QDate(2019, 3, 15), QStringLiteral("111"), amount));
        EntryImport import(conn(), QStringLiteral("علي"));
        // The import by that operator is refused before any line is written, even when the
        // composed lines balance.
        EXPECT_THROW(import.registerAll(import.check(Import_Rows())), InputError);
        EXPECT_EQ(count(QStringLiteral("details")), 0);
        // The composed lines stay in the buffer untouched, one or two rows as the case adds.
        EXPECT_EQ(count(QStringLiteral("tempentity")), int(c.lines.size()));
        // Another operator's lines are no obstacle.
        EXPECT_EQ(EntryImport(conn(), QStringLiteral("سارة")).registerAll(import.check(Import_Rows())).size(), 2u);
        EXPECT_EQ(count(QStringLiteral("tempentity")), int(c.lines.size()));
    }
}

TEST_F(EntryImportTest, TheSummaryNamesTheNumbersOfEachMonth)
{
    // Only the date is set, day 15 of the given month; the summary groups the numbers by that
    // month and year.
    const auto entry = [](int year, int month) {
        EntryImport::Entry e;
        e.date = QDate(year, month, 15);
        return e;
    };
    const struct {
        std::vector<EntryImport::Entry> entries;
        std::vector<int> numbers;
        QString text;
    } cases[] = {
        {{entry(2019, 3)}, {5}, QStringLiteral("تم تسجيل قيد واحد: 5 من 03/2019")},
        {{entry(2019, 3), entry(2019, 4)}, {5, 1}, QStringLiteral("تم تسجيل قيدين: 5 من 03/2019، 1 من 04/2019")},
        {{entry(2023, 4), entry(2023, 4), entry(2023, 4)}, {1, 2, 3}, QStringLiteral("تم تسجيل 3 قيود: 1 و2 و3 من 04/2023")},
        // By period, numbers ascending; a longer run as a range within its month.
        {{entry(2024, 1), entry(2023, 12), entry(2024, 1), entry(2024, 1), entry(2024, 1), entry(2024, 1), entry(2024, 1),
          entry(2023, 12), entry(2024, 1), entry(2024, 1), entry(2024, 1)},
         {9, 30, 1, 2, 3, 4, 5, 31, 7, 12, 8},
         QStringLiteral("تم تسجيل 11 قيداً: 30 و31 من 12/2023، 1 الى 5 و7 و8 و9 و12 من 01/2024")},
    };
    // The last case has December 2023 ahead of January 2024 and the January numbers sorted: the
    // run 1 to 5 is given as a range, while 7, 8, 9 and 12 are listed one by one, as 1, 2 and 3
    // are in the third case.
    for (const auto &c : cases)
        EXPECT_EQ(ImportSummary::text(c.entries, c.numbers), c.text);
}

} // namespace
