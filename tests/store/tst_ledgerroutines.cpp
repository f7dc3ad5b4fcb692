/*
 * Checks the ledger routines against a real company database. It covers writing and deleting
 * entry-buffer lines and refusing bad integer and serial texts before any write. It covers
 * deleting and renumbering entries across details, analysis and balancesheet, and next entry
 * numbers. It also covers statement lists, look-ups, asset updates and table clearing.
 * LedgerRoutinesTest empties every table the routines touch before each test, and helpers write
 * rows with plain SQL, so the routine under test is the only code that changes them. Results are
 * read back as rows of text through Cells_Of, so expectations compare stored values as the server
 * prints them, such as 0.125 and 2.000.
 */
#include "store/inputerror.h"
#include "store/ledger/assetroutines.h"
#include "store/ledger/entitydesc.h"
#include "store/ledger/entrybuffer.h"
#include "store/ledger/ledgerline.h"
#include "store/ledger/ledgerlines.h"
#include "store/ledger/lookups.h"
#include "store/ledger/statementlists.h"
#include "store/ledger/totals.h"
#include "store/ledger/worktables.h"
#include "store/query.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/queryrows.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace {

using Rows = QList<QStringList>;

Amount amount(const char *text)
{
    // Uses the strict parser, so a text with more than three decimals throws InputError here.
    return Amount::parse(QString::fromUtf8(text));
}

class LedgerRoutinesTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // The tables are emptied only after the base set-up succeeded; on a fatal failure there,
        // db() is not used.
        if (HasFatalFailure())
            return;
        db().empty(touchedTables());
    }

    static QStringList touchedTables()
    {
        return {QStringLiteral("details"),   QStringLiteral("analysis"),    QStringLiteral("balancesheet"),
                QStringLiteral("entitydesc"), QStringLiteral("tempentity"),  QStringLiteral("tempentity2"),
                QStringLiteral("acclist"),   QStringLiteral("thismonth"),   QStringLiteral("percentage"),
                QStringLiteral("depts"),     QStringLiteral("asset"),       QStringLiteral("madeen"),
                QStringLiteral("daeen"),     QStringLiteral("sheet"),       QStringLiteral("motajara"),
                QStringLiteral("takaleef"),  QStringLiteral("arbahkhasaer"), QStringLiteral("erad_masrof"),
                QStringLiteral("mezania"),   QStringLiteral("tempbalance")};
    }

    static Rows rows(const QString &sql) { return Cells_Of(conn(), sql); }

    static void run(const QString &sql) { conn().execute(sql); }

    // The whole content of the tables a refused call could have touched.
    static Rows snapshot()
    {
        Rows all;
        for (const char *table : {"details", "analysis", "balancesheet", "entitydesc", "tempentity",
                                  "tempentity2", "asset"}) {
            all.append(QStringList{QString::fromLatin1(table)});
            // Each table's rows follow a row holding its name. They are ordered by the first four
            // columns, so two snapshots of the same content compare equal.
            all.append(rows(QStringLiteral("select * from %1 order by 1, 2, 3, 4").arg(QLatin1String(table))));
        }
        return all;
    }

    // A registered line in all three entry tables, written without the routines under test.
    static void addEntryLine(int entityNo, const QString &mon, const QString &yr, const QString &accNo = "11",
                             const QString &debit = "1", const QString &credit = "0")
    {
        // One values list serves all three tables. The first arg fills %1, and the multi-argument
        // arg fills %2 to %6 in order, so the date reads yr-mon-01. For (1, "03", "2019") with the
        // defaults, it gives 1, '03', '2019', '2019-03-01', '11', 1, 0.
        const QString values = QStringLiteral("%1, '%2', '%3', '%3-%2-01', '%4', %5, %6")
                                    .arg(entityNo).arg(mon, yr, accNo, debit, credit);
        // details also takes a document type and prefix, which the other two tables are written
        // without.
        run(QStringLiteral("insert into details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, "
                           "madeen, daeen) values ('MJ', '', %1)").arg(values));
        for (const char *table : {"analysis", "balancesheet"})
            run(QStringLiteral("insert into %1 (entityno, mon, yr, xdate, accno, madeen, daeen) values (%2)")
                    .arg(QLatin1String(table), values));
    }

    static Rows entries(const QString &table)
    {
        // Ordered by year, month and entry number, so the lines of one entry sit together.
        return rows(QStringLiteral("select entityno, mon, yr from %1 order by yr, mon, entityno").arg(table));
    }

    static qint64 lastSerial(const QString &table)
    {
        // Largest sn in the table, or 0 when there is none, since an empty or missing cell
        // converts to 0.
        return rows(QStringLiteral("select max(sn) from %1").arg(table)).value(0).value(0).toLongLong();
    }
};

