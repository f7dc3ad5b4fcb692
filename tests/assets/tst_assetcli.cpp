/*
 * Runs the report command-line tool as a separate process against the shared test company and
 * checks its standard output, written files, exit codes and error text. AssetCliTest seeds two
 * assets and one rate once per suite. Before each test it writes a connection file into a
 * temporary directory, and run() points the tool at that directory and passes the password through
 * the environment. The refusal suite reuses the same fixture with a table of bad argument lists;
 * each must fail with one error line and a given exit code.
 */
#include "tests/assets/assetseed.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/pdftext.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Result of one tool run. The code stays -1 and both texts stay empty when the tool does not
// finish in time.
struct CliRun
{
    int code = -1;
    QString out;
    QString err;
};

// The tool reaches the test company as a workstation does: through its configuration file.
class AssetCliTest : public CompanyDatabaseTest
{
protected:
    // Seeding happens once for the whole suite, so every test here, refusal cases included, sees
    // the same two assets under account 1201: one in department 4 and one in department 5.
    static void SetUpTestSuite()
    {
        CompanyDatabaseTest::SetUpTestSuite();
        Connection &c = conn();
        c.execute(QStringLiteral("delete from asset"));
        c.execute(QStringLiteral("delete from percentage"));
        c.execute(QStringLiteral("insert into Depts (DeptID, DeptName) values (4, 'الورشة')"));
        Seed_Rate(c, QStringLiteral("1201"), QStringLiteral("10"));
        // The name holds a comma, so the CSV output has to quote it.
        Seed_Asset(c, QStringLiteral("مخرطة, كبيرة"), QStringLiteral("1201"), QDate(2018, 7, 1), QStringLiteral("1"),
                   QStringLiteral("10000"), QStringLiteral("10000"), 4);
        Seed_Asset(c, QStringLiteral("مثقب"), QStringLiteral("1201"), QDate(2019, 3, 1), QStringLiteral("2"),
                   QStringLiteral("500"), QStringLiteral("1000"), 5);
    }

