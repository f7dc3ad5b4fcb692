/*
 * Tests LedgerWriter against a company database whose ledger and description tables are emptied
 * before each case. The tests check which tables each writer fills, the column values of every
 * row, and that a long entry written whole matches the same lines written one by one. They also
 * check that the session-variable batch stores what a direct write stores, and how descriptions
 * are stored and found. Results are read back as text rows, mostly through written(), and several
 * tests call SetUp again inside a loop so each case starts from empty tables.
 */
#include "store/ledger/entitydesc.h"
#include "store/ledger/ledgerwriter.h"
#include "store/query.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/queryrows.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace {

using Rows = QList<QStringList>;
using Writer = LedgerWriter::Writer;

class LedgerWriterTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // Returns early if the base setup failed fatally, so nothing is emptied through a
        // connection that was never set up.
        if (HasFatalFailure())
            return;
        // Emptying these four tables makes row counts and whole-table comparisons depend only on
        // what the current case writes.
        db().empty({"details", "analysis", "balancesheet", "entitydesc"});
    }

    static Rows rows(const QString &sql) { return Cells_Of(conn(), sql); }

    // The three ledger tables in serial order, without the serials themselves (they depend on
    // what went before), and the descriptions.
    static Rows written()
    {
        Rows all;
        for (const char *table : {"details", "analysis", "balancesheet"}) {
            // A one-cell row holding the table name opens each block, so rows shifting from one
            // table to another cannot compare equal by coincidence.
            all.append(QStringList{QString::fromLatin1(table)});
            Rows table_rows = rows(QStringLiteral("select * from %1 order by sn").arg(QLatin1String(table)));
            for (QStringList &row : table_rows)
                row.removeFirst();
            all += table_rows;
        }
        all.append(QStringList{QStringLiteral("entitydesc")});
        all += rows(QStringLiteral("select entityno, entitydesc, entitymonth, entityyear from entitydesc order by 1"));
        return all;
    }

    static int count(const char *table)
    {
        // With no result row, the double value(0) gives an empty string, which toInt turns into 0.
        return rows(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).value(0).value(0).toInt();
    }
};

const QDate kDate(2019, 3, 15);

TEST_F(LedgerWriterTest, EachWayOfWritingReachesItsOwnCopies)
{
    // Each case gives a writer, an account and how many analysis and balancesheet rows one line
    // yields; details always gets one row and entitydesc none. For example, NewEntry on 411 gives
    // no analysis row but one balancesheet row, while on 1201 it gives one of each, and
    // StatementTransfer writes details only.
    const struct {
        Writer writer;
        const char *accNo;
        int analysis, balanceSheet;
    } cases[] = {
        {Writer::NewEntry, "411", 0, 1},          {Writer::NewEntry, "1201", 1, 1},
        {Writer::AdjustingEntry, "411", 0, 1},    {Writer::AdjustingEntry, "1201", 1, 1},
        {Writer::ModifiedEntry, "1201", 0, 1},    {Writer::ModifiedEntry, "12011", 1, 1},
        {Writer::ClosingStock, "1201", 0, 1},     {Writer::ClosingStock, "12011", 1, 1},
        {Writer::StatementTransfer, "12011", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.writer) << " " << c.accNo);
        // Re-emptying the tables keeps each case's counts from adding to the previous one's.
        SetUp();
        LedgerWriter::write(conn(), c.writer, 7, kDate, QStringLiteral("قيد"),
                            {{true, Amount::fromDinars(5), QString::fromLatin1(c.accNo), {}, {}}});
        EXPECT_EQ(count("details"), 1);
        EXPECT_EQ(count("analysis"), c.analysis);
        EXPECT_EQ(count("balancesheet"), c.balanceSheet);
        EXPECT_EQ(count("entitydesc"), 0);
    }
}

