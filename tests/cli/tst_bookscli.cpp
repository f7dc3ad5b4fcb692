/*
 * Runs the command-line tool as a child process against a throwaway company database and central
 * database, then checks its exit code, its Arabic messages and what it left in the tables. SetUp
 * seeds the company's chart and import accounts, registers two operators in the central database
 * and writes info.txt into a temporary folder; cli() adds that folder and the server's
 * administrator to every run. Tests read the company back directly through Rows_Of, KeptTotals and
 * AuditChain rather than through the tool. Every database a test creates with restore is listed in
 * m_dropped, which TearDown drops.
 */
#include "reports/spreadsheet/spreadsheetwriter.h"
#include "store/ledger/kepttotals.h"
#include "store/ledger/auditchain.h"
#include "store/query.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/importrows.h"
#include "tests/support/qtprinters.h"
#include "tests/support/testcentral.h"
#include "tests/support/testserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <memory>

namespace {

// Result of one run: the exit code and both streams decoded as UTF-8; cli() fills every field on
// return, so the -1 default is never what a test reads.
struct CliRun
{
    int code = -1;
    QString out;
    QString err;
};

// The command-line tool as an operator runs it, against a company and a central database of
// the suite's own.
class BooksCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both databases belong to the fixture and are destroyed only after TearDown, which still
        // needs the company connection to drop restored copies.
        m_company = std::make_unique<TestCompanyDatabase>();
        m_central = std::make_unique<TestCentralDatabase>();
        // Two operators at level 1, each with its own password; the second operator's password is
        // the one the wrong-password case below tries for the first operator.
        m_central->addOperator(QStringLiteral("علي"), QStringLiteral("سر-1"), 1);
        m_central->addOperator(QStringLiteral("سارة"), QStringLiteral("سر-2"), 1);
        Connection &c = m_company->connection();
        // Accounts are seeded before any test imports, since every test expects the rows of
        // Import_Rows to register without a refusal.
        Seed_Chart(c);
        Seed_Import_Accounts(c);
        // سارة may not register entries.
        c.execute(QStringLiteral("insert into Rights (Name, M1) values ('سارة', 1)"));

