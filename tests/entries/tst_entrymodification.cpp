/*
 * Checks the modification screen and the journal's modify mode end to end. An entry is loaded into
 * the operator's buffer, lines or header are changed, and the entry is saved back into details,
 * analysis, balancesheet and entitydesc. The tests cover lookup by month or by year under either
 * numbering method and the field named by each refusal. They also cover rollback after a server
 * error, separate buffers per operator, and legacy lines with both sides, with nothing, or with
 * impossible dates. books() snapshots the four tables with a one-letter tag per table, and
 * serialOf() finds the buffer row to pass to changeLine().
 */
#include "entries/core/entrymodification.h"
#include "entries/core/entryregistration.h"
#include "books/core/entrynumbering.h"
#include "books/core/entryrefusal.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgertest.h"
#include "tests/entries/ledgerseed.h"

#include <QRegularExpression>

#include <functional>

namespace {

class EntryModificationTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        // No failure trigger from an earlier test may stay in place; the server-error test
        // installs one and removes it.
        Stop_Failing(conn());
    }

    // The whole entry as the four tables hold it, for before/after comparisons.
    QStringList books()
    {
        QStringList all;
        // The tags d, a, b and e let a test filter out one table's rows, as the both-sides test
        // does with the balance copy.
        all << Rows_Of(conn(), QStringLiteral("select 'd', entityno, mon, yr, xdate, accno, madeen, daeen, description, moredesc, docno "
                                              "from details order by entityno, mon, yr, accno, madeen"));
        all << Rows_Of(conn(), QStringLiteral("select 'a', entityno, mon, yr, xdate, accno, madeen, daeen, description "
                                              "from analysis order by entityno, mon, yr, accno, madeen"));
        all << Rows_Of(conn(), QStringLiteral("select 'b', entityno, mon, yr, xdate, accno, madeen, daeen, description "
                                              "from balancesheet order by entityno, mon, yr, accno, madeen"));
        all << Rows_Of(conn(), QStringLiteral("select 'e', entityno, entitymonth, entityyear, entitydesc from entitydesc "
                                              "order by entityno, entityyear, entitymonth"));
        return all;
    }

    // The serial of the buffer row of that account on that side.
    static int serialOf(EntryModification &m, const QString &accNo, bool debit)
    {
        const ResultSet rows = m.lines();
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Columns are looked up by name, so the buffer's column order does not matter.
            const auto cell = [&](const char *name) { return Field({}, &rows.cell(r, rows.columnIndex(QLatin1String(name)))); };
            // The side is decided by a nonzero amount on it, so an account with a row on each side
            // gives two distinct serials.
            if (cell("accno").toString() == accNo && !cell(debit ? "madeen" : "daeen").toAmount().isZero())
                return cell("sn").toInt();
        }
        // The -1 returned on failure is a serial no row has, so a changeLine with it returns
        // false.
        ADD_FAILURE() << "no row " << accNo.toStdString();
        return -1;
    }

    const QDate march15{2019, 3, 15};
};

TEST_F(EntryModificationTest, LoadsByMonthOrByYearAsTheMethodSays)
{
    const struct {
        int method;
        // The April entry is not seeded under one sequence a year, where the same number in two
        // months of a year is refused on loading.
        bool aprilEntry;     // a second entry 7 in April (per-month numbering only)
        int month;
        int year;
        const char *found;   // its description, or null when nothing is found
    } cases[] = {
        {EntryNumbering::kPerMonth, true, 3, 2019, "مارس"},
        {EntryNumbering::kPerMonth, true, 4, 2019, "ابريل"},
        {EntryNumbering::kPerMonth, true, 5, 2019, nullptr},
        // One sequence a year: any month of the year finds it, another year does not.
        {EntryNumbering::kWholeLedger, false, 8, 2019, "مارس"},
        {EntryNumbering::kWholeLedger, false, 3, 2018, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << " " << c.month << "/" << c.year);
        emptyLedger();
        Seed_Entry(conn(), 7, march15, {{"111", "100", "0"}, {"411", "0", "100"}}, QStringLiteral("مارس"));
        if (c.aprilEntry)
            Seed_Entry(conn(), 7, QDate(2019, 4, 2), {{"1101", "5", "0"}, {"411", "0", "5"}}, QStringLiteral("ابريل"));
        // The method is saved before readMethod(), so the screen reads the method of the case.
        EntryNumbering::saveMethod(conn(), c.method);
        EntryModification m(conn(), QStringLiteral("ali"));
        m.readMethod();
        m.addLine(true, QStringLiteral("1"), Entry_Line("7", march15, QStringLiteral("111"), "1"));   // left over
        // Per month, 7 of March, 7 of April and nothing in May; under one sequence, August 2019
        // finds March's entry 7, while 2018 finds nothing.
        const auto loaded = m.load(QStringLiteral("7"), c.month, c.year);
        ASSERT_EQ(loaded.has_value(), c.found != nullptr);
        // A number without lines leaves an empty buffer, not the left-over line.
        EXPECT_EQ(m.lines().rowCount(), c.found ? 2 : 0);
        if (loaded) {
            EXPECT_EQ(loaded->description, QString::fromUtf8(c.found));
            // Whatever the case, a found entry loads balanced, debit equal to credit.
            EXPECT_EQ(m.totals().debit, m.totals().credit);
        }
    }
}

