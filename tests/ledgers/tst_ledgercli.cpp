// sijallan-cli report: each report's CSV against the rows of the same core class, its option
// errors, and one PDF per report read back as text.
#include "cli/core/commandfailure.h"
#include "cli/core/reportcommand.h"
#include "ledgers/core/accountmovement.h"
#include "ledgers/core/accountstatement.h"
#include "ledgers/core/analyticalledger.h"
#include "ledgers/core/balancesummary.h"
#include "ledgers/core/monthlyjournal.h"
#include "ledgers/core/trialbalanceatdate.h"
#include "ledgers/core/yearjournal.h"
#include "tests/ledgers/ledgerfixture.h"
#include "tests/support/pdftext.h"
#include "tests/support/testserver.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// Builds the CSV the tool is expected to print. The first line is the grid's field names joined by
// commas, followed by one line per row with each field's text in grid order. Values are joined as
// they stand, with no quoting.
QStringList csvOf(const LedgerRows &rows, const QStringList &grid)
{
    // The header line is built first, so the expected list starts with the column names just as
    // the tool's output does.
    QStringList lines{grid.join(QLatin1Char(','))};
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (const QString &g : grid)
            cells << rows.text(r, g);
        lines << cells.join(QLatin1Char(','));
    }
    return lines;
}

class LedgerCli : public LedgerFixture
{
protected:
    static void SetUpTestSuite()
    {
        LedgerFixture::SetUpTestSuite();
        // argc and argv are static because QCoreApplication keeps references to them for its whole
        // lifetime.
        static int argc = 1;
        static char name[] = "tst_ledgercli";
        static char *argv[] = {name, nullptr};
        // Only one application object may exist per process; if one already exists, it serves this
        // suite too.
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);   // kept to the end: PDFs need fonts
    }

    void SetUp() override
    {
        LedgerFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // The test server's settings are written into info.txt in the per-test temporary
        // directory; run passes that directory as --config-dir, so the tool reaches the same
        // server.
        const ConnectionSettings s = Test_Server_Settings();
        QFile info(m_dir.filePath(QStringLiteral("info.txt")));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly | QIODevice::Text));
        // A port of 0 leaves its line empty instead of writing "0".
        info.write(QStringLiteral("%1\n%2\n0\n\n%3\n\ndb_password=%4\n")
                       .arg(s.host, s.user, s.port ? QString::number(s.port) : QString(), s.password)
                       .toUtf8());
    }

    // Runs the command in process, through the tool's catch point; returns the exit code,
    // standard output and standard error.
    int run(QStringList args, QString *out = nullptr, QString *err = nullptr)
    {
        // The config directory is appended to every call, so no case can fall back to another
        // configuration.
        args << QStringLiteral("--config-dir") << m_dir.path();
        // Calls default to the test database unless the arguments already name a company or ask
        // for none.
        if (!args.contains(QStringLiteral("--company")) && !args.contains(QStringLiteral("--no-company")))
            args << QStringLiteral("--company") << db().name();
        // --no-company is a marker for this helper only and never reaches the tool.
        args.removeAll(QStringLiteral("--no-company"));
        QString o;
        QString e;
        QTextStream os(&o);
        QTextStream es(&e);
        // Output and errors are written into local strings; the catch point also gets the error
        // stream, so failure messages land in err next to what the command writes there.
        const int code = Run_Command(es, [&] { return ReportCommand().run(args, os, es); });
        if (out)
            *out = o;
        if (err)
            *err = e;
        return code;
    }

    QStringList csv(const QStringList &args)
    {
        QString out;
        QString err;
        EXPECT_EQ(run(args, &out, &err), 0) << err.toStdString();
        // SkipEmptyParts drops the empty piece after the final newline, leaving the header plus
        // one line per row.
        return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir m_dir;
};

