/*
 * Tests ChartExchange against a company database: importing an account chart from a workbook,
 * exporting it, and refusing sheets the chart cannot take. Each test starts from a three-account
 * chart saved in oldChart. sheet writes a workbook with a heading row and data from row 2.
 * refusedImport runs an import, keeps the InputError message and checks that the chart is still
 * oldChart, so every refusal must leave the table untouched. The last test splits the import into
 * checkRows and replaceChart, so that a second connection holding the entries lock can post a line
 * while replaceChart runs.
 */
#include "accounts/core/chartexchange.h"
#include "books/core/entrylock.h"
#include "reports/spreadsheet/spreadsheetreader.h"
#include "reports/spreadsheet/spreadsheetwriter.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "tests/support/companydatabasetest.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

class ChartExchangeTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // Every sheet and export path is made inside dir, so it must exist first.
        ASSERT_TRUE(dir.isValid());
        // The chart an import must either replace whole or leave alone.
        db().empty({QStringLiteral("acclist"), QStringLiteral("details")});
        Query q(conn());
        q.add(QStringLiteral("insert into acclist (ano, aname, acclevel, acctype) values "
                             "('5', 'المصروفات', 1, 0), ('51', 'الرواتب', 2, 0), ('5101', 'رواتب الادارة', 3, 2)"));
        q.exec();
        // This is the reference each refusal is compared with; tests that change the chart on
        // purpose take it again.
        oldChart = chart();
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A workbook whose rows 2 on hold the given cells (row 1: headings).
    QString sheet(const char *name, const std::vector<std::vector<SpreadsheetCell>> &rows) const
    {
        SpreadsheetWriter writer(path(name));
        // Row 1 holds headings and data starts at row 2, so the i-th data row, counting from 0, is
        // named as row i + 2 in refusals.
        writer.writeHeader(1, 1, {QStringLiteral("المستوى"), QStringLiteral("الرقم"), QStringLiteral("الاسم")});
        writer.writeRows(2, 1, rows);
        writer.save();
        return writer.path();
    }

    // "level:ano:name" of every account in number order.
    static QStringList chart()
    {
        Query q(conn());
        // acctype is fetched but left out of each line; the type check queries it on its own.
        q.add(QStringLiteral("select acclevel, ano, aname, acctype from acclist order by ano")).open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            out.append(q.field(QStringLiteral("acclevel")).toString() + QLatin1Char(':') + q.field(QStringLiteral("ano")).toString()
                       + QLatin1Char(':') + q.field(QStringLiteral("aname")).toString());
        }
        return out;
    }

    // The refusal of an import, with the chart checked to be the old one afterwards.
    QString refusedImport(const QString &file)
    {
        QString message;
        try {
            // A new ChartExchange is made for each call. If no exception comes, message stays
            // empty and the chart is still compared, so an accepted file shows up as an empty
            // message.
            ChartExchange(conn()).importFile(file);
        } catch (const InputError &e) {
            message = e.message();
        }
        EXPECT_EQ(chart(), oldChart);
        return message;
    }

    QTemporaryDir dir;
    QStringList oldChart;
};

TEST_F(ChartExchangeTest, ImportReplacesTheWholeChart)
{
    // The number may come as text or as a whole-number cell; both are stored as plain digits, so
    // 11 comes back as "11".
    const QString file = sheet("four.xlsx", {{1, QStringLiteral("1"), QStringLiteral("assets")},
                                             {2, std::int64_t(11), QStringLiteral("fixed assets")},
                                             {3, std::int64_t(1101), QStringLiteral("land")},
                                             {3, std::int64_t(1102), QStringLiteral("buildings")}});
    // importFile returns the count of accounts written; the three old accounts are replaced, not
    // merged.
    EXPECT_EQ(ChartExchange(conn()).importFile(file), 4);
    EXPECT_EQ(chart(), (QStringList{"1:1:assets", "2:11:fixed assets", "3:1101:land", "3:1102:buildings"}));
    Query types(conn());
    // Imported accounts carry type 0 whatever the old chart held.
    types.add(QStringLiteral("select count(*) as n from acclist where acctype <> 0")).open();
    EXPECT_EQ(types.field(QStringLiteral("n")).toInt(), 0);
}