TEST_F(EntryModificationTest, LinesOfAccountsMissingFromTheChartSurviveASave)
{
    // Account 999 is not in the chart seeded for these tests.
    Seed_Entry(conn(), 1, march15, {{"111", "10", "0"}, {"999", "0", "10"}}, QStringLiteral("x"));
    EntryModification m(conn(), QStringLiteral("ali"));
    ASSERT_TRUE(m.load(QStringLiteral("1"), 3, 2019));
    EXPECT_EQ(m.lines().rowCount(), 2);
    // Saving writes the 999 line back rather than dropping it.
    m.save(march15, QStringLiteral("x"));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen from details order by accno")),
              (QStringList{QStringLiteral("111|10.000|0.000"), QStringLiteral("999|0.000|10.000")}));
}

TEST_F(EntryModificationTest, ChangingOneRowOfAnAccountOnBothSidesLeavesTheOtherRow)
{
    // Account 111 has a debit of 100 and a credit of 40, balanced by 60 credited to 411.
    Seed_Entry(conn(), 2, march15, {{"111", "100", "0"}, {"111", "0", "40"}, {"411", "0", "60"}}, QStringLiteral("x"));
    EntryModification m(conn(), QStringLiteral("ali"));
    ASSERT_TRUE(m.load(QStringLiteral("2"), 3, 2019));
    const QStringList before = books();

    // Only the debit row of 111 is raised to 150; the credit row of 40 keeps its own serial and
    // amount.
    ASSERT_TRUE(m.changeLine(serialOf(m, QStringLiteral("111"), true), QStringLiteral("150"), QStringLiteral("111"), march15,
                             QStringLiteral("x")));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen from tempentity2 order by sn")),
              (QStringList{QStringLiteral("111|150.000|0.000"), QStringLiteral("111|0.000|40.000"),
                           QStringLiteral("411|0.000|60.000")}));
    try {
        // Debits 150 against credits 40 + 60 = 100, so the save is refused.
        m.save(march15, QStringLiteral("x"));
        ADD_FAILURE() << "unequal sides saved";
    } catch (const InputError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("الجانب الدائن لا يساوي الجانب المدين"));
    }
    // The line change empties the balance copy; the ledger itself is untouched by the refusal.
    const QRegularExpression ledgerRows(QStringLiteral("^[dae]\\|"));
    EXPECT_EQ(books().filter(ledgerRows), before.filter(ledgerRows));

    // Raising the 411 credit to 110 gives 40 + 110 = 150 on each side.
    ASSERT_TRUE(m.changeLine(serialOf(m, QStringLiteral("411"), false), QStringLiteral("110"), QStringLiteral("411"), march15,
                             QStringLiteral("x")));
    m.save(march15, QStringLiteral("x"));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen from details order by accno, madeen")),
              (QStringList{QStringLiteral("111|0.000|40.000"), QStringLiteral("111|150.000|0.000"),
                           QStringLiteral("411|0.000|110.000")}));
}