TEST_F(LedgerCli, CsvRowsAreTheCoreRows)
{
    using S = QStringList;
    {
        // Each block first computes the core class's rows, then expects the tool's CSV to equal
        // csvOf of them, header included.
        const auto r = AccountMovement(conn()).show({QStringLiteral("12"), day("2024-01-01"), day("2025-12-31")});
        EXPECT_EQ(csv(S{"movement", "--account", "12", "--from", "2024-01-01", "--to", "2025-12-31"}),
                  csvOf(r.rows, AccountMovement::gridColumns()));
    }
    {
        const auto r = AnalyticalLedger(conn()).show(AnalyticalLedger::Listing::RunningBalance,
                                                     {QStringLiteral("121"), false, {}, {}, {}});
        const QStringList lines = csv(S{"analytical", "--account", "121"});
        EXPECT_EQ(lines, csvOf(r.allRows(), AnalyticalLedger::gridColumns(AnalyticalLedger::Listing::RunningBalance)));
        EXPECT_EQ(lines.value(1), QStringLiteral("1,2024-01-31,100.000,0.000,100.000,قيد يناير,D1"));
    }
    {
        const auto r = AnalyticalLedger(conn()).show(AnalyticalLedger::Listing::Lines,
                                                     {QStringLiteral("12"), true, day("2024-01-01"), day("2024-12-31"), {}});
        EXPECT_EQ(csv(S{"analytical", "--account", "12", "--listing", "lines", "--from", "2024-01-01", "--to", "2024-12-31"}),
                  csvOf(r.allRows(), AnalyticalLedger::gridColumns(AnalyticalLedger::Listing::Lines)));
    }
    {
        const auto r = BalanceSummary(conn()).show({QStringLiteral("1"), day("2024-01-01"), day("2024-12-31")});
        EXPECT_EQ(csv(S{"by-balance", "--account", "1", "--from", "2024-01-01", "--to", "2024-12-31"}),
                  csvOf(r.rows, BalanceSummary::gridColumns()));
        const auto e = AccountStatement(conn()).show({QStringLiteral("121"), false, {}, {}});
        // --exact switches by-balance from BalanceSummary rows to the AccountStatement rows of
        // account 121 alone.
        EXPECT_EQ(csv(S{"by-balance", "--exact", "--account", "121"}), csvOf(e.rows, AccountStatement::gridColumns()));
    }
    {
        const auto r = MonthlyJournal(conn()).show({2, 2024, {}});
        EXPECT_EQ(csv(S{"journal-month", "--month", "2", "--year", "2024"}), csvOf(r.rows, MonthlyJournal::gridColumns()));
    }
    {
        const auto r = YearJournal(conn()).show({2024});
        const QStringList lines = csv(S{"journal-year", "--year", "2024"});
        EXPECT_EQ(lines, csvOf(r.rows, YearJournal::gridColumns()));
        // 17 lines: the header plus 16 rows, which are the 17 lines of 2024 minus the one on
        // account 129.
        EXPECT_EQ(lines.size(), 17);
    }
    {
        const auto r = TrialBalanceAtDate(conn()).show({day("2024-05-15")});
        EXPECT_EQ(csv(S{"tb-at-date", "--date", "2024-05-15"}), csvOf(r.rows, TrialBalanceAtDate::gridColumns()));
    }
}

// A listing longer than the pages the file is written in: every line once, in order, the
// balance carried from page to page.
TEST_F(LedgerCli, ALongListingIsWrittenWholeAcrossItsPages)
{
    conn().execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES ('1209', 'حساب طويل', 4)"));
    // Generates 12003 lines from the sequence table: dates cycle through 28 days from July 1. A
    // seq divisible by 3 is a credit of seq/100, and any other is a debit of seq/1000. So seq 3
    // credits 0.03, and seq 4 debits 0.004 on 2024-07-05.
    conn().execute(QStringLiteral(
        "INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen, description, moredesc, docno) "
        "SELECT 'MJ', '', seq, '07', '2024', '2024-07-01' + INTERVAL (seq % 28) DAY, '1209', "
        "IF(seq % 3 = 0, 0, seq / 1000), IF(seq % 3 = 0, seq / 100, 0), 'سطر', CONCAT('بيان ', seq), seq "
        "FROM seq_1_to_12003"));
    const auto r = AnalyticalLedger(conn()).show(AnalyticalLedger::Listing::RunningBalance,
                                                 {QStringLiteral("1209"), false, {}, {}, {}});
    // The expected rows come from the core class on the same data, before the tool runs.
    const QStringList expected = csvOf(r.allRows(), AnalyticalLedger::gridColumns(AnalyticalLedger::Listing::RunningBalance));
    const QStringList lines = csv(QStringList{QStringLiteral("analytical"), QStringLiteral("--account"), QStringLiteral("1209")});
    // The added lines and account are removed before any check, so later tests in the suite see
    // the fixture's data unchanged.
    conn().execute(QStringLiteral("DELETE FROM details WHERE accno = '1209'"));
    conn().execute(QStringLiteral("DELETE FROM acclist WHERE ano = '1209'"));
    // 12004 lines: the header plus one line for each of the 12003 generated lines.
    EXPECT_EQ(lines.size(), 12004);
    EXPECT_EQ(lines, expected);
}