        // The first arg call fills %1 and %2 with host and user, replacing both %2 markers, so the
        // user is also the central user; the port then takes %3, and the central database name and
        // the password take %4 and %5.
        const ConnectionSettings s = Test_Server_Settings();
        QFile info(m_dir.filePath(QStringLiteral("info.txt")));
        // ASSERT_TRUE stops SetUp, and with it the test, when info.txt cannot be created.
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        // A restore grants the workstations' accounts and registers the copy as a workstation signs in.
        info.write(QStringLiteral("%1\n%2\n1\n\n%3\n\ncentral_database=%4\ncentral_user=%2\ndb_password=%5\n")
                       .arg(s.host, s.user).arg(s.port).arg(m_central->name(), s.password).toUtf8());
    }

    // Drops each copy a test restored, through the company connection, which still exists because
    // members are destroyed after TearDown. A failing drop is swallowed so it cannot turn a passed
    // test into an error, and the name goes between backticks as one identifier.
    void TearDown() override
    {
        for (const QString &db : m_dropped) {
            try {
                m_company->connection().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
            } catch (...) {
            }
        }
    }

    // Builds the command line as command, then the test's arguments, then the suite's config
    // folder and administrator account. The administrator password is passed as the name of an
    // environment variable, not on the command line, while the operator password travels in
    // SIJALLAN_OPERATOR_PASSWORD; by default it is the first operator's. Closing stdin means a
    // tool that reads it gets end of input at once, and each run gets up to two minutes.
    CliRun cli(const QString &command, QStringList args, const QString &password = QStringLiteral("سر-1"))
    {
        args.prepend(command);
        args << QStringLiteral("--config-dir") << m_dir.path() << QStringLiteral("--admin-user")
             << Test_Server_Settings().user << QStringLiteral("--admin-password-env") << QStringLiteral("SIJALLAN_TEST_DB_PASSWORD");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SIJALLAN_OPERATOR_PASSWORD"), password);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(SIJALLAN_CLI), args);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    QString writeCsv(const std::vector<QStringList> &rows)
    {
        // Each call gets its own numbered file, entries1.csv, entries2.csv and so on, so a test
        // can build several files up front, as the refusal tables do.
        const QString path = m_dir.filePath(QStringLiteral("entries%1.csv").arg(++m_files));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // Cells are joined by commas with no quoting, so a cell holding a comma would split into
        // two columns; an empty row writes an empty line.
        for (const QStringList &r : rows)
            f.write((r.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
        return path;
    }

    QString company() const { return m_company->name(); }

    // Per-account debit and credit sums ordered by account, which compares the books of two
    // databases without depending on line numbers or insertion order.
    static QStringList trialBalance(Connection &c)
    {
        return Rows_Of(c, QStringLiteral("select accno, sum(madeen), sum(daeen) from details group by accno order by accno"));
    }

    // Holds info.txt and every file a test writes: CSV files, workbooks and the dump; it is
    // removed together with the fixture.
    QTemporaryDir m_dir;
    std::unique_ptr<TestCompanyDatabase> m_company;
    std::unique_ptr<TestCentralDatabase> m_central;
    // Names TearDown drops; a test adds a name before the command that creates that database.
    QStringList m_dropped;
    // Counter behind the file names writeCsv gives.
    int m_files = 0;
};

TEST_F(BooksCliTest, ImportedBooksCheckCleanAreAuditedAndComeBackWholeFromABackup)
{
    // The first import: Import_Rows written as CSV and registered by the first operator, whose
    // password cli() passes by default.
    CliRun r = cli(QStringLiteral("import-entries"), {QStringLiteral("--company"), company(), QStringLiteral("--operator"),
                                                    QStringLiteral("علي"), writeCsv(Import_Rows())});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Per month, since under per-month numbering two entries numbered 1 are not one.
    EXPECT_EQ(r.out, QStringLiteral("تم تسجيل قيدين: 1 من 03/2019، 1 من 04/2019\n"));

    // The same entries once more, from a workbook whose amounts are numbers.
    const QString xlsx = m_dir.filePath(QStringLiteral("entries.xlsx"));
    {
        // The writer counts rows and columns from 1, so the header goes into row 1 and data row i,
        // counted from 0 with the header at 0, into row i + 1. Columns 3 and 4, counted from 0,
        // hold the amounts: a non-empty one becomes a number cell, an empty one stays text.
        SpreadsheetWriter w(xlsx);
        const auto rows = Import_Rows();
        w.writeHeader(1, 1, rows.front());
        for (std::size_t i = 1; i < rows.size(); ++i)
            for (int c = 0; c < rows[i].size(); ++c) {
                const QString &v = rows[i].at(c);
                w.writeCell(int(i) + 1, c + 1, (c == 3 || c == 4) && !v.isEmpty() ? SpreadsheetCell(Amount::parse(v))
                                                                                  : SpreadsheetCell(v));
            }
        w.save();
    }
    r = cli(QStringLiteral("import-entries"), {QStringLiteral("--company"), company(), QStringLiteral("--operator"),
                                                QStringLiteral("علي"), xlsx});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The CSV registered entry 1 of each month and the workbook entry 2, both with the same lines:
    // three in March and two in April.
    EXPECT_EQ(Rows_Of(m_company->connection(), QStringLiteral("select entityno, mon, count(*) from details group by mon, entityno")),
              (QStringList{QStringLiteral("1|03|3"), QStringLiteral("2|03|3"), QStringLiteral("1|04|2"), QStringLiteral("2|04|2")}));

    // With both imports in, the books must check clean with exit 0.
    r = cli(QStringLiteral("check"), {QStringLiteral("--company"), company()});
    EXPECT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("الدفاتر سليمة")));

    // Starting the audit at today's date takes in every trail row this test wrote.
    r = cli(QStringLiteral("audit"), {QStringLiteral("--company"), company(), QStringLiteral("--from"),
                                      QDate::currentDate().toString(Qt::ISODate)});
    EXPECT_EQ(r.code, 0);
    // Six rows name the first operator: four registrations, two entries per import, plus one
    // sign-in per import, so 4 + 2 = 6.
    EXPECT_EQ(r.out.count(QStringLiteral("\tعلي\t")), 6);
    EXPECT_EQ(r.out.count(QStringLiteral("تسجيل قيد")), 4);
    EXPECT_EQ(r.out.count(QStringLiteral("\tدخول\t")), 2);   // each import signed in

    const QString dump = m_dir.filePath(QStringLiteral("company.sql"));
    // The dump the restore below reads; the copy is then compared with the company it came from.
    r = cli(QStringLiteral("backup"), {QStringLiteral("--company"), company(), QStringLiteral("--output"), dump});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    const QString copy = company() + QStringLiteral("_r");
    // The name is listed before the restore runs, so TearDown drops the copy even when the restore
    // stops part way.
    m_dropped << copy;
    r = cli(QStringLiteral("restore"), {QStringLiteral("--company"), copy, dump});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The copy is opened directly with the server's own account rather than through the tool, so
    // the comparisons do not rest on the tool reading its own restore.
    ConnectionSettings s = Test_Server_Settings();
    s.database = copy;
    Connection restored(s);
    restored.open();
    // Trial balance, entry descriptions in sn order and the kept totals must all come back from
    // the dump.
    EXPECT_EQ(trialBalance(restored), trialBalance(m_company->connection()));
    EXPECT_EQ(Rows_Of(restored, QStringLiteral("select entitydesc from entitydesc order by sn")),
              Rows_Of(m_company->connection(), QStringLiteral("select entitydesc from entitydesc order by sn")));
    EXPECT_TRUE(KeptTotals::ready(restored));
    r = cli(QStringLiteral("check"), {QStringLiteral("--company"), copy});
    EXPECT_EQ(r.code, 0) << r.out.toStdString();

    // The restored trail goes on from the same last hash; a row taken out of it by SQL is found.
    EXPECT_EQ(AuditChain::head(restored), AuditChain::head(m_company->connection()));
    // The earliest trail row is removed by SQL; the check must then exit 1 and name exactly one
    // broken row.
    const QString first = Rows_Of(restored, QStringLiteral("select min(sn) from audittrail")).first();
    restored.execute(QStringLiteral("delete from audittrail where sn = %1").arg(first));
    r = cli(QStringLiteral("check"), {QStringLiteral("--company"), copy});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("سجل التدقيق عدل خارج البرنامج: 1\n    السطر "))) << r.out.toStdString();

    // A restore never writes over a database that exists.
    r = cli(QStringLiteral("restore"), {QStringLiteral("--company"), copy, dump});
    // The second restore onto the existing copy is refused with 1, and the copy's books stay as
    // they were.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(trialBalance(restored), trialBalance(m_company->connection()));

    // A kept total gone wrong is found by the check and recomputed by the schema command.
    m_company->connection().execute(QStringLiteral("update kepttotals set daeen = daeen + 1 where kind = 1 limit 1"));
    // Adding 1 to one kept credit total makes the check exit 1 with one mismatch; the schema
    // command then recomputes the totals and the check passes again.
    r = cli(QStringLiteral("check"), {QStringLiteral("--company"), company()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("مجاميع محفوظة لا تطابق دفتر القيود: 1"))) << r.out.toStdString();
    r = cli(QStringLiteral("schema"), {QStringLiteral("--company"), company()});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    r = cli(QStringLiteral("check"), {QStringLiteral("--company"), company()});
    EXPECT_EQ(r.code, 0) << r.out.toStdString();

    // Removing one account's rows from the analysis copy makes the check exit 1 and count two
    // lines that no longer match.
    m_company->connection().execute(QStringLiteral("delete from analysis where accno = '110101002'"));
    r = cli(QStringLiteral("check"), {QStringLiteral("--company"), company()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("سطور نسخة التحليل لا تطابق دفتر القيود: 2")));
}