TEST_F(EntryModificationTest, ADateChangeFilesTheWholeEntryUnderTheNewMonth)
{
    for (const int method : {EntryNumbering::kPerMonth, EntryNumbering::kWholeLedger}) {
        SCOPED_TRACE(method);
        emptyLedger();
        EntryNumbering::saveMethod(conn(), method);
        // Entry 3 of March 2019 moves; entry 3 of March 2018 stays, so a date change must not
        // touch another year's entry of the same number.
        Seed_Entry(conn(), 3, march15, {{"12345", "70", "0"}, {"111", "0", "70"}}, QStringLiteral("نقل"));
        Seed_Entry(conn(), 3, QDate(2018, 3, 15), {{"111", "9", "0"}, {"411", "0", "9"}}, QStringLiteral("سنة سابقة"));
        const QStringList otherYear = Rows_Of(conn(), QStringLiteral("select * from details where yr='2018' order by sn"));

        EntryModification m(conn(), QStringLiteral("ali"));
        ASSERT_TRUE(m.load(QStringLiteral("3"), 3, 2019));
        const QDate april10(2019, 4, 10);
        // The header is changed before saving, and the save is given the same new date.
        m.changeHeader(april10, QStringLiteral("نقل"));
        m.save(april10, QStringLiteral("نقل"));

        for (const char *table : {"details", "analysis", "balancesheet"}) {
            // Month, year and date are rewritten together on every 2019 row of the three line
            // tables.
            EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select distinct entityno, mon, yr, xdate from %1 where yr='2019'")
                                          .arg(QLatin1String(table))),
                      QStringList{QStringLiteral("3|04|2019|2019-04-10")})
                << table;
        }
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entitymonth, entitydesc from entitydesc where entityyear='2019'")),
                  QStringList{QStringLiteral("4|نقل")});
        // The 2018 entry's lines are compared whole, before and after.
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select * from details where yr='2018' order by sn")), otherYear);
        // Found again in its new month, with its description.
        const auto again = m.load(QStringLiteral("3"), 4, 2019);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->description, QStringLiteral("نقل"));
    }
}

TEST_F(EntryModificationTest, SavingKeepsEachLinesStatementAndDocumentAndTakesTheNewDescription)
{
    // Seed_Entry gives each line its own statement and a shared document, which the save must
    // carry over.
    Seed_Entry(conn(), 4, march15, {{"111", "20", "0"}, {"411", "0", "20"}}, QStringLiteral("قديم"));
    EntryModification m(conn(), QStringLiteral("ali"));
    ASSERT_TRUE(m.load(QStringLiteral("4"), 3, 2019));
    // Only the description changes, in details and in entitydesc alike.
    m.save(march15, QStringLiteral("جديد"));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, description, moredesc, docno from details order by accno")),
              (QStringList{QStringLiteral("111|جديد|بيان 111|م4"), QStringLiteral("411|جديد|بيان 411|م4")}));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entitymonth, entitydesc from entitydesc")), QStringList{QStringLiteral("3|جديد")});
}

TEST_F(EntryModificationTest, AnalysisCopiesOnlyForAccountsOfFiveCharactersOrMore)
{
    // Accounts of 3, 4, 5 and 9 characters; debits 1 + 2 + 3 = 6 balance the credit of 6.
    Seed_Entry(conn(), 5, march15, {{"111", "1", "0"}, {"1101", "2", "0"}, {"12345", "3", "0"}, {"110101001", "0", "6"}},
               QStringLiteral("x"));
    EntryModification m(conn(), QStringLiteral("ali"));
    ASSERT_TRUE(m.load(QStringLiteral("5"), 3, 2019));
    m.save(march15, QStringLiteral("x"));
    // Only 12345 and 110101001 are five characters or longer.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno from analysis order by accno")),
              (QStringList{QStringLiteral("110101001"), QStringLiteral("12345")}));
    // The balance copy takes all four lines whatever the account length.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from balancesheet")), QStringList{QStringLiteral("4")});
}

TEST_F(EntryModificationTest, AServerErrorWhileSavingLeavesTheOldEntry)
{
    Seed_Entry(conn(), 6, march15, {{"12345", "30", "0"}, {"411", "0", "30"}}, QStringLiteral("قديم"));
    EntryModification m(conn(), QStringLiteral("ali"));
    ASSERT_TRUE(m.load(QStringLiteral("6"), 3, 2019));
    // Both lines are raised from 30 to 35 in the buffer before the failing save.
    ASSERT_TRUE(m.changeLine(serialOf(m, QStringLiteral("12345"), true), QStringLiteral("35"), QStringLiteral("12345"),
                             march15, QStringLiteral("قديم")));
    ASSERT_TRUE(m.changeLine(serialOf(m, QStringLiteral("411"), false), QStringLiteral("35"), QStringLiteral("411"),
                             march15, QStringLiteral("قديم")));
    // Taken after the line changes, so the snapshot already reflects the balance copy those
    // changes empty.
    const QStringList before = books();
    // The second line's balance copy fails after the first line is written everywhere.
    Fail_On_Account(conn(), QStringLiteral("balancesheet"), QStringLiteral("insert"), QStringLiteral("411"));
    // The save also moves the date to April, and that move must roll back with the rest.
    EXPECT_THROW(m.save(QDate(2019, 4, 1), QStringLiteral("جديد")), DbError);
    // The failed save leaves the four tables as the snapshot holds them.
    EXPECT_EQ(books(), before);
    // The buffer still holds both changed lines after the failure.
    EXPECT_EQ(m.lines().rowCount(), 2);

    Stop_Failing(conn());
    // Once the trigger is gone, saving the same buffer writes 35 on each side.
    m.save(march15, QStringLiteral("جديد"));   // the entry is still loaded: saving again works
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen + daeen from details order by accno")),
              (QStringList{QStringLiteral("12345|35.000"), QStringLiteral("411|35.000")}));
}