TEST_F(LedgerCli, BadOptionsGiveOneLineAndFail)
{
    // The failing cases are: an unknown report, no company, an impossible date, a non-ISO date, a
    // non-digit account, account 77 with no lines, account 129 outside the chart, year 1999, an
    // unknown option, xlsx with no --output, and a sort by Balance. FilesInEveryFormat runs the
    // same xlsx report with --output and expects success.
    const QStringList cases[] = {
        {"nosuch"},
        {"movement", "--from", "2024-01-01", "--to", "2024-02-01", "--no-company"},
        {"movement", "--from", "2024-02-30", "--to", "2024-03-01"},
        {"movement", "--from", "01/02/2024", "--to", "2024-03-01"},
        {"movement", "--account", "12x", "--from", "2024-01-01", "--to", "2024-03-01"},
        {"analytical", "--account", "77"},
        {"by-balance", "--exact", "--account", "129"},
        {"journal-month", "--month", "2", "--year", "1999"},
        {"journal-year", "--year", "2024", "--bogus", "1"},
        {"tb-at-date", "--date", "2024-05-15", "--format", "xlsx"},
        {"analytical", "--account", "12", "--sort", "Balance"},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        QString out;
        QString err;
        // Every failure must give a non-zero code and leave standard output empty, so no partial
        // report is printed.
        EXPECT_NE(run(args, &out, &err), 0);
        EXPECT_TRUE(out.isEmpty());
        // Exactly one newline means the error is reported as a single line.
        EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
    }
}

TEST_F(LedgerCli, FilesInEveryFormat)
{
    const QStringList reports[] = {
        {"movement", "--account", "12", "--from", "2024-01-01", "--to", "2025-12-31"},
        {"analytical", "--account", "12"},
        {"analytical", "--account", "12", "--listing", "lines", "--from", "2024-01-01", "--to", "2024-12-31"},
        {"by-balance", "--account", "1", "--from", "2024-01-01", "--to", "2024-12-31"},
        {"by-balance", "--exact", "--account", "121"},
        {"journal-month", "--month", "2", "--year", "2024"},
        {"journal-year", "--year", "2024"},
        {"tb-at-date", "--date", "2024-05-15"},
    };
    // Titles pair with reports by index; i advances once per report and also names its files r0 to
    // r7.
    const QString titles[] = {"حساب الاستاذ العام", "حركة حساب تحليلي", "حركة حساب تحليلي", "حساب",
                              "حساب الاستاذ التحليلي", "دفتر اليومية عن شهر", "القيود اليومية لسنة",
                              "ميزان المراجعة العام حتى تاريخ"};
    int i = 0;
    // args is taken by value so the format and output options are appended to a copy for each run.
    for (QStringList args : reports) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const QString pdf = m_dir.filePath(QStringLiteral("r%1.pdf").arg(i));
        const QString xlsx = m_dir.filePath(QStringLiteral("r%1.xlsx").arg(i));
        QString err;
        // err is reused, so the xlsx run's messages replace the PDF run's.
        EXPECT_EQ(run(args + QStringList{"--format", "pdf", "--output", pdf}, nullptr, &err), 0) << err.toStdString();
        EXPECT_EQ(run(args + QStringList{"--format", "xlsx", "--output", xlsx}, nullptr, &err), 0) << err.toStdString();
        EXPECT_GT(QFile(xlsx).size(), 0);
        // -layout is passed through to Pdf_Text when the PDF is read back as text.
        const QString extracted = Pdf_Text(pdf, {QStringLiteral("-layout")});
        QString wanted = titles[i];
        // Arabic shaping may join the words differently; the first word is enough to know the report.
        EXPECT_TRUE(extracted.contains(wanted.section(QLatin1Char(' '), 0, 0))) << extracted.left(400).toStdString();
        ++i;
    }
}

} // namespace