TEST_F(LedgerWriterTest, EachRowCarriesTheWholeLineWithItsAmountOnItsSide)
{
    // The debit is given to four places as 12.3456 and the credit as 12.346; both are stored as
    // 12.346 with three decimals.
    const qint64 first = LedgerWriter::write(
        conn(), Writer::NewEntry, 7, kDate, QStringLiteral("شراء اثاث"),
        {{true, Amount::parseCurrency("12.3456"), "1201", QStringLiteral("فاتورة"), "D-17"},
         {false, Amount::parseCurrency("12.346"), "2101", {}, {}}});
    // The debit line's amount goes in madeen and the credit line's in daeen, with 0.000 on the
    // other side; the month is stored zero-padded as "03" and the date in ISO form.
    EXPECT_EQ(rows("select docxtype, docxprefix, docxno, entityno, mon, yr, xdate, accno, madeen, daeen, "
                   "description, moredesc, docno, applyx from details order by sn"),
              (Rows{{"MJ", "", "", "7", "03", "2019", "2019-03-15", "1201", "12.346", "0.000",
                     QStringLiteral("شراء اثاث"), QStringLiteral("فاتورة"), "D-17", "0"},
                    {"MJ", "", "", "7", "03", "2019", "2019-03-15", "2101", "0.000", "12.346",
                     QStringLiteral("شراء اثاث"), "", "", "0"}}));
    // The value returned by write is the smallest serial among the written details rows.
    EXPECT_EQ(first, rows("select min(sn) from details").value(0).value(0).toLongLong());
    for (const char *table : {"analysis", "balancesheet"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(rows(QStringLiteral("select entityno, mon, yr, xdate, accno, madeen, daeen, description from %1 "
                                      "order by sn").arg(QLatin1String(table))),
                  (Rows{{"7", "03", "2019", "2019-03-15", "1201", "12.346", "0.000", QStringLiteral("شراء اثاث")},
                        {"7", "03", "2019", "2019-03-15", "2101", "0.000", "12.346", QStringLiteral("شراء اثاث")}}));
    }
}

// A whole entry at once gives the rows, in the same order, that writing it line by line gives;
// an entry longer than one statement takes is split without losing or reordering a row.
TEST_F(LedgerWriterTest, ALongEntryKeepsItsOrderAcrossStatements)
{
    std::vector<LedgerWriter::Line> lines;
    for (int i = 0; i < 450; ++i)
        lines.push_back({i % 2 == 0, Amount::fromThousandths(1000 + i), i % 3 ? "1201" : "411",
                         QStringLiteral("بيان %1").arg(i), QString::number(i)});
    // Written first as one call, then line by line after re-emptying, with the same entry number,
    // date and description.
    LedgerWriter::write(conn(), Writer::NewEntry, 7, kDate, QStringLiteral("قيد طويل"), lines);
    const Rows atOnce = written();
    SetUp();
    for (const LedgerWriter::Line &line : lines)
        LedgerWriter::write(conn(), Writer::NewEntry, 7, kDate, QStringLiteral("قيد طويل"), {line});
    // 4 table-name rows, 450 details rows, 300 analysis rows (only the 1201 lines, since the 150
    // lines with i divisible by 3 use 411, which gives none), 450 balancesheet rows and no
    // description rows.
    EXPECT_EQ(atOnce.size(), 4 + 450 + 300 + 450);
    EXPECT_EQ(atOnce, written());
}

// The registration's batch carries no value in its text, only the names of session variables:
// what it stores must be what a direct write stores, row for row.
TEST_F(LedgerWriterTest, TheBatchStoresWhatTheDirectWriteStores)
{
    // The quotes and backslash here, and in the line texts below, would break the statements if
    // values were pasted into the SQL text instead of bound.
    const QString description = QStringLiteral("قيد 'مقتبس' \\ تجربة");
    const std::vector<LedgerWriter::Line> lines = {
        {true, Amount::parseCurrency("100.125"), "110101", QStringLiteral("بيان ' اول"), "D-1"},
        {false, Amount::parseCurrency("60"), "411", {}, {}},
        {false, Amount::parseCurrency("40.125"), "2101", QStringLiteral("ثالث"), "D'3"},
    };
    for (const Writer writer : {Writer::NewEntry, Writer::ModifiedEntry, Writer::StatementTransfer}) {
        SCOPED_TRACE(static_cast<int>(writer));
        SetUp();
        // Names of the session variables the batch reads for entry number, month and year as text,
        // date, description, and month and year as integers.
        const LedgerWriter::EntryVariables entry{"@t_no", "@t_mon", "@t_yr", "@t_date", "@t_desc", "@t_month", "@t_year"};
        const LedgerWriter::Batch batch = LedgerWriter::batch(writer, lines, entry);
        Query set(conn());
        // One SET statement assigns the entry variables from bound parameters, followed by the
        // variables lineAssignments names for each line; bindLine binds line i's values to them.
        QStringList assignments{QStringLiteral("@t_no= :N, @t_mon= :M, @t_yr= :Y, @t_date= :D, @t_desc= :S, "
                                               "@t_month= :MI, @t_year= :YI")};
        for (size_t i = 0; i < lines.size(); ++i)
            assignments << LedgerWriter::lineAssignments(static_cast<int>(i));
        set.add(QStringLiteral("Set ") + assignments.join(QStringLiteral(", ")));
        set.bindInt("N", 9).bindText("M", "03").bindText("Y", "2019").bindDate("D", kDate).bindText("S", description);
        set.bindInt("MI", 3).bindInt("YI", 2019);
        for (size_t i = 0; i < lines.size(); ++i)
            LedgerWriter::bindLine(set, static_cast<int>(i), lines[i]);
        set.exec();
        // Copies run first, then the description, then details; no account number may appear in
        // any statement text, since values reach it only through the variables.
        for (const QString &statement : batch.copies + QStringList{batch.description, batch.details}) {
            for (const LedgerWriter::Line &line : lines)
                EXPECT_FALSE(statement.contains(line.accNo)) << statement.toStdString();
            conn().execute(statement);
        }
        const Rows fromBatch = written();

        SetUp();
        // Entry number 9 matches the value bound to N above, so both paths write the same rows.
        LedgerWriter::write(conn(), writer, 9, kDate, description, lines);
        LedgerWriter::writeDescription(conn(), 9, kDate, description);
        EXPECT_EQ(fromBatch, written());
    }
}

TEST_F(LedgerWriterTest, TheDescriptionStoresTheMonthWithoutZeroAndIsFoundByIntegers)
{
    LedgerWriter::writeDescription(conn(), 5, QDate(2019, 3, 31), QStringLiteral("قيد افتتاح السنة"));
    // The month is stored as "3", unlike details, which stores "03".
    EXPECT_EQ(rows("select entityno, EntityMonth, EntityYear, entitydesc from entitydesc"),
              (Rows{{"5", "3", "2019", QStringLiteral("قيد افتتاح السنة")}}));

    // A row written by another workstation with a leading zero is found by the same integer.
    conn().execute(QStringLiteral("insert into entitydesc (EntityYear, EntityMonth, entityno, entitydesc) "
                                  "values ('2019', '04', 6, 'april')"));
    const struct {
        int entityNo, month, year;
        const char *expected;
    } cases[] = {
        {5, 3, 2019, "قيد افتتاح السنة"},
        {6, 4, 2019, "april"},
        {5, 4, 2019, ""},   // other month
        {5, 3, 2018, ""},   // other year
        {7, 3, 2019, ""},   // entry without description
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.entityNo << " " << c.month << "/" << c.year);
        // The lookup takes integers, so the row stored with '04' is found by month 4, and a lookup
        // with no matching row returns an empty string.
        EXPECT_EQ(Get_EntityDesc(conn(), c.entityNo, c.month, c.year), QString::fromUtf8(c.expected));
    }
}

} // namespace