    // m_dir is a member, made afresh for each test, so each test writes its own connection file.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const ConnectionSettings s = Test_Server_Settings();
        QFile file(m_dir.filePath(QStringLiteral("info.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // Host, user and port come from the test server settings. The password is not written
        // here; run() passes it through QAYDIX_DB_PASSWORD.
        QTextStream(&file) << s.host << '\n' << s.user << "\n1\n\n" << s.port << "\n\n";
    }

    CliRun run(QStringList args)
    {
        // Every call runs the tool's report subcommand and adds --config-dir, so callers pass only
        // the report name and its options.
        args.prepend(QStringLiteral("report"));
        args << QStringLiteral("--config-dir") << m_dir.path();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QAYDIX_DB_PASSWORD"), Test_Server_Settings().password);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(SIJALLAN_CLI), args);
        CliRun r;
        // A run longer than 60 seconds yields the default CliRun with code -1, which fails any
        // exit-code check.
        if (!p.waitForFinished(60000))
            return r;
        r.code = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // The company name is read from the fixture's database at run time.
    QStringList company() { return {QStringLiteral("--company"), db().name()}; }

    QTemporaryDir m_dir;
};

TEST_F(AssetCliTest, EachReportWritesItsGridAsCsv)
{
    CliRun r = run(QStringList{QStringLiteral("depreciation")} + company()
                + QStringList{QStringLiteral("--account"), QStringLiteral("1201"), QStringLiteral("--date"), QStringLiteral("2019-12-31")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The expected figures match 10% a year prorated by days held. The 2019-03-01 asset gets 1000
    // × 0.10 × 306/365 = 83.836. The 2018 asset gets 10000 × 0.10 × 184/365 = 504.110 for 2018
    // plus 1000.000 for 2019. Each balance is Total minus Totinterset: 10000 − 1504.110 =
    // 8495.890.
    EXPECT_EQ(r.out, QStringLiteral("Name,Xdate,Qty,UPrice,Total,Interset,Previnterset,Totinterset,Balance\n"
                                    "مثقب,2019-03-01,2.000,500.000,1000.000,83.836,0.000,83.836,916.164\n"
                                    "\"مخرطة, كبيرة\",2018-07-01,1.000,10000.000,10000.000,1000.000,504.110,1504.110,8495.890\n"));

    // A range ending 2019-03-01 still takes the asset bought that day, so the end is inclusive.
    // The 2018 asset falls outside the range.
    r = run(QStringList{QStringLiteral("assets")} + company()
            + QStringList{QStringLiteral("--account"), QStringLiteral("1201"), QStringLiteral("--from"), QStringLiteral("2019-01-01"),
                          QStringLiteral("--to"), QStringLiteral("2019-03-01")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("AccNo,Name,Xdate,Qty,UPrice,Total\n1201,مثقب,2019-03-01,2.000,500.000,1000.000\n"));

    // With --owner there is no AccNo column, and only the department 4 asset is listed.
    r = run(QStringList{QStringLiteral("assets")} + company() + QStringList{QStringLiteral("--owner"), QStringLiteral("4")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Name,Xdate,Qty,UPrice,Total\n\"مخرطة, كبيرة\",2018-07-01,1.000,10000.000,10000.000\n"));
}

TEST_F(AssetCliTest, SpreadsheetAndPdfGoToTheNamedFile)
{
    // An xlsx workbook is a zip archive, so the file must start with the zip signature PK.
    const QString xlsx = m_dir.filePath(QStringLiteral("assets.xlsx"));
    CliRun r = run(QStringList{QStringLiteral("assets")} + company()
                + QStringList{QStringLiteral("--owner"), QStringLiteral("5"), QStringLiteral("--format"), QStringLiteral("xlsx"),
                              QStringLiteral("--output"), xlsx});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    QFile book(xlsx);
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    EXPECT_TRUE(book.read(2) == "PK");

    const QString pdf = m_dir.filePath(QStringLiteral("schedule.pdf"));
    r = run(QStringList{QStringLiteral("depreciation")} + company()
            + QStringList{QStringLiteral("--account"), QStringLiteral("1201"), QStringLiteral("--date"), QStringLiteral("2019-12-31"),
                          QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--output"), pdf});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The PDF's extracted text must hold the 2018 asset's balance and the schedule title.
    const QString text = Pdf_Text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("8495.890")) && text.contains(QStringLiteral("كشف استهلاك الاصول"))) << text.toStdString();
}

// One refused command line: a label for test names, the arguments with @DB standing for the
// company, and the expected exit code.
struct BadOptions
{
    const char *label;
    QStringList args;
    int code;
};

// gtest prints the parameter through this, so failures show the label instead of raw bytes.
void PrintTo(const BadOptions &c, std::ostream *os) { *os << c.label; }

class AssetCliRefusalTest : public AssetCliTest, public ::testing::WithParamInterface<BadOptions>
{
};

TEST_P(AssetCliRefusalTest, OneLineAndNonZeroExit)
{
    QStringList args = GetParam().args;
    // @DB is swapped for the real company name here, because the parameter table is built before
    // any fixture exists.
    args.replaceInStrings(QStringLiteral("@DB"), db().name());
    const CliRun r = run(args);
    EXPECT_EQ(r.code, GetParam().code) << r.err.toStdString();
    // A refusal writes nothing to standard output and exactly one newline-terminated line to
    // standard error.
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
}

// Exit code 2 is expected for argument problems: a missing or impossible date, an unknown option,
// format or report, a non-numeric department, --owner mixed with a range, and pdf with no
// --output. Exit code 1 is expected for a company name that is refused or does not exist.
INSTANTIATE_TEST_SUITE_P(
    Options, AssetCliRefusalTest,
    ::testing::Values(
        BadOptions{"no date", {"depreciation", "--company", "@DB", "--account", "1201"}, 2},
        BadOptions{"not a date", {"depreciation", "--company", "@DB", "--account", "1201", "--date", "2019-02-30"}, 2},
        BadOptions{"unknown option", {"assets", "--company", "@DB", "--owner", "4", "--colour", "red"}, 2},
        BadOptions{"department not a number", {"assets", "--company", "@DB", "--owner", "four"}, 2},
        BadOptions{"owner with a range", {"assets", "--company", "@DB", "--owner", "4", "--from", "2019-01-01"}, 2},
        BadOptions{"unknown format", {"assets", "--company", "@DB", "--owner", "4", "--format", "doc"}, 2},
        BadOptions{"pdf without a file", {"assets", "--company", "@DB", "--owner", "4", "--format", "pdf"}, 2},
        BadOptions{"no such report", {"balances", "--company", "@DB"}, 2},
        BadOptions{"company name unsafe", {"assets", "--company", "x;drop", "--owner", "4"}, 1},
        BadOptions{"no such company", {"assets", "--company", "no_such_company_db", "--owner", "4"}, 1}));

} // namespace