TEST_F(EntryModificationTest, RefusalsNameTheFieldToPutRight)
{
    Seed_Entry(conn(), 8, march15, {{"111", "5", "0"}, {"411", "0", "5"}}, QStringLiteral("x"));
    EntryModification m(conn(), QStringLiteral("ali"));
    try {
        // Before any load there is no entry to save, and the refusal says so.
        m.save(march15, QStringLiteral("x"));
        ADD_FAILURE() << "saved without an entry";
    } catch (const InputError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("يجب تحديد القيد"));
    }
    ASSERT_TRUE(m.load(QStringLiteral("8"), 3, 2019));
    // The serial of the 111 debit row, reused by every case below.
    const int sn = serialOf(m, QStringLiteral("111"), true);
    const struct {
        const char *amount;
        const char *account;
        EntryRefusal::Field field;
        const char *message;
    } cases[] = {
        {"", "111", EntryRefusal::Field::Amount, "يجب تحديد المبلغ"},
        {"5", "", EntryRefusal::Field::Account, "يجب تحديد رقم الحساب"},
        {"5", "777", EntryRefusal::Field::Account, "يجب تحديد الحساب"},
    };
    for (const auto &c : cases) {
        try {
            m.changeLine(sn, QString::fromLatin1(c.amount), QString::fromLatin1(c.account), march15, QStringLiteral("x"));
            ADD_FAILURE() << "accepted " << c.message;
        } catch (const EntryRefusal &e) {
            EXPECT_EQ(e.field(), c.field);
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    try {
        // The helper's line carries an account name, so account 777 is accepted even though it is
        // missing from the chart.
        m.addLine(true, QStringLiteral("5"), Entry_Line("8", march15, QStringLiteral("777"), "5"));
    } catch (const EntryRefusal &) {
        ADD_FAILURE() << "the name field decides, as on the screen";
    }
    EntryRegistration::Line nameless = Entry_Line("8", march15, QStringLiteral("777"), "5");
    // Without the name, the same line is refused.
    nameless.accName.clear();
    EXPECT_THROW(m.addLine(true, QStringLiteral("5"), nameless), EntryRefusal);
    // No row with that serial: nothing to change.
    EXPECT_FALSE(m.changeLine(-1, QStringLiteral("5"), QStringLiteral("111"), march15, QStringLiteral("x")));
}

TEST_F(EntryModificationTest, AnotherOperatorsBufferIsLeftAlone)
{
    Seed_Entry(conn(), 9, march15, {{"111", "5", "0"}, {"411", "0", "5"}}, QStringLiteral("x"));
    EntryModification sara(conn(), QStringLiteral("sara"));
    // The other operator's buffer holds one line before the first operator loads and saves.
    sara.addLine(true, QStringLiteral("3"), Entry_Line("1", march15, QStringLiteral("111"), "3"));
    EntryModification ali(conn(), QStringLiteral("ali"));
    ASSERT_TRUE(ali.load(QStringLiteral("9"), 3, 2019));
    ali.save(march15, QStringLiteral("x"));
    // Loading and saving by the first operator leaves the other operator's buffer line in place.
    EXPECT_EQ(sara.lines().rowCount(), 1);
}

// A line written by an older tool or by hand may hold a debit and a credit at once: it is
// loaded as one row on each side, and saving the entry as it was keeps both amounts.
TEST_F(EntryModificationTest, ALineHoldingBothSidesIsLoadedWholeAndKeptOnSaving)
{
    // The 1101 line debits 7 and credits 4 at once; the other two lines balance at 100.
    Seed_Entry(conn(), 5, march15, {{"111", "100", "0"}, {"411", "0", "100"}, {"1101", "7", "4"}}, QStringLiteral("x"));
    const auto sums = [this] {
        return Rows_Of(conn(), QStringLiteral("select accno, sum(madeen), sum(daeen) from details group by accno order by accno"));
    };
    const QStringList before = sums();
    EntryModification m(conn(), QStringLiteral("ali"));
    ASSERT_TRUE(m.load(QStringLiteral("5"), 3, 2019));
    // The both-sides line comes back as two buffer rows, one debit of 7 and one credit of 4.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen from tempentity2 order by sn")),
              (QStringList{QStringLiteral("111|100.000|0.000"), QStringLiteral("411|0.000|100.000"),
                           QStringLiteral("1101|7.000|0.000"), QStringLiteral("1101|0.000|4.000")}));
    const EntryTotals totals = m.totals();
    // Debits 100 + 7 = 107 against credits 100 + 4 = 104.
    EXPECT_EQ(totals.debit, Amount::fromDinars(107));
    EXPECT_EQ(totals.credit, Amount::fromDinars(104));
    // Unequal as it stands in the ledger, so it is refused rather than saved without the line.
    EXPECT_THROW(m.save(march15, QStringLiteral("x")), InputError);
    EXPECT_EQ(sums(), before);
    // A credit of 3 on 411 brings credits to 104 + 3 = 107.
    m.addLine(false, QStringLiteral("3"), Entry_Line("5", march15, QStringLiteral("411"), "3"));
    m.save(march15, QStringLiteral("x"));
    // The 1101 line keeps both amounts, and 411 sums its two rows, 100 + 3 = 103; accounts sort as
    // text, so 1101 comes before 111.
    EXPECT_EQ(sums(), (QStringList{QStringLiteral("1101|7.000|4.000"), QStringLiteral("111|100.000|0.000"),
                                   QStringLiteral("411|0.000|103.000")}));
}