// ---- entry buffer ---------------------------------------------------------------------------

TEST_F(LedgerRoutinesTest, BufferInsertsWriteTheWholeRowOnOneSide)
{
    struct Case
    {
        const char *table;
        void (*insert)(Connection &, const BufferLine &);
        const char *madeen, *daeen;
    };
    // Insert_TempEntity_Line picks the side with its bool, while tempentity2 has one routine per
    // side. Each row must carry the amount on that side only, zero on the other, and attachno 0.
    const Case cases[] = {
        {"tempentity", [](Connection &c, const BufferLine &l) { Insert_TempEntity_Line(c, l, true); }, "0.125", "0.000"},
        {"tempentity", [](Connection &c, const BufferLine &l) { Insert_TempEntity_Line(c, l, false); }, "0.000", "0.125"},
        {"tempentity2", Insert_TempEntity2_Debit, "0.125", "0.000"},
        {"tempentity2", Insert_TempEntity2_Credit, "0.000", "0.125"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << " " << c.madeen);
        db().empty({"tempentity", "tempentity2"});
        BufferLine line;
        line.entityNo = "3";
        line.mon = "02";
        line.yr = "2021";
        line.description = QStringLiteral("مصاريف");
        line.moreDesc = QStringLiteral("نقل");
        line.docNo = "44";
        line.amount = amount("0.125");
        line.accNo = "5102";
        line.aName = QStringLiteral("مصروف النقل");
        line.date = QDate(2021, 2, 28);
        c.insert(conn(), line);
        EXPECT_EQ(rows(QStringLiteral("select entityno, mon, yr, xdate, accno, aname, madeen, daeen, description, "
                                      "moredesc, docno, attachno from %1").arg(QLatin1String(c.table))),
                  (Rows{{"3", "02", "2021", "2021-02-28", "5102", QStringLiteral("مصروف النقل"), c.madeen, c.daeen,
                         QStringLiteral("مصاريف"), QStringLiteral("نقل"), "44", "0"}}));
        // Exactly one row across both buffers, so no routine wrote to the other buffer as well.
        EXPECT_EQ(rows("select (select count(*) from tempentity) + (select count(*) from tempentity2)"),
                  (Rows{{"1"}}));
    }
}

TEST_F(LedgerRoutinesTest, BufferLineDeleteRemovesOnlyThatSerialOfItsOwnBuffer)
{
    struct Case
    {
        const char *table, *otherTable;
        void (*insert)(Connection &, const BufferLine &);
        void (*remove)(Connection &, const QString &, const QString &);
    };
    const Case cases[] = {
        {"tempentity", "tempentity2", [](Connection &c, const BufferLine &l) { Insert_TempEntity_Line(c, l, true); },
         Delete_TempEntity_Line},
        {"tempentity2", "tempentity", Insert_TempEntity2_Debit, Delete_TempEntity2_Line},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        db().empty({"tempentity", "tempentity2"});
        const QString table = QLatin1String(c.table);
        const QString other = QLatin1String(c.otherTable);
        BufferLine line{"1", "01", "2021", "", "", "", amount("1"), "11", "", QDate(2021, 1, 1), {}, {}};
        c.insert(conn(), line);
        const qint64 doomed = lastSerial(table);
        line.accNo = "12";
        c.insert(conn(), line);
        // The other buffer holds a line under the same serial, which must survive.
        run(QStringLiteral("insert into %1 (sn, entityno, accno) values (%2, 1, '99')").arg(other).arg(doomed));

        // Only the first line's serial is removed, and only from its own buffer; the second line
        // and the other buffer's row under the same serial stay.
        c.remove(conn(), QString::number(doomed), {});
        EXPECT_EQ(rows(QStringLiteral("select accno from %1").arg(table)), (Rows{{"12"}}));
        EXPECT_EQ(rows(QStringLiteral("select accno from %1").arg(other)), (Rows{{"99"}}));
    }
}