// A workbook as a spreadsheet program saves it: the dates typed as dates (a day number under a
// date format), the amounts as numbers.
TEST_F(BooksCliTest, AWorkbookWithDateCellsImports)
{
    const QString xlsx = m_dir.filePath(QStringLiteral("typed.xlsx"));
    // libxlsxwriter counts rows and columns from 0, so row r of Import_Rows goes to sheet row r,
    // header included.
    lxw_workbook *book = workbook_new(QFile::encodeName(xlsx).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // One cell format shows a date as day/month/year while the cell itself stores a day number.
    lxw_format *day = workbook_add_format(book);
    format_set_num_format(day, "dd/mm/yyyy");
    const auto rows = Import_Rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString &v = rows[r].at(c);
            // In data rows, column 1 holds an ISO date written as a date cell at midnight; columns
            // 3 and 4 hold amounts written as numbers when not empty; everything else, the header
            // included, is text.
            if (r > 0 && c == 1) {
                const QDate d = QDate::fromString(v, Qt::ISODate);
                lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, lxw_row_t(r), lxw_col_t(c), &when, day);
            } else if (r > 0 && (c == 3 || c == 4) && !v.isEmpty()) {
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
            } else {
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), v.toUtf8().constData(), nullptr);
            }
        }
    }
    // Closing writes the file; anything but LXW_NO_ERROR leaves no workbook to import.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    const CliRun r = cli(QStringLiteral("import-entries"), {QStringLiteral("--company"), company(), QStringLiteral("--operator"),
                                                          QStringLiteral("علي"), xlsx});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("تم تسجيل قيدين: 1 من 03/2019، 1 من 04/2019\n"));
    // One balanced group per entry and date: the March entry of 150.250 on each side and the April
    // entry of 20.500.
    EXPECT_EQ(Rows_Of(m_company->connection(), QStringLiteral("select entityno, xdate, sum(madeen), sum(daeen) from details "
                                                              "group by entityno, xdate order by xdate")),
              (QStringList{QStringLiteral("1|2019-03-15|150.250|150.250"), QStringLiteral("1|2019-04-02|20.500|20.500")}));
}