TEST_F(ChartExchangeTest, BadSheetsLeaveTheOldChartAndNameTheRow)
{
    // Rows are named as sheet rows, the first data row being row 2. The level must be a whole
    // number from 1 to 6, so 0, 7, 2.5 and a word all fail. The number must be digits only, at
    // most 25 of them. A given level must match the number's length: 11 has two digits, so it is
    // level 2. A blank level must find a level with that length, which three digits never does.
    const struct {
        const char *file;
        std::vector<std::vector<SpreadsheetCell>> rows;
        const char *message;
    } cases[] = {
        {"duplicate.xlsx",
         {{1, QStringLiteral("1"), QStringLiteral("الأصول")},
          {2, QStringLiteral("11"), QStringLiteral("ثابتة")},
          {2, QStringLiteral("11"), QStringLiteral("مكرر")}},
         "الصف 4: رقم الحساب 11 مكرر، ورد في الصف 3"},
        {"level7.xlsx", {{1, QStringLiteral("1"), QStringLiteral("الأصول")}, {7, QStringLiteral("11"), QStringLiteral("سابع")}},
         "الصف 3: المستوى «7» يجب ان يكون عدداً صحيحاً من 1 الى 6"},
        {"level0.xlsx", {{0, QStringLiteral("1"), QStringLiteral("الأصول")}}, "الصف 2: المستوى «0» يجب ان يكون عدداً صحيحاً من 1 الى 6"},
        {"halflevel.xlsx", {{QStringLiteral("2.5"), QStringLiteral("11"), QStringLiteral("نصف")}},
         "الصف 2: المستوى «2.5» يجب ان يكون عدداً صحيحاً من 1 الى 6"},
        {"wordlevel.xlsx", {{QStringLiteral("ثاني"), QStringLiteral("11"), QStringLiteral("نص")}},
         "الصف 2: المستوى «ثاني» يجب ان يكون عدداً صحيحاً من 1 الى 6"},
        {"letters.xlsx", {{1, QStringLiteral("1"), QStringLiteral("الأصول")}, {2, QStringLiteral("1-1"), QStringLiteral("شرطة")}},
         "الصف 3: رقم الحساب «1-1» يجب ان يتكون من ارقام فقط"},
        {"wildcard.xlsx", {{2, QStringLiteral("1%"), QStringLiteral("نسبة")}}, "الصف 2: رقم الحساب «1%» يجب ان يتكون من ارقام فقط"},
        {"nonumber.xlsx", {{2, SpreadsheetCell(), QStringLiteral("بلا رقم")}}, "الصف 2: رقم الحساب فارغ"},
        {"noname.xlsx", {{1, QStringLiteral("1"), QStringLiteral("  ")}}, "الصف 2: اسم الحساب فارغ"},
        {"longnumber.xlsx", {{5, QString(26, QLatin1Char('1')), QStringLiteral("طويل")}},
         "الصف 2: رقم الحساب «11111111111111111111111111» اطول من 25 رقماً"},
        {"emptysheet.xlsx", {}, "الملف لا يحتوي على اي حساب، لم يتغير دليل الحسابات"},
        {"levelagainstlength.xlsx", {{1, QStringLiteral("1"), QStringLiteral("الأصول")}, {3, QStringLiteral("11"), QStringLiteral("ثابتة")}},
         "الصف 3: المستوى 3 لا يوافق طول رقم الحساب «11»، مستواه 2"},
        {"blanklevelodd.xlsx", {{1, QStringLiteral("1"), QStringLiteral("الأصول")}, {SpreadsheetCell(), QStringLiteral("110"), QStringLiteral("غريب")}},
         "الصف 3: المستوى فارغ، وطول رقم الحساب «110» لا يوافق اي مستوى"},
    };
    // Each case writes its own file, and refusedImport checks the old chart after each one.
    for (const auto &c : cases)
        EXPECT_EQ(refusedImport(sheet(c.file, c.rows)), QString::fromUtf8(c.message)) << c.file;
    // A tab in a name is named by its code point after the row.
    EXPECT_EQ(refusedImport(sheet("control.xlsx", {{1, QStringLiteral("1"), QStringLiteral("الأصول\tالثابتة")}})),
              QStringLiteral("الصف 2: اسم الحساب: فيه حرف تحكم غير مقبول (U+0009)"));

    // A character outside the code page: the codec's own message behind the row number.
    const QString unstorable = refusedImport(sheet("chinese.xlsx", {{1, QStringLiteral("1"), QStringLiteral("资产")}}));
    // Only the row prefix and some text after it are checked; the rest is the codec's wording.
    EXPECT_TRUE(unstorable.startsWith(QStringLiteral("الصف 2: "))) << unstorable.toStdString();
    EXPECT_GT(unstorable.size(), 10);
}