// An older line of nothing on either side carries its statement and document only: saving
// the entry as it was, from the modification screen or from the journal's modify mode, keeps
// the line and what it says.
TEST_F(EntryModificationTest, ALineOfNothingKeepsItsStatementWhenTheEntryIsSavedAsItWas)
{
    const auto details = [this] {
        return Rows_Of(conn(), QStringLiteral("select entityno, xdate, accno, madeen, daeen, description, moredesc, docno "
                                              "from details order by accno, madeen, moredesc"));
    };
    const struct
    {
        const char *path;
        std::function<void()> loadAndSave;
    } paths[] = {
        {"modification screen",
         [this] {
             EntryModification m(conn(), QStringLiteral("ali"));
             ASSERT_TRUE(m.load(QStringLiteral("6"), 3, 2019));
             EXPECT_EQ(m.lines().rowCount(), 3);
             m.save(march15, QStringLiteral("قيد"));
         }},
        {"journal in modify mode",
         [this] {
             EntryRegistration journal(conn(), QStringLiteral("ali"));
             const EntryRegistration::LoadedEntry loaded = journal.load(QStringLiteral("6"), march15);
             journal.registerModified(QStringLiteral("6"), loaded.date, march15, loaded.description, loaded.description);
         }},
    };
    for (const auto &p : paths) {
        SCOPED_TRACE(p.path);
        emptyLedger();
        // The 12345 line carries nothing on either side; the UPDATE gives it a statement of its
        // own to check after the save.
        Seed_Entry(conn(), 6, march15, {{"111", "50", "0"}, {"411", "0", "50"}, {"12345", "0", "0"}}, QStringLiteral("قيد"));
        conn().execute(QStringLiteral("UPDATE details SET moredesc = 'ملاحظة للمراجع' WHERE accno = '12345'"));
        // Snapshot of every details column a save could change, ordered so the zero line has a
        // fixed place.
        const QStringList before = details();
        // Each path loads entry 6 and saves it with its date and description unchanged.
        p.loadAndSave();
        EXPECT_EQ(details(), before);
    }
}