// Import files as users make them: a workbook written by openpyxl (pandas writes the same),
// with dates as formatted numbers or as ISO text, and one saved by LibreOffice.
TEST_F(BooksCliTest, WorkbooksOfSpreadsheetProgramsImport)
{
    // Fixed workbooks from the test data folder; each holds one entry, and only the statement on
    // its second line differs between them.
    const struct
    {
        const char *file;
        const char *statement;   // the second line's
    } cases[] = {
        {"openpyxl.xlsx", "ايراد"},
        {"openpyxl-isodates.xlsx", "ايراد"},
        {"libreoffice.xlsx", "رمز_x0041_"},
    };
    Connection &c = m_company->connection();
    for (const auto &f : cases) {
        SCOPED_TRACE(f.file);
        const QString file = QDir(QStringLiteral(SIJALLAN_REPORT_TEST_DATA)).filePath(QString::fromLatin1(f.file));
        const CliRun r = cli(QStringLiteral("import-entries"), {QStringLiteral("--company"), company(), QStringLiteral("--operator"),
                                                              QStringLiteral("علي"), file});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("تم تسجيل قيد واحد: 1 من 03/2019\n"));
        EXPECT_EQ(Rows_Of(c, QStringLiteral("select entityno, xdate, accno, madeen, daeen, moredesc, docno, description from details order by sn")),
                  (QStringList{QStringLiteral("1|2019-03-15|110101001|100.250|0.000|نقدية|ف-1|مبيعات اليوم"),
                               QStringLiteral("1|2019-03-15|410101001|0.000|100.250|%1|ف-1|مبيعات اليوم").arg(QString::fromUtf8(f.statement))}));
        // Emptying these four tables after each workbook lets the next import register again as
        // entry 1 of 03/2019.
        for (const char *table : {"details", "analysis", "balancesheet", "entitydesc"})
            c.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
}