TEST_F(ChartExchangeTest, UnreadableFilesLeaveTheOldChart)
{
    // The first file has the workbook extension, but its content opens as no workbook; the second
    // path has no file at all. Both must give some message and leave the chart alone.
    QFile garbage(path("garbage.xlsx"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("PK\x03\x04 this is no workbook at all");
    garbage.close();
    EXPECT_FALSE(refusedImport(garbage.fileName()).isEmpty());
    EXPECT_FALSE(refusedImport(path("missing.xlsx")).isEmpty());
}

TEST_F(ChartExchangeTest, EmptyLevelsComeFromTheNumbersLengthAndBlankRowsArePassedOver)
{
    // Blank levels come from the number's length: 1, 2, 4, 6 and 9 digits give levels 1 to 5. The
    // empty row is skipped. " 3.0 " is read as level 3 despite the spaces and the decimal point,
    // unlike 2.5 in the bad sheets.
    const QString file = sheet("nolevels.xlsx", {{SpreadsheetCell(), QStringLiteral("1"), QStringLiteral("الأصول")},
                                                 {SpreadsheetCell(), QStringLiteral("11"), QStringLiteral("ثابتة")},
                                                 {},
                                                 {SpreadsheetCell(), QStringLiteral("1101"), QStringLiteral("اراضي")},
                                                 {SpreadsheetCell(), QStringLiteral("110101"), QStringLiteral("ارض")},
                                                 {SpreadsheetCell(), QStringLiteral("110101001"), QStringLiteral("قطعة")},
                                                 {QStringLiteral(" 3.0 "), QStringLiteral("1102"), QStringLiteral("مباني")}});
    // Six of the seven written rows count; the empty one is no account.
    EXPECT_EQ(ChartExchange(conn()).importFile(file), 6);
    EXPECT_EQ(chart(), (QStringList{"1:1:الأصول", "2:11:ثابتة", "3:1101:اراضي", "4:110101:ارض",
                                    "5:110101001:قطعة", "3:1102:مباني"}));
}

TEST_F(ChartExchangeTest, ExportReadsBackAsTheSameChart)
{
    // 0501 checks that a leading zero survives as text, the comma checks that a name is not split
    // on it, and level 0 shows how export writes a level that an import refuses.
    Query(conn()).add(QStringLiteral("insert into acclist (ano, aname, acclevel) values ('0501', 'صفر في اوله', 3), "
                                     "('6', 'Revenue, other', 1), ('700', 'خارج الشجرة', 0)")).exec();
    const QString file = path("export.xlsx");
    ChartExchange(conn()).exportFile(file);

    const std::vector<QStringList> rows = SpreadsheetReader::read(file);
    // One heading row and six accounts, in number order compared as text: 0501, 5, 51, 5101, 6,
    // 700.
    ASSERT_EQ(rows.size(), 7u);
    // These are export's own headings; the round trip below reads this file back, so an import
    // does not need the headings that sheet() writes.
    EXPECT_EQ(rows[0], (QStringList{"المستوى", "رقم الحساب", "اسم الحساب"}));
    EXPECT_EQ(rows[1], (QStringList{"3", "0501", "صفر في اوله"}));
    EXPECT_EQ(rows[5], (QStringList{"1", "6", "Revenue, other"}));
    // Level 0 is no level an import takes; it goes out empty, and since no level has its
    // length, the sheet is refused at that row until the account is mended.
    EXPECT_EQ(rows[6], (QStringList{"", "700", "خارج الشجرة"}));
    // The insert above changed the chart, so the reference is taken again before the refusal.
    oldChart = chart();
    // 700 is sheet row 7: heading row 1 plus its data position 6.
    EXPECT_EQ(refusedImport(file), QStringLiteral("الصف 7: المستوى فارغ، وطول رقم الحساب «700» لا يوافق اي مستوى"));

    // Once the account without a level is gone, the export can make the round trip.
    Query(conn()).add(QStringLiteral("delete from acclist where ano = '700'")).exec();
    const QStringList exported = chart();
    ChartExchange(conn()).exportFile(file);
    // acclist is emptied, so whatever the import leaves can only have come from the file.
    db().empty({QStringLiteral("acclist")});
    // Five accounts: 0501, 5, 51, 5101 and 6.
    EXPECT_EQ(ChartExchange(conn()).importFile(file), 5);
    EXPECT_EQ(chart(), exported);
}

// Registered lines keep their accounts: a file without one of them is refused by name, also
// when a second workstation registers the line while the import waits for the entries lock.
TEST_F(ChartExchangeTest, AChartThatWouldOrphanRegisteredLinesIsRefused)
{
    // The ledger line is written through the connection it is given, so the other workstation can
    // post inside its own transaction.
    const auto post = [](Connection &c, const char *accno) {
        Query q(c);
        q.add(QStringLiteral("insert into details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen) "
                             "values ('MJ', 'MJ', 1, '03', '2019', '2019-03-01', :X1, 5, 0)"));
        q.bindText(QStringLiteral("X1"), QString::fromLatin1(accno));
        q.exec();
    };
    // 51 now has a registered line, so a sheet without 51 is refused by that number.
    post(conn(), "51");
    const QString without51 = sheet("without51.xlsx", {{1, QStringLiteral("5"), QStringLiteral("المصروفات")},
                                                       {2, QStringLiteral("52"), QStringLiteral("اخرى")}});
    EXPECT_EQ(refusedImport(without51), QStringLiteral("الحساب 51 مستخدم في قيود مسجلة وغير موجود في الملف، لم يتغير دليل الحسابات"));

    const QString with51 = sheet("with51.xlsx", {{1, QStringLiteral("5"), QStringLiteral("المصروفات")},
                                                 {2, QStringLiteral("51"), QStringLiteral("الرواتب")}});
    // The rows are checked first and the accounts kept, so replaceChart can be started on its own
    // while the other connection holds the lock.
    const QList<ChartExchange::Account> accounts = ChartExchange::checkRows(SpreadsheetReader::read(with51));
    std::unique_ptr<Connection> other = db().openSecondConnection();
    // The second workstation holds the entries lock while it registers on 5101.
    other->execute(QStringLiteral("START TRANSACTION"));
    // Taken inside the open transaction, the lock is held until COMMIT.
    EntryLock::take(*other);
    std::thread workstation([&] {
        // The pause gives replaceChart time to start before 5101 has any line, so a check made
        // before waiting for the lock would miss it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        post(*other, "5101");
        other->execute(QStringLiteral("COMMIT"));
    });
    QString message;
    try {
        ChartExchange(conn()).replaceChart(accounts);
    } catch (const InputError &e) {
        message = e.message();
    }
    // The thread is joined before the checks, so its COMMIT is done and other is no longer in use.
    workstation.join();
    // with51 lacks 5101, and the line posted while replaceChart waited is what refuses it.
    EXPECT_EQ(message, QStringLiteral("الحساب 5101 مستخدم في قيود مسجلة وغير موجود في الملف، لم يتغير دليل الحسابات"));
    EXPECT_EQ(chart(), oldChart);
}

} // namespace