// An entry an older workstation left with a date no calendar has loads, says the date it holds,
// proposes the nearest day of its month, and moves to the date the operator saves it under.
TEST_F(EntryModificationTest, AnEntryOfADateNoCalendarHasLoadsAndMovesToAValidOne)
{
    const struct
    {
        const char *stored;   // null: none
        QString shown;
        QDate proposed;
    } cases[] = {
        {"2019-02-30", QStringLiteral("2019-02-30"), QDate(2019, 2, 28)},
        {"2019-02-00", QStringLiteral("2019-02-00"), QDate(2019, 2, 1)},
        {nullptr, QStringLiteral("بلا تاريخ"), QDate(2019, 2, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        emptyLedger();
        // Invalid dates are let in for the seed inserts only; the session mode is restored right
        // after.
        conn().execute(QStringLiteral("SET SESSION sql_mode='ALLOW_INVALID_DATES'"));
        // Lines go into details and balancesheet only; accounts 111 and 411 are too short for
        // analysis copies.
        for (const char *table : {"details", "balancesheet"}) {
            conn().execute(QStringLiteral("insert into %1 (entityno, mon, yr, xdate, accno, madeen, daeen, description) values "
                                          "(7, '02', '2019', %2, '111', 12, 0, 'قديم'), (7, '02', '2019', %2, '411', 0, 12, 'قديم')")
                               .arg(QLatin1String(table),
                                    c.stored ? QStringLiteral("'%1'").arg(QLatin1String(c.stored)) : QStringLiteral("NULL")));
        }
        conn().execute(QStringLiteral("SET SESSION sql_mode='%1'").arg(QLatin1String(Connection::sessionSqlMode())));
        // The entitydesc row holds the month and year as numbers, 2 and 2019.
        conn().execute(QStringLiteral("insert into entitydesc (entityno, entitymonth, entityyear, entitydesc) values (7, 2, 2019, 'قديم')"));

        EntryModification m(conn(), QStringLiteral("ali"));
        const auto loaded = m.load(QStringLiteral("7"), 2, 2019);
        ASSERT_TRUE(loaded);
        // storedDate shows the stored text as it is, or the fallback text when the date is NULL.
        EXPECT_EQ(loaded->storedDate, c.shown);
        EXPECT_EQ(loaded->date, c.proposed);
        EXPECT_EQ(loaded->description, QStringLiteral("قديم"));
        EXPECT_EQ(m.lines().rowCount(), 2);
        // Saving under February 27 rewrites the date of both lines, in the same month 02.
        m.save(QDate(2019, 2, 27), QStringLiteral("قديم"));
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, mon, yr, xdate, accno, madeen, daeen from details order by accno")),
                  (QStringList{QStringLiteral("7|02|2019|2019-02-27|111|12.000|0.000"),
                               QStringLiteral("7|02|2019|2019-02-27|411|0.000|12.000")}));
    }
}

// Numbers given per month repeat in every month; after a switch to one sequence a year the
// number names several entries, and loading it would make them one on saving.
TEST_F(EntryModificationTest, UnderOneSequenceANumberOfSeveralMonthsIsRefusedNotMerged)
{
    // Entry 1 appears in January and February 2019, and entry 2 in February only.
    Seed_Entry(conn(), 1, QDate(2019, 1, 10), {{"111", "10", "0"}, {"411", "0", "10"}}, QStringLiteral("يناير"));
    Seed_Entry(conn(), 1, QDate(2019, 2, 10), {{"111", "20", "0"}, {"411", "0", "20"}}, QStringLiteral("فبراير"));
    Seed_Entry(conn(), 2, QDate(2019, 2, 11), {{"111", "5", "0"}, {"411", "0", "5"}}, QStringLiteral("الثاني"));
    // Stored by an older release, which let the switch through.
    conn().execute(QStringLiteral("insert into sermethod (SerMethod) values (1)"));
    const QStringList before = books();
    const QString expected = QStringLiteral("رقم القيد 1 لسنة 2019 (الاشهر 01 و02) يعود الى اكثر من قيد، ولا يمكن عرضه "
                                            "بتسلسل واحد لكل السنة؛ يعرض كل منها بطريقة التسلسل لكل شهر");
    EntryModification m(conn(), QStringLiteral("ali"));
    m.readMethod();
    // Loading entry 1 is refused instead of taking in both months' lines as one entry.
    EXPECT_EQ(refusal([&] { m.load(QStringLiteral("1"), 2, 2019); }), expected);
    // After the refusal no entry is loaded, so the save below is refused as well.
    EXPECT_FALSE(m.loaded());
    EXPECT_THROW(m.save(QDate(2019, 2, 10), QStringLiteral("x")), InputError);
    EntryRegistration journal(conn(), QStringLiteral("ali"));
    // The journal's load is refused with the same message.
    EXPECT_EQ(refusal([&] { journal.load(QStringLiteral("1"), QDate(2019, 2, 1)); }), expected);
    EXPECT_EQ(books(), before);
    // A number of one month is found as before.
    ASSERT_TRUE(m.load(QStringLiteral("2"), 7, 2019));
    EXPECT_EQ(m.loaded()->description, QStringLiteral("الثاني"));
}

} // namespace