TEST_F(BooksCliTest, RefusedRunsSayWhyInArabicAndWriteNothing)
{
    // Row 3's credit, column 4, gets text that is no amount and carries statement text; it must be
    // refused as a bad amount.
    auto badRows = Import_Rows();
    badRows[3][4] = QStringLiteral("150.25'; delete from details; --");
    // A blank line counts as a row of the file.
    badRows.insert(badRows.begin() + 2, QStringList{});
    const struct {
        const char *name;
        QString command;
        QStringList args;
        QString password;
        QString message;
        int code;   // 1 for a refusal; the check gives 2, as its 1 reports findings
    } cases[] = {
        {"wrong password", QStringLiteral("import-entries"),
         {QStringLiteral("--operator"), QStringLiteral("علي"), writeCsv(Import_Rows())}, QStringLiteral("سر-2"),
         QStringLiteral("اسم المشغل او كلمة المرور غير صحيحة"), 1},
        {"unknown operator", QStringLiteral("import-entries"),
         {QStringLiteral("--operator"), QStringLiteral("' or 1=1 --"), writeCsv(Import_Rows())}, QStringLiteral("سر-1"),
         QStringLiteral("اسم المشغل او كلمة المرور غير صحيحة"), 1},
        {"no right to register", QStringLiteral("import-entries"),
         {QStringLiteral("--operator"), QStringLiteral("سارة"), writeCsv(Import_Rows())}, QStringLiteral("سر-2"),
         QStringLiteral("لا يملك المشغل سارة صلاحية تسجيل القيود"), 1},
        {"bad amount", QStringLiteral("import-entries"), {QStringLiteral("--operator"), QStringLiteral("علي"), writeCsv(badRows)},
         QStringLiteral("سر-1"), QStringLiteral("السطر 5: الدائن: المبلغ غير صحيح"), 1},
        {"missing file", QStringLiteral("import-entries"),
         {QStringLiteral("--operator"), QStringLiteral("علي"), m_dir.filePath(QStringLiteral("none.xlsx"))}, QStringLiteral("سر-1"),
         QStringLiteral("تعذر قراءة الملف"), 1},
        {"company name that is not a name", QStringLiteral("check"), {QStringLiteral("--company"), QStringLiteral("x`; drop database y")},
         QString(), QStringLiteral("غير صالح كاسم قاعدة بيانات"), 2},
        {"bad date", QStringLiteral("audit"), {QStringLiteral("--from"), QStringLiteral("2019-13-01")}, QString(),
         QStringLiteral("التاريخ 2019-13-01 غير صحيح"), 1},
    };
    // Sign-ins and failed ones are recorded; nothing else may be.
    const QString written = QStringLiteral("select count(*) from details union all "
                                           "select count(*) from audittrail where action not like 'signin%'");
    // Counts of entry lines and of trail rows other than sign-ins, taken before the runs and
    // compared after each one.
    const QStringList before = Rows_Of(m_company->connection(), written);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args = c.args;
        // Only the invalid-name case brings its own --company; every other case runs against the
        // fixture's company.
        if (!args.contains(QStringLiteral("--company")))
            args << QStringLiteral("--company") << company();
        // Of all seven runs only the wrong-password case leaves a signin-fail row, as the check
        // after the loop shows: the unknown name and the operator without the right add none.
        const CliRun r = cli(c.command, args, c.password);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_EQ(Rows_Of(m_company->connection(), written), before);
    }
    // The wrong password is on the trail, against the operator it was tried for.
    EXPECT_EQ(Rows_Of(m_company->connection(), QStringLiteral("select opname from audittrail where action = 'signin-fail'")),
              QStringList{QStringLiteral("علي")});
}