// ---- refused input --------------------------------------------------------------------------

TEST_F(LedgerRoutinesTest, TextThatIsNotAnIntegerIsRefusedBeforeAnythingIsWritten)
{
    // Entry 1 of January 2019 is there, so a bad text read leniently as 1 would show.
    addEntryLine(1, "01", "2019");
    run("insert into entitydesc (entityno, entitymonth, entityyear, entitydesc) values (1, 1, 2019, 'x')");
    BufferLine buffer{"1", "01", "2019", "", "", "", amount("1"), "11", "", QDate(2019, 1, 1), {}, {}};
    Insert_TempEntity_Line(conn(), buffer, true);
    Insert_TempEntity2_Debit(conn(), buffer);
    run("insert into asset (name, accno, qty) values ('car', '15', 1)");
    // Serials are read after the rows exist, so the serial calls below build on live rows.
    const QString bufferSn = QString::number(lastSerial("tempentity"));
    const QString buffer2Sn = QString::number(lastSerial("tempentity2"));
    const QString assetSn = QString::number(lastSerial("asset"));
    // Every table a refused call could reach is captured here and compared once all calls have
    // run.
    const Rows before = snapshot();

    struct Call
    {
        const char *name;
        const char *field;   // how the refusal names the text
        std::function<void(const QString &)> call;
        // Set for the serial calls, which skip blank texts.
        bool blankIsValid = false;
    };
    const Call calls[] = {
        {"buffer entry", "رقم القيد", [&](const QString &t) { auto l = buffer; l.entityNo = t; Insert_TempEntity_Line(conn(), l, true); }},
        {"buffer month", "الشهر", [&](const QString &t) { auto l = buffer; l.mon = t; Insert_TempEntity_Line(conn(), l, false); }},
        {"buffer2 year", "العام", [&](const QString &t) { auto l = buffer; l.yr = t; Insert_TempEntity2_Debit(conn(), l); }},
        {"buffer2 entry", "رقم القيد", [&](const QString &t) { auto l = buffer; l.entityNo = t; Insert_TempEntity2_Credit(conn(), l); }},
        {"delete in year, entry", "رقم القيد", [&](const QString &t) { Delete_Entity_In_Year(conn(), t, "2019"); }},
        {"delete in year, year", "العام", [&](const QString &t) { Delete_Entity_In_Year(conn(), "1", t); }},
        {"delete in month, entry", "رقم القيد", [&](const QString &t) { Delete_Entity_In_Month(conn(), t, "01", "2019"); }},
        {"delete in month, month", "الشهر", [&](const QString &t) { Delete_Entity_In_Month(conn(), "1", t, "2019"); }},
        {"delete in month, year", "العام", [&](const QString &t) { Delete_Entity_In_Month(conn(), "1", "01", t); }},
        {"shift in month, month", "الشهر", [&](const QString &t) { Shift_Entity_Numbers_In_Month(conn(), 1, t, "2019"); }},
        {"shift in month, year", "العام", [&](const QString &t) { Shift_Entity_Numbers_In_Month(conn(), 1, "01", t); }},
        {"next in month, month", "الشهر", [&](const QString &t) { Next_Entity_No_In_Month(conn(), t, "2019"); }},
        {"next in month, year", "العام", [&](const QString &t) { Next_Entity_No_In_Month(conn(), "01", t); }},
        {"buffer line", "الرقم التسلسلي", [&](const QString &t) { Delete_TempEntity_Line(conn(), bufferSn + t); }, true},
        {"buffer2 line", "الرقم التسلسلي", [&](const QString &t) { Delete_TempEntity2_Line(conn(), buffer2Sn + t); }, true},
        {"asset delete", "الرقم التسلسلي", [&](const QString &t) { Delete_Asset(conn(), assetSn + t); }, true},
        {"asset quantity, serial", "الرقم التسلسلي", [&](const QString &t) { Update_Asset_Qty(conn(), assetSn + t, "0"); }, true},
    };
    // The serial calls append the text to a live serial, so a lenient reading would remove it.
    const char *badTexts[] = {"", " ", "abc", "1x", "1.5", "1,0", "١", "0x1", "99999999999", "1 2"};
    for (const Call &c : calls) {
        // 99999999999 lies past the largest 32-bit int, the limit
        // IntegerTextsMayCarryBlanksAndSign pins at 2147483647.
        for (const char *bad : badTexts) {
            const QString text = QString::fromUtf8(bad);
            // A blank appended to a live serial trims back to that serial;
            // SerialsOfTheBufferAndAssetsAreRefusedWhenEmpty covers blank serials on their own.
            if (c.blankIsValid && text.trimmed().isEmpty())
                continue;
            SCOPED_TRACE(testing::Message() << c.name << " with «" << bad << "»");
            try {
                c.call(text);
                ADD_FAILURE() << "accepted";
            } catch (const InputError &e) {
                // The refusal message must begin with the name of the field whose text was bad.
                EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.field))) << e.message().toStdString();
            }
        }
    }
    // No call may have written anything.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(LedgerRoutinesTest, SerialsOfTheBufferAndAssetsAreRefusedWhenEmpty)
{
    run("insert into asset (name, accno, qty) values ('car', '15', 1)");
    const std::function<void(const QString &)> calls[] = {
        [](const QString &t) { Delete_TempEntity_Line(conn(), t); },
        [](const QString &t) { Delete_TempEntity2_Line(conn(), t); },
        [](const QString &t) { Delete_Asset(conn(), t); },
        [](const QString &t) { Update_Asset_Qty(conn(), t, "2"); },
    };
    const Rows before = snapshot();
    for (const auto &call : calls) {
        // Both a null and a blank serial must throw, and the asset row must stay.
        for (const QString &text : {QString(), QStringLiteral("  ")})
            EXPECT_THROW(call(text), InputError);
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(LedgerRoutinesTest, AssetQuantityThatIsNotANumberIsRefused)
{
    run("insert into asset (name, accno, qty) values ('car', '15', 4)");
    const QString sn = QString::number(lastSerial("asset"));
    for (const char *bad : {"", "abc", "2,5", "1e3", "--1"}) {
        SCOPED_TRACE(bad);
        try {
            Update_Asset_Qty(conn(), sn, QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted";
        } catch (const InputError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("الكمية"))) << e.message().toStdString();
        }
    }
    // The quantity stays 4, printed with the column's three decimals.
    EXPECT_EQ(rows("select qty from asset"), (Rows{{"4.000"}}));
}

TEST_F(LedgerRoutinesTest, IntegerTextsMayCarryBlanksAndSign)
{
    struct Case { const char *text; int value; };
    // Checked_Integer trims blanks, drops leading zeros and takes a sign, up to the largest 32-bit
    // int; one more is refused.
    const Case cases[] = {{"7", 7}, {" 7 ", 7}, {"007", 7}, {"+7", 7}, {"-7", -7}, {"2147483647", 2147483647}};
    for (const Case &c : cases)
        EXPECT_EQ(Checked_Integer(QString::fromUtf8(c.text), IntegerField::EntryNo), c.value) << c.text;
    EXPECT_THROW(Checked_Integer("2147483648", IntegerField::EntryNo), InputError);
}

// ---- deleting and renumbering ---------------------------------------------------------------

TEST_F(LedgerRoutinesTest, EntryDeletesRemoveOnlyTheEntryFromAllThreeTables)
{
    struct Case
    {
        const char *name;
        std::function<void()> remove;
        Rows remaining;   // entityno, mon, yr in every entry table
    };
    // Entry 1 of March 2019 has two lines. Both must go from all three tables, while entry 1 of
    // other months or years and entry 2 stay.
    const Case cases[] = {
        {"in month", [] { Delete_Entity_In_Month(conn(), "1", "03", "2019"); },
         Rows{{"1", "03", "2018"}, {"2", "03", "2019"}, {"1", "04", "2019"}}},
        // Later screens pass the month as a number: "3" is March as "03" is.
        {"in month without its zero", [] { Delete_Entity_In_Month(conn(), "1", "3", "2019"); },
         Rows{{"1", "03", "2018"}, {"2", "03", "2019"}, {"1", "04", "2019"}}},
        {"in year", [] { Delete_Entity_In_Year(conn(), "1", "2019"); },
         Rows{{"1", "03", "2018"}, {"2", "03", "2019"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().empty({"details", "analysis", "balancesheet", "entitydesc"});
        addEntryLine(1, "03", "2019", "11", "5", "0");
        addEntryLine(1, "03", "2019", "21", "0", "5");
        addEntryLine(1, "04", "2019");
        addEntryLine(1, "03", "2018");
        addEntryLine(2, "03", "2019");
        run(QStringLiteral("insert into entitydesc (entityno, entitymonth, entityyear, entitydesc) values (1, 3, 2019, 'وصف القيد')"));

        c.remove();
        for (const char *table : {"details", "analysis", "balancesheet"}) {
            SCOPED_TRACE(table);
            EXPECT_EQ(entries(QLatin1String(table)), c.remaining);
        }
        // Deleting an entry's lines leaves its entitydesc text in place.
        EXPECT_EQ(Get_EntityDesc(conn(), 1, 3, 2019), QStringLiteral("وصف القيد"));
    }
}

TEST_F(LedgerRoutinesTest, ShiftsRenumberTheMonthFromTheGivenNumberOn)
{
    struct Case
    {
        const char *name;
        std::function<void()> shift;
        Rows details;
    };
    // Shifting from 2 in March 2019 adds one to every entry numbered 2 or more there, so 2 and 3
    // become 3 and 4 and entry 1 stays. Only details changes.
    const Case cases[] = {
        // The same month of 2018 keeps its numbers, and so does another month of 2019.
        {"one month", [] { Shift_Entity_Numbers_In_Month(conn(), 2, "03", "2019"); },
         Rows{{"1", "03", "2018"}, {"2", "03", "2018"}, {"1", "03", "2019"}, {"3", "03", "2019"},
              {"4", "03", "2019"}, {"2", "04", "2019"}}},
        {"one month without its zero", [] { Shift_Entity_Numbers_In_Month(conn(), 2, "3", "2019"); },
         Rows{{"1", "03", "2018"}, {"2", "03", "2018"}, {"1", "03", "2019"}, {"3", "03", "2019"},
              {"4", "03", "2019"}, {"2", "04", "2019"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().empty({"details", "analysis", "balancesheet"});
        addEntryLine(1, "03", "2018");
        addEntryLine(2, "03", "2018");
        addEntryLine(1, "03", "2019");
        addEntryLine(2, "03", "2019");
        addEntryLine(3, "03", "2019");
        addEntryLine(2, "04", "2019");
        // Taken before the shift; analysis and balancesheet must come out identical.
        const Rows copiesBefore = entries("analysis") + entries("balancesheet");

        c.shift();
        EXPECT_EQ(entries("details"), c.details);
        EXPECT_EQ(entries("analysis") + entries("balancesheet"), copiesBefore);
    }
}

TEST_F(LedgerRoutinesTest, BalanceSheetResetAndPeriodRefresh)
{
    // Three rows: a blank period, a stale period and a null date.
    run("insert into balancesheet (entityno, mon, yr, xdate, accno) values "
        "(1, '', '', '2019-03-05', '11'), (2, '99', '1999', '2018-12-31', '12'), (3, '07', '2017', null, '13')");
    addEntryLine(9, "05", "2020");
    // Leaves a details line with no balancesheet copy, so Reset_BalanceSheet is seen to leave
    // details alone.
    run("delete from balancesheet where entityno = 9");

    // Refresh_BalanceSheet_Period sets mon and yr from xdate. 2019-03-05 gives 03 and 2019, and
    // the stale 99/1999 becomes 12/2018. The row with a null date keeps its 07/2017.
    Refresh_BalanceSheet_Period(conn());
    EXPECT_EQ(rows("select entityno, mon, yr from balancesheet order by entityno"),
              (Rows{{"1", "03", "2019"}, {"2", "12", "2018"}, {"3", "07", "2017"}}));

    Reset_BalanceSheet(conn());
    EXPECT_EQ(rows("select count(*) from balancesheet"), (Rows{{"0"}}));
    EXPECT_EQ(entries("details"), (Rows{{"9", "05", "2020"}}));
}

// ---- next entry number ----------------------------------------------------------------------

TEST_F(LedgerRoutinesTest, NextEntityNoRunsOverTheWholeLedger)
{
    // An empty ledger starts at 1. After that, the next number is the largest entry number in any
    // month or year plus one, so 7 in 2018 gives 8 although 2019 only reaches 3.
    EXPECT_EQ(Next_Entity_No(conn()), QStringLiteral("1"));
    for (int n = 1; n <= 7; ++n)
        addEntryLine(n, "03", "2018");
    for (int n = 1; n <= 3; ++n)
        addEntryLine(n, "03", "2019");
    EXPECT_EQ(Next_Entity_No(conn()), QStringLiteral("8"));
}

TEST_F(LedgerRoutinesTest, NextEntityNoInMonthRunsOverOneMonthOfOneYear)
{
    EXPECT_EQ(Next_Entity_No_In_Month(conn(), "03", "2019"), QStringLiteral("1"));
    for (int n = 1; n <= 7; ++n)
        addEntryLine(n, "03", "2018");
    for (int n = 1; n <= 3; ++n)
        addEntryLine(n, "03", "2019");
    addEntryLine(40, "04", "2019");

    struct Case { const char *mon, *yr, *expected; };
    // The month text is read as a number, so 3 and the blank-padded 4 match 03 and 04. A month
    // with no entries starts at 1, and April 2019, which holds only entry 40, gives 41.
    const Case cases[] = {
        {"03", "2019", "4"},
        {"3", "2019", "4"},
        {" 4", "2019", "41"},
        {"03", "2018", "8"},
        {"04", "2019", "41"},
        {"05", "2019", "1"},
        {"04", "2018", "1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Next_Entity_No_In_Month(conn(), c.mon, c.yr), QString::fromLatin1(c.expected))
            << c.mon << "/" << c.yr;
}

// ---- statements and lists -------------------------------------------------------------------

TEST_F(LedgerRoutinesTest, StatementListsAreCheckedAndTrimmedPerStatementCode)
{
    struct Case
    {
        const char *table, *otherTable;
        bool (*isIn)(Connection &, const QString &, const QString &);
        void (*remove)(Connection &, const QString &, const QString &);
    };
    // Each list routine works on its own table; the same row in the other table must stay.
    const Case cases[] = {
        {"madeen", "daeen", Is_In_Madeen_List, Delete_Madeen_Account},
        {"daeen", "madeen", Is_In_Daeen_List, Delete_Daeen_Account},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        db().empty({"madeen", "daeen"});
        const QString table = QLatin1String(c.table);
        const QString other = QLatin1String(c.otherTable);
        run(QStringLiteral("insert into %1 (accno, accname, Rep) values ('11', 'a', 'MOTAJ'), "
                           "('11', 'a', 'MEZANIA'), ('12', 'b', 'MOTAJ')").arg(table));
        run(QStringLiteral("insert into %1 (accno, accname, Rep) values ('11', 'a', 'MOTAJ')").arg(other));

        // Membership needs both the account number and the Rep code to match.
        EXPECT_TRUE(c.isIn(conn(), "11", "MOTAJ"));
        EXPECT_TRUE(c.isIn(conn(), "11", "MEZANIA"));
        EXPECT_FALSE(c.isIn(conn(), "11", "ERAD"));
        EXPECT_FALSE(c.isIn(conn(), "13", "MOTAJ"));
        EXPECT_FALSE(c.isIn(conn(), "1", "MOTAJ"));   // whole account numbers, no prefix match

        // Removes only rows with account 11 and code MOTAJ; 11 under MEZANIA and 12 under MOTAJ
        // stay.
        c.remove(conn(), "11", "MOTAJ");
        EXPECT_EQ(rows(QStringLiteral("select accno, Rep from %1 order by accno, Rep").arg(table)),
                  (Rows{{"11", "MEZANIA"}, {"12", "MOTAJ"}}));
        EXPECT_EQ(rows(QStringLiteral("select accno, Rep from %1").arg(other)), (Rows{{"11", "MOTAJ"}}));
        EXPECT_FALSE(c.isIn(conn(), "11", "MOTAJ"));
    }
}

// ---- look-ups -------------------------------------------------------------------------------

TEST_F(LedgerRoutinesTest, AccountNameLookUp)
{
    run(QStringLiteral("insert into acclist (ano, aname) values ('1101', 'الصندوق'), ('11', 'النقدية')"));
    EXPECT_EQ(Get_Account_Name(conn(), "1101"), QStringLiteral("الصندوق"));
    EXPECT_EQ(Get_Account_Name(conn(), "11"), QStringLiteral("النقدية"));
    // Names are found only by the whole account number: a prefix or a % pattern gives an empty
    // text.
    EXPECT_EQ(Get_Account_Name(conn(), "110"), QString());
    EXPECT_EQ(Get_Account_Name(conn(), "11%"), QString());
}

TEST_F(LedgerRoutinesTest, StoredPeriodFallsBackToToday)
{
    struct Case { const char *name; const char *rowSql; int month, year; };
    const QDate today = QDate::currentDate();
    // Month and year each fall back to today on their own, so a stored month with a null year
    // gives that month and today's year.
    const Case cases[] = {
        {"no row", nullptr, today.month(), today.year()},
        {"null values", "insert into thismonth (xmonth, xyear) values (null, null)", today.month(), today.year()},
        {"stored", "insert into thismonth (xmonth, xyear) values (7, 2017)", 7, 2017},
        {"only the month stored", "insert into thismonth (xmonth, xyear) values (2, null)", 2, today.year()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().empty({"thismonth"});
        if (c.rowSql)
            run(QLatin1String(c.rowSql));
        EXPECT_EQ(Stored_Month(conn()), c.month);
        EXPECT_EQ(Stored_Year(conn()), c.year);
    }
}

TEST_F(LedgerRoutinesTest, PercentageLookUp)
{
    run("insert into percentage (accno, description, percentage) values ('1501', 'x', 12.5), ('1502', 'y', null), "
        "('15', 'z', 3.125)");
    struct Case { const char *accNo, *expected; };
    // A null percentage and a missing account both read as 0.000; values come back as Amounts
    // printed with three decimals.
    const Case cases[] = {{"1501", "12.500"}, {"15", "3.125"}, {"1502", "0.000"}, {"1503", "0.000"}};
    for (const Case &c : cases)
        EXPECT_EQ(Get_Percentage(conn(), c.accNo).toDecimalText(), QLatin1String(c.expected)) << c.accNo;
}

// ---- assets and work tables -----------------------------------------------------------------

TEST_F(LedgerRoutinesTest, AssetRoutinesTouchOnlyTheGivenSerial)
{
    run("insert into asset (name, accno, qty, uprice) values ('car', '15', 4, 100)");
    const QString car = QString::number(lastSerial("asset"));
    run("insert into asset (name, accno, qty, uprice) values ('desk', '16', 2, 50)");
    const QString desk = QString::number(lastSerial("asset"));

    // Quantities are decimal text, unlike the integer serials: 2.5 is stored as 2.500 and 0.1235
    // comes back as 0.124, and only the car row changes.
    Update_Asset_Qty(conn(), car, "2.5");
    EXPECT_EQ(rows("select name, qty from asset order by name"), (Rows{{"car", "2.500"}, {"desk", "2.000"}}));
    Update_Asset_Qty(conn(), car, "0.1235");   // kept to the three decimals of the column
    EXPECT_EQ(rows("select name, qty from asset order by name"), (Rows{{"car", "0.124"}, {"desk", "2.000"}}));

    Delete_Asset(conn(), car);
    EXPECT_EQ(rows("select name from asset"), (Rows{{"desk"}}));
    Delete_Asset(conn(), desk);
    EXPECT_EQ(rows("select count(*) from asset"), (Rows{{"0"}}));
}

TEST_F(LedgerRoutinesTest, ClearTableEmptiesOnlyTheNamedTable)
{
    run("insert into tempbalance (accno) values ('1'), ('2')");
    run("insert into sheet (accno) values ('1')");
    // The name matches regardless of case; only tempbalance is emptied, and sheet keeps its row.
    Clear_Table(conn(), "TempBalance");
    EXPECT_EQ(rows("select (select count(*) from tempbalance), (select count(*) from sheet)"), (Rows{{"0", "1"}}));

    // Anything beyond a bare table name throws InputError, and sheet still keeps its row.
    for (const char *bad : {"", "sheet; delete from details", "sheet where 1", "`sheet`", "sheet--"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Clear_Table(conn(), QString::fromUtf8(bad)), InputError);
    }
    EXPECT_EQ(rows("select count(*) from sheet"), (Rows{{"1"}}));
}

} // namespace