TEST_F(BooksCliTest, TheLockCommandShowsAndMovesTheLockDateAndRefusesInOneLine)
{
    // A level-3 operator, the level the refusal table below requires for moving the lock date.
    m_central->addOperator(QStringLiteral("مدير"), QStringLiteral("سر-3"), 3);
    const QString manager = QStringLiteral("مدير");
    // lock() puts --company first and uses the level-3 operator's password by default; shown()
    // reads the current date back through --show.
    const auto lock = [&](QStringList args, const QString &password = QStringLiteral("سر-3")) {
        return cli(QStringLiteral("lock"), QStringList{QStringLiteral("--company"), company()} + args, password);
    };
    const auto shown = [&] { return lock({QStringLiteral("--show")}).out.trimmed(); };
    EXPECT_EQ(shown(), QStringLiteral("لا يوجد قفل للفترة"));
    // The first lock, through 15/03/2019, is what every refused case below must leave in place.
    CliRun r = lock({QStringLiteral("--operator"), manager, QStringLiteral("--through"), QStringLiteral("2019-03-15")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("الفترة مقفلة حتى 15/03/2019"));

    // New Year's Day of next year, the first date after the current year's end.
    const QString nextYear = QString::number(QDate::currentDate().year() + 1) + QStringLiteral("-01-01");
    const struct {
        const char *name;
        QString command;
        QStringList args;
        QString password;
        QString message;
        int code;
    } refused[] = {
        {"operator below level 3", QStringLiteral("lock"),
         {QStringLiteral("--operator"), QStringLiteral("علي"), QStringLiteral("--through"), QStringLiteral("2019-06-30")},
         QStringLiteral("سر-1"), QStringLiteral("قفل الفترة وتغيير تاريخ القفل للمشغل من المستوى 3 فقط"), 1},
        {"wrong password", QStringLiteral("lock"),
         {QStringLiteral("--operator"), manager, QStringLiteral("--through"), QStringLiteral("2019-06-30")},
         QStringLiteral("سر-1"), QStringLiteral("اسم المشغل او كلمة المرور غير صحيحة"), 1},
        {"lowered without --lower", QStringLiteral("lock"),
         {QStringLiteral("--operator"), manager, QStringLiteral("--through"), QStringLiteral("2019-01-31")},
         QStringLiteral("سر-3"), QStringLiteral("يجب تأكيد تخفيض تاريخ القفل"), 1},
        {"after this year", QStringLiteral("lock"),
         {QStringLiteral("--operator"), manager, QStringLiteral("--through"), nextYear}, QStringLiteral("سر-3"),
         QStringLiteral("لا يمكن قفل فترة بعد نهاية السنة الحالية"), 1},
        {"a day that does not exist", QStringLiteral("lock"),
         {QStringLiteral("--operator"), manager, QStringLiteral("--through"), QStringLiteral("2019-02-30")},
         QStringLiteral("سر-3"), QStringLiteral("التاريخ 2019-02-30 غير صحيح"), 1},
        {"no operator", QStringLiteral("lock"), {QStringLiteral("--through"), QStringLiteral("2019-06-30")},
         QStringLiteral("سر-3"), QStringLiteral("usage: sijallan-cli lock"), 2},
        {"showing and moving at once", QStringLiteral("lock"),
         {QStringLiteral("--show"), QStringLiteral("--operator"), manager, QStringLiteral("--remove")}, QStringLiteral("سر-3"),
         QStringLiteral("usage: sijallan-cli lock"), 2},
        {"an import inside the locked period", QStringLiteral("import-entries"),
         {QStringLiteral("--operator"), QStringLiteral("علي"), writeCsv(Import_Rows())}, QStringLiteral("سر-1"),
         QStringLiteral("الفترة مقفلة حتى 15/03/2019، لا يمكن تسجيل او تعديل او حذف قيد بتاريخ 15/03/2019"), 1},
    };
    // Each case's --company goes last; after every refusal the lock date must still read as set
    // above.
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        r = cli(c.command, c.args + QStringList{QStringLiteral("--company"), company()}, c.password);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        // A refusal with 1 must be a single line once trailing whitespace is trimmed; usage errors
        // with 2 are not held to one line.
        if (c.code == 1)
            EXPECT_EQ(r.err.trimmed().count(QLatin1Char('\n')), 0) << r.err.toStdString();
        EXPECT_EQ(shown(), QStringLiteral("الفترة مقفلة حتى 15/03/2019"));
    }
    // No refused run, the import inside the locked period included, registered any entry line.
    EXPECT_EQ(Rows_Of(m_company->connection(), QStringLiteral("select count(*) from details")), QStringList{QStringLiteral("0")});

    // Moving the date back needs --lower; --remove then takes the lock away altogether.
    r = lock({QStringLiteral("--operator"), manager, QStringLiteral("--through"), QStringLiteral("2019-01-31"), QStringLiteral("--lower")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(shown(), QStringLiteral("الفترة مقفلة حتى 31/01/2019"));
    r = lock({QStringLiteral("--operator"), manager, QStringLiteral("--remove")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(shown(), QStringLiteral("لا يوجد قفل للفترة"));
    // The three changes are on the trail in sn order, each naming the state before and after it.
    EXPECT_EQ(Rows_Of(m_company->connection(), QStringLiteral("select detail from audittrail where action = 'periodlock' order by sn")),
              (QStringList{QStringLiteral("من بلا قفل الى 15/03/2019"), QStringLiteral("من 15/03/2019 الى 31/01/2019"),
                           QStringLiteral("من 31/01/2019 الى بلا قفل")}));
}

} // namespace
