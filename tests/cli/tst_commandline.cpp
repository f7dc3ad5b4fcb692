// sijallan-cli as a script runs it: every refusal is one line and exit 1 (a usage error 2),
// never a signal; the books commands reach the server as the workstation does; each report
// explains its own options; printed reports carry the register's name and footer; CSV text
// never turns into a formula.
#include "cli/core/reportoutput.h"
#include "store/query.h"
#include "tests/entries/importrows.h"
#include "tests/support/pdftext.h"
#include "tests/support/qtprinters.h"
#include "tests/support/testcentral.h"
#include "tests/support/testserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Group number written into info.txt and under which SetUp registers the company; the
// unknown-company message names it.
constexpr int kGroup = 5;
// Register name and footer the printed reports must carry in place of the database name.
const QString kRegisterName = QStringLiteral("شركة الواحة للتوريدات");
const QString kRegisterFooter = QStringLiteral("مصراتة شارع طرابلس");

// exited stays false both when the run ends by a signal and when it does not finish within two
// minutes; in that second case code stays -1 and both streams stay empty.
struct CliRun
{
    bool exited = false;   // ended by itself, not by a signal
    int code = -1;
    QString out;
    QString err;
};

// Runs the tool with the offscreen platform, so Qt starts without a display, and with stdin
// closed. A run that does not finish in 120 s returns the defaults, which each test's exited or
// code check then fails.
CliRun runCli(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    QProcessEnvironment e = env;
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(SIJALLAN_CLI), args);
    p.closeWriteChannel();
    CliRun r;
    if (!p.waitForFinished(120000))
        return r;
    // Only NormalExit means the exit code is one the tool chose; after a crash the code carries no
    // meaning.
    r.exited = p.exitStatus() == QProcess::NormalExit;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Writes info.txt with fixed positions: host, user, group number, a blank line, port, a blank
// line, then key=value lines with the extra settings last. Truncate lets a test rewrite the file,
// and a failed open returns from this helper only, not from the calling test.
void writeInfo(const QString &dir, const QString &user, const QString &password, const QString &central,
               const QStringList &settings = {})
{
    const ConnectionSettings s = Test_Server_Settings();
    QFile info(dir + QStringLiteral("/info.txt"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QStringList lines{s.host, user, QString::number(kGroup), QString(), QString::number(s.port), QString(),
                      QStringLiteral("db_password=") + password, QStringLiteral("central_database=") + central};
    info.write((lines + settings).join(QLatin1Char('\n')).toUtf8() + '\n');
}

// A company reached through info.txt with the test server's account, registered in a central
// database of its own under a name and footer of the register.
class CommandLineTest : public ::testing::Test
{
protected:
    // The company is registered in the central database under kGroup with the register name and
    // footer, then given five accounts and two balanced entries.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const ConnectionSettings s = Test_Server_Settings();
        writeInfo(m_dir.path(), s.user, s.password, m_central.name(), {QStringLiteral("central_user=") + s.user});
        m_central.addCompany(kGroup, kRegisterName, m_company.name(), QStringLiteral("Oasis"), kRegisterFooter);
        Connection &c = m_company.connection();
        // Account 121's name starts with =, and the descriptions below start with =, +, - or @, so
        // every CSV report of these books goes through the formula escaping checked further down.
        c.execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES ('1','الاصول',1), ('12','المتداولة',2), "
                                 "('121','=HYPERLINK(\"http://x\")',3), ('4','الايرادات',1), ('41','المبيعات',2)"));
        // Entry 1 credits 121 with 100.000 and entry 2 debits it with 30.500, so 121 closes at 0 -
        // 100 + 30.5 = -69.5, a credit of 69.500; account 41 takes the opposite sides.
        const struct { int no; const char *acc; const char *debit; const char *credit; const char *more; } lines[] = {
            {1, "41", "100.000", "0", "=1+2"}, {1, "121", "0", "100.000", "+3"},
            {2, "121", "30.500", "0", "-4"},   {2, "41", "0", "30.500", "@SUM(A1)"},
        };
        for (const auto &l : lines) {
            // Values go through named binds and amounts through Amount::parse, so the formula-like
            // descriptions are stored as written.
            Query q(c);
            q.add(QStringLiteral("INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen, "
                                 "description, moredesc, docno) VALUES ('MJ', '', :no, '03', '2024', '2024-03-10', :acc, :m, :c, "
                                 "'قيد', :more, 'D1')"));
            q.bindInt(QStringLiteral("no"), l.no).bindText(QStringLiteral("acc"), QString::fromLatin1(l.acc));
            q.bindAmount(QStringLiteral("m"), Amount::parse(QString::fromLatin1(l.debit)));
            q.bindAmount(QStringLiteral("c"), Amount::parse(QString::fromLatin1(l.credit)));
            q.bindText(QStringLiteral("more"), QString::fromUtf8(l.more));
            q.exec();
        }
    }

    // An empty configDir means the suite's own folder and its info.txt.
    CliRun cli(QStringList args, const QString &configDir = {})
    {
        args << QStringLiteral("--config-dir") << (configDir.isEmpty() ? m_dir.path() : configDir);
        return runCli(args);
    }

    // Members are built in this order, folder, central database, company, before SetUp uses all
    // three.
    QTemporaryDir m_dir;
    TestCentralDatabase m_central;
    TestCompanyDatabase m_company;
};

TEST_F(CommandLineTest, RefusalsAreOneLineAndAnExitCodeNeverASignal)
{
    // A path under folders that do not exist, so no report can be created there.
    const QString nowhere = m_dir.filePath(QStringLiteral("no/such/folder/report"));
    // A folder that is never created, so there is no info.txt to read.
    const QString noConfig = m_dir.filePath(QStringLiteral("no-config"));
    const QString db = m_company.name();
    // Each case must end by exit, not by signal, with its code, nothing on stdout and a single
    // newline-ended line on stderr.
    const struct
    {
        const char *name;
        QStringList args;
        int code;
        QString configDir;   // empty: the suite's own
    } cases[] = {
        {"trial balance of an unknown database", {"report", "tb", "--company", "no_such_db", "--all-dates"}, 1, {}},
        {"period trial balance of an unknown database", {"report", "tb-period", "--company", "no_such_db", "--year", "2024", "--date", "2024-03-31"}, 1, {}},
        {"trading account of an unknown database", {"report", "trading", "--company", "no_such_db", "--year", "2024"}, 1, {}},
        {"revenues and expenses of an unknown database", {"report", "revenues-expenses", "--company", "no_such_db", "--year", "2024", "--month", "3"}, 1, {}},
        {"profit and loss of an unknown database", {"report", "profit-loss", "--company", "no_such_db", "--year", "2024", "--month", "3"}, 1, {}},
        {"operating cost of an unknown database", {"report", "operating-cost", "--company", "no_such_db", "--year", "2024"}, 1, {}},
        {"balance sheet of an unknown database", {"report", "balance-sheet", "--company", "no_such_db", "--year", "2024"}, 1, {}},
        {"movement of an unknown database", {"report", "movement", "--company", "no_such_db", "--from", "2024-01-01", "--to", "2024-12-31"}, 1, {}},
        {"depreciation of an unknown database", {"report", "depreciation", "--company", "no_such_db", "--account", "1", "--date", "2024-01-01"}, 1, {}},
        {"balance sheet without its items", {"report", "balance-sheet", "--company", db, "--year", "2024"}, 1, {}},
        {"unwritable csv of a statement", {"report", "tb", "--company", db, "--all-dates", "--output", nowhere + ".csv"}, 1, {}},
        {"unwritable pdf of a statement", {"report", "trading", "--company", db, "--year", "2024", "--format", "pdf", "--output", nowhere + ".pdf"}, 1, {}},
        {"unwritable xlsx of a statement", {"report", "tb", "--company", db, "--all-dates", "--format", "xlsx", "--output", nowhere + ".xlsx"}, 1, {}},
        {"unwritable pdf of a ledger", {"report", "movement", "--company", db, "--from", "2024-01-01", "--to", "2024-12-31", "--format", "pdf", "--output", nowhere + ".pdf"}, 1, {}},
        {"unwritable xlsx of a ledger", {"report", "journal-year", "--company", db, "--year", "2024", "--format", "xlsx", "--output", nowhere + ".xlsx"}, 1, {}},
        {"unwritable csv of assets", {"report", "assets", "--company", db, "--owner", "4", "--output", nowhere + ".csv"}, 1, {}},
        {"no info.txt: init", {"init", "--operator", "x"}, 1, noConfig},
        {"no info.txt: schema", {"schema", "--company", db}, 1, noConfig},
        {"no info.txt: statement", {"report", "tb", "--company", db, "--all-dates"}, 1, noConfig},
        {"no info.txt: ledger", {"report", "journal-year", "--company", db, "--year", "2024"}, 1, noConfig},
        {"no info.txt: assets", {"report", "assets", "--company", db, "--owner", "4"}, 1, noConfig},
        {"no info.txt: company list", {"company", "list"}, 1, noConfig},
        {"no info.txt: company create", {"company", "create", "--from", db, "--name", "x"}, 1, noConfig},
        {"no info.txt: operator", {"operator", "remove", "x"}, 1, noConfig},
        {"no info.txt: audit", {"audit", "--company", db}, 1, noConfig},
        {"no info.txt: import", {"import-entries", "--company", db, "--operator", "x", "entries.csv"}, 1, noConfig},
        {"no info.txt: backup", {"backup", "--company", db, "--output", "x.sql"}, 1, noConfig},
        {"no info.txt: restore", {"restore", "--company", "x", "x.sql"}, 1, noConfig},
        // The check tells its findings by 1; a check that cannot run says so with 2.
        {"no info.txt: check", {"check", "--company", db}, 2, noConfig},
        {"check of an unknown database", {"check", "--company", "no_such_db"}, 2, {}},
        {"unknown report", {"report", "nosuch", "--company", db}, 2, {}},
        {"unknown option of a statement", {"report", "tb", "--company", db, "--bogus", "1"}, 2, {}},
        {"unknown option of a ledger", {"report", "journal-year", "--company", db, "--bogus", "1"}, 2, {}},
        {"unknown option of assets", {"report", "assets", "--company", db, "--bogus", "1"}, 2, {}},
        {"missing value of an option", {"report", "tb", "--company", db, "--level"}, 2, {}},
        {"pdf without a file", {"report", "tb", "--company", db, "--all-dates", "--format", "pdf"}, 2, {}},
    };
    // Every call appends its config folder, the suite's own or the missing one, after the case's
    // arguments.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = cli(c.args, c.configDir);
        EXPECT_TRUE(r.exited) << r.err.toStdString();
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        // An empty stdout means a refused run printed no partial report.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        // Counting exactly one newline and requiring it last makes the refusal one whole line: a
        // message without its newline, or one followed by usage text, fails.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith(QLatin1Char('\n'))) << r.err.toStdString();
    }
}

// The three families of reports (statements, ledger listings, assets) run in one frame: the
// same option, format or file fault is refused in the same words with the same code, and a
// file that cannot be written, or is cut short, is never reported as written.
TEST_F(CommandLineTest, EveryReportFamilyIsRefusedAlike)
{
    const QString db = m_company.name();
    const QString nowhere = m_dir.filePath(QStringLiteral("no/such/folder/report"));
    // The smallest call of each kind of report; every fault below is appended to each, so the same
    // fault meets all three.
    const QStringList families[] = {
        {"report", "tb", "--all-dates"},
        {"report", "journal-year", "--year", "2024"},
        {"report", "assets", "--owner", "4"},
    };
    // Usage faults exit 2; file faults exit 1. /dev/full opens but fails every write for lack of
    // space, so those cases cover a write that fails after the file was opened.
    const struct
    {
        const char *name;
        QStringList extra;
        int code;
        QString says;
    } faults[] = {
        {"no company", {}, 2, QStringLiteral("--company is required")},
        {"unknown format", {"--company", db, "--format", "doc"}, 2, QStringLiteral("--format takes csv, xlsx or pdf, not doc")},
        {"pdf without a file", {"--company", db, "--format", "pdf"}, 2, QStringLiteral("--format pdf needs --output FILE")},
        {"option given twice", {"--company", db, "--company", db}, 2, QStringLiteral("unknown, repeated or incomplete option: --company")},
        {"csv into no folder", {"--company", db, "--output", nowhere + ".csv"}, 1, QStringLiteral("تعذر إنشاء الملف")},
        {"pdf into no folder", {"--company", db, "--format", "pdf", "--output", nowhere + ".pdf"}, 1, QStringLiteral("تعذر إنشاء الملف")},
        {"csv onto a full disk", {"--company", db, "--output", "/dev/full"}, 1, QStringLiteral("تعذر إنشاء الملف /dev/full")},
        {"xlsx onto a full disk", {"--company", db, "--format", "xlsx", "--output", "/dev/full"}, 1, QStringLiteral("تعذر إنشاء الملف /dev/full")},
        {"pdf onto a full disk", {"--company", db, "--format", "pdf", "--output", "/dev/full"}, 1, QStringLiteral("تعذر إنشاء الملف /dev/full")},
    };
    for (const QStringList &family : families) {
        for (const auto &f : faults) {
            // The trace names report and fault, since each fault runs three times.
            SCOPED_TRACE(family.at(1).toStdString() + ": " + f.name);
            const CliRun r = cli(family + f.extra);
            EXPECT_EQ(r.code, f.code) << r.err.toStdString();
            EXPECT_TRUE(r.err.startsWith(f.says)) << r.err.toStdString();
            EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        }
    }
}

// A report that runs out of room part way (here: no byte may be written at all) is refused, and
// a report of that name written before stays as it was, with nothing left beside it.
TEST_F(CommandLineTest, AReportCutShortLeavesTheOlderOneAsItWas)
{
    const QString db = m_company.name();
    const QStringList reports[] = {
        {"report", "tb", "--all-dates", "--level", "3"},
        {"report", "journal-year", "--year", "2024"},
        {"report", "analytical", "--account", "121"},
    };
    // Every report meets every format, in a fresh folder each time, so the file list compared at
    // the end holds only what that run left.
    for (const QStringList &report : reports) {
        for (const char *format : {"csv", "xlsx", "pdf"}) {
            SCOPED_TRACE(report.at(1).toStdString() + " as " + format);
            QTemporaryDir folder;
            const QString file = folder.filePath(QStringLiteral("report.") + QLatin1String(format));
            {
                // The older report the refused run must leave untouched.
                QFile older(file);
                ASSERT_TRUE(older.open(QIODevice::WriteOnly));
                older.write("older report");
            }
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            // Through sh: trap '' XFSZ ignores the signal the limit would send, ulimit -f 0 makes
            // every write that grows a file fail, and exec replaces the shell with the tool, $0
            // being its path and $@ its arguments, so exit status and stderr are the tool's own.
            p.setProcessEnvironment(env);
            // The limit tells the writer the disk is full; the signal it would also send is ignored.
            p.start(QStringLiteral("/bin/sh"),
                    QStringList{QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 0; exec \"$0\" \"$@\""),
                                QStringLiteral(SIJALLAN_CLI)}
                        + report
                        + QStringList{QStringLiteral("--company"), db, QStringLiteral("--format"), QLatin1String(format),
                                      QStringLiteral("--output"), file, QStringLiteral("--config-dir"), m_dir.path()});
            ASSERT_TRUE(p.waitForFinished(120000));
            const QString err = QString::fromUtf8(p.readAllStandardError());
            // With the signal ignored, the tool meets the failed write itself and must exit with 1
            // rather than be killed.
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
            EXPECT_TRUE(err.startsWith(QStringLiteral("تعذر إنشاء الملف"))) << err.toStdString();
            QFile older(file);
            ASSERT_TRUE(older.open(QIODevice::ReadOnly));
            // The older file keeps its bytes, and with hidden names counted the folder holds only
            // it, so no partial or temporary file is left beside it.
            EXPECT_EQ(older.readAll(), QByteArray("older report"));
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.") + QLatin1String(format)});
        }
    }
}

TEST_F(CommandLineTest, UsageTextsEndWithANewLine)
{
    // Incomplete or unknown calls of each command, run with no --config-dir; each must be refused
    // with 2 and a newline-ended message.
    const QStringList cases[] = {
        {}, {"words"}, {"init", "--bogus"}, {"schema"}, {"report"}, {"company"}, {"operator"}, {"check"},
        {"audit", "--from"}, {"import-entries", "--company"},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = runCli(args);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.code, 2);
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.err.endsWith(QLatin1Char('\n'))) << r.err.toStdString();
    }
}

// Words go to standard output; an amount that cannot be spelled is a refusal, never words a
// script would print on a cheque.
TEST(CommandLineWords, SpellsAnAmountOrRefusesIt)
{
    // For 9999999 the expected out is left empty, and its words are checked only by their ending.
    const struct
    {
        const char *amount;
        int code;
        QString out;
        QString err;
    } cases[] = {
        {"12.5", 0, QStringLiteral("اثنى عشر دينار و خمسمائة درهم لا غير\n"), {}},
        {"9999999", 0, {}, {}},
        {"12345678", 1, {}, QStringLiteral("لا يمكن تفقيط اكثر من 7 ارقام صحيحة\n")},
        {"9999999.9995", 1, {}, QStringLiteral("لا يمكن تفقيط اكثر من 7 ارقام صحيحة\n")},
        {"12x", 1, {}, QStringLiteral("المبلغ غير صحيح: «12x»\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        // 12.5 is spelled in full; 9999999, seven integer digits, is accepted while 12345678,
        // eight, is refused; 9999999.9995 has seven integer digits yet gets the same refusal.
        const CliRun r = runCli({QStringLiteral("words"), QString::fromLatin1(c.amount)});
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        // err is compared whole, so a successful run must write nothing to it.
        EXPECT_EQ(r.err, c.err);
        if (c.code == 0 && c.out.isEmpty())
            EXPECT_TRUE(r.out.endsWith(QStringLiteral(" دينار لاغير\n"))) << r.out.toStdString();
        else
            EXPECT_EQ(r.out, c.out);
    }
}

// Each report's help says what it must be given, bare, and what it may be given, in brackets,
// from the table the command checks them against; one line per way to ask for it.
TEST_F(CommandLineTest, EachReportExplainsItsOwnOptions)
{
    // The expected usage lines per report, in the order the help prints them; a report with two
    // ways to be asked has two lines.
    const struct
    {
        const char *report;
        QStringList usage;
    } cases[] = {
        {"movement", {"movement --company DB --from YYYY-MM-DD --to YYYY-MM-DD [--account A]"}},
        {"analytical", {"analytical --company DB --account A [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--listing balance|lines] [--sort FIELD]"}},
        {"by-balance", {"by-balance --company DB --from YYYY-MM-DD --to YYYY-MM-DD [--account A]",
                        "by-balance --company DB --exact --account A [--from YYYY-MM-DD] [--to YYYY-MM-DD]"}},
        {"journal-month", {"journal-month --company DB --month M --year Y [--sort FIELD]"}},
        {"journal-year", {"journal-year --company DB --year Y"}},
        {"tb-at-date", {"tb-at-date --company DB --date YYYY-MM-DD"}},
        {"tb", {"tb --company DB --from YYYY-MM-DD --to YYYY-MM-DD [--level N]", "tb --company DB --all-dates [--level N]"}},
        {"tb-period", {"tb-period --company DB --year Y --date YYYY-MM-DD"}},
        {"trading", {"trading --company DB --year Y"}},
        {"revenues-expenses", {"revenues-expenses --company DB --year Y --month M"}},
        {"profit-loss", {"profit-loss --company DB --year Y --month M"}},
        {"operating-cost", {"operating-cost --company DB --year Y"}},
        {"balance-sheet", {"balance-sheet --company DB --year Y"}},
        {"depreciation", {"depreciation --company DB --account A --date YYYY-MM-DD"}},
        {"assets", {"assets --company DB --account A --from YYYY-MM-DD --to YYYY-MM-DD", "assets --company DB --owner DEPTID"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report);
        // --help runs with no company and no config folder and must exit 0 with nothing on stderr.
        const CliRun r = runCli({QStringLiteral("report"), QString::fromLatin1(c.report), QStringLiteral("--help")});
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        QStringList usage;
        // Only lines with the two-space indent and the command prefix count as usage; the prefix
        // is cut so the table holds the report's own part.
        for (const QString &line : r.out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("  sijallan-cli report ")))
                usage << line.mid(QStringLiteral("  sijallan-cli report ").size());
        }
        EXPECT_EQ(usage, c.usage) << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith(QLatin1Char('\n')));
    }
}

// What the help says is required is what each report refuses to run without, and an option of
// another way to ask for the report is refused, before the company is reached.
TEST_F(CommandLineTest, EachReportRequiresWhatItsHelpSays)
{
    // Each call lacks something its help calls required, or mixes in an option of the report's
    // other form.
    const struct
    {
        QStringList args;
        QString says;
    } cases[] = {
        {{"tb"}, QStringLiteral("--from is required")},
        {{"tb", "--from", "2024-01-01"}, QStringLiteral("--to is required")},
        {{"tb", "--all-dates", "--from", "2024-01-01"}, QStringLiteral("--from does not apply to report tb --all-dates")},
        {{"analytical", "--from", "2024-01-01", "--to", "2024-01-31"}, QStringLiteral("--account is required")},
        {{"revenues-expenses", "--year", "2024"}, QStringLiteral("--month is required")},
        {{"by-balance", "--exact"}, QStringLiteral("--account is required")},
        {{"by-balance", "--account", "1"}, QStringLiteral("--from is required")},
        {{"assets", "--owner", "4", "--account", "1"}, QStringLiteral("--account does not apply to report assets --owner")},
        {{"movement", "--account", "1"}, QStringLiteral("--from is required")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        // The company is no_such_db, and a report run against it fails with 1 in the first test,
        // so code 2 with the exact text shows the options were refused before the company was
        // reached.
        const CliRun r = cli(QStringList{QStringLiteral("report")} + c.args + QStringList{QStringLiteral("--company"), QStringLiteral("no_such_db")});
        EXPECT_EQ(r.code, 2) << r.err.toStdString();
        EXPECT_EQ(r.err, c.says + QLatin1Char('\n'));
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// Lines without a date a range can place are left out of every dated report, which says how
// many on standard error beside its rows and in its printed form; a report of every date says
// nothing.
TEST_F(CommandLineTest, DatedReportsSayHowManyUndatedLinesTheyLeftOut)
{
    Connection &c = m_company.connection();
    // Relaxing the session's sql_mode lets the server take a zero date, which its strict modes can
    // refuse.
    c.execute(QStringLiteral("SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'"));
    // Entry 3 adds one line on 121 with no date and one on 41 with a zero date, so neither line
    // falls in any range.
    c.execute(QStringLiteral("INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen) VALUES "
                             "('MJ', '', 3, '03', '2024', NULL, '121', 5, 0), ('MJ', '', 3, '03', '2024', '0000-00-00', '41', 0, 5)"));
    const QString db = m_company.name();
    // The expected stderr line for one left-out line and for two.
    const QString one = QStringLiteral("خارج هذا التقرير سطر واحد من دفتر القيود بدون تاريخ صحيح، تظهر في فحص سلامة الدفاتر");
    const QString two = QStringLiteral("خارج هذا التقرير سطران من دفتر القيود بدون تاريخ صحيح، تظهر في فحص سلامة الدفاتر");
    const QStringList range{QStringLiteral("--from"), QStringLiteral("2024-01-01"), QStringLiteral("--to"), QStringLiteral("2024-12-31")};
    // Whole-book dated reports count both lines; reports tied to one account count only the line
    // under it, 12 and 121 taking the 121 line, 4 and 41 the 41 line. The undated trial balance,
    // analytical with no range and the month journal print nothing.
    const struct
    {
        QStringList args;
        QString says;
    } cases[] = {
        {QStringList{"report", "tb", "--company", db} + range, two},
        {{"report", "tb", "--company", db, "--all-dates"}, {}},
        {{"report", "tb-period", "--company", db, "--year", "2024", "--date", "2024-12-31"}, two},
        {{"report", "tb-at-date", "--company", db, "--date", "2024-12-31"}, two},
        {QStringList{"report", "movement", "--company", db, "--account", "12"} + range, one},
        {QStringList{"report", "analytical", "--company", db, "--account", "121"} + range, one},
        {{"report", "analytical", "--company", db, "--account", "121"}, {}},
        {QStringList{"report", "by-balance", "--company", db, "--account", "4"} + range, one},
        {QStringList{"report", "by-balance", "--company", db, "--exact", "--account", "41"} + range, one},
        {{"report", "journal-month", "--company", db, "--month", "3", "--year", "2024"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        CliRun r = cli(c.args);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // err is compared whole: exactly the notice with its newline, or empty.
        EXPECT_EQ(r.err, c.says.isEmpty() ? QString() : c.says + QLatin1Char('\n'));
        if (c.says.isEmpty())
            continue;
        // The PDF form of each counting report must carry the same notice.
        const QString pdf = m_dir.filePath(QStringLiteral("undated.pdf"));
        r = cli(c.args + QStringList{QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--output"), pdf});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // simplified() joins text the PDF splits across lines, so the phrase can be found whole.
        EXPECT_TRUE(Pdf_Text(pdf).simplified().contains(QStringLiteral("بدون تاريخ صحيح"))) << Pdf_Text(pdf).toStdString();
    }
}

// Every line holds at most what its column does, but lines together sum beyond it: every report
// gives such sums exactly, as the server sums them.
TEST_F(CommandLineTest, SumsBeyondWhatOneLineHoldsAreReportedExactly)
{
    Connection &c = m_company.connection();
    // Entries 5 and 6 each put one line per side near the column's limit. With the fixture's
    // lines, 121 debits 600000000000000 + 999999999999999.999 + 30.500 = 1600000000000030.499
    // against credits of 100.000, a debit balance of 1599999999999930.499, more significant digits
    // than a double holds exactly.
    c.execute(QStringLiteral("INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen) VALUES "
                             "('MJ', '', 5, '03', '2024', '2024-03-12', '121', 600000000000000, 0), "
                             "('MJ', '', 5, '03', '2024', '2024-03-12', '41', 0, 600000000000000), "
                             "('MJ', '', 6, '03', '2024', '2024-03-13', '121', 999999999999999.999, 0), "
                             "('MJ', '', 6, '03', '2024', '2024-03-13', '41', 0, 999999999999999.999)"));
    const QString db = m_company.name();
    // Each case looks for the exact total in the CSV: the account row, a level-3 row, a movement
    // row, the analytical closing balance and a journal line.
    const struct
    {
        QStringList args;
        QString shows;
    } cases[] = {
        {{"report", "tb", "--company", db, "--all-dates"}, QStringLiteral("1,الاصول,0.000,0.000,1600000000000030.499,100.000,1599999999999930.499,0.000")},
        {{"report", "tb", "--company", db, "--from", "2024-03-01", "--to", "2024-03-31", "--level", "3"},
         QStringLiteral(",0.000,0.000,1600000000000030.499,100.000,1599999999999930.499,0.000")},
        {{"report", "movement", "--company", db, "--account", "12", "--from", "2024-01-01", "--to", "2024-12-31"},
         QStringLiteral("1600000000000030.499,100.000,1599999999999930.499,0.000,")},
        {{"report", "analytical", "--company", db, "--account", "121"}, QStringLiteral(",999999999999999.999,0.000,1599999999999930.499,")},
        {{"report", "journal-month", "--company", db, "--month", "3", "--year", "2024"}, QStringLiteral(",999999999999999.999,")},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = cli(k.args);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(k.shows)) << r.out.toStdString();
        // The PDF of the same report must also be written without a refusal.
        const QString pdf = m_dir.filePath(QStringLiteral("wide.pdf"));
        const CliRun printed = cli(k.args + QStringList{QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--output"), pdf});
        EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
    }
}

// A range whose start follows its end is refused alike by every command that takes one.
TEST_F(CommandLineTest, AReversedDateRangeIsRefusedByEveryCommand)
{
    const QString db = m_company.name();
    // From after to: each command must refuse it alike, with 1, the same single line and nothing
    // on stdout.
    const QStringList reversed{QStringLiteral("--from"), QStringLiteral("2024-12-31"), QStringLiteral("--to"), QStringLiteral("2024-01-01")};
    const QStringList commands[] = {
        {"report", "tb", "--company", db},
        {"report", "movement", "--company", db},
        {"report", "analytical", "--company", db, "--account", "121"},
        {"report", "by-balance", "--company", db},
        {"report", "by-balance", "--company", db, "--exact", "--account", "121"},
        {"report", "assets", "--company", db, "--account", "1"},
        {"audit", "--company", db},
    };
    for (const QStringList &command : commands) {
        SCOPED_TRACE(command.join(QLatin1Char(' ')).toStdString());
        const CliRun r = cli(command + reversed);
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_EQ(r.err, QStringLiteral("تاريخ البداية بعد تاريخ النهاية\n"));
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

TEST_F(CommandLineTest, PrintedReportsCarryTheRegisterNameAndFooter)
{
    const QString db = m_company.name();
    const struct
    {
        const char *name;
        QStringList args;
        bool footer;   // the layout prints the company footer
    } cases[] = {
        {"trial balance", {"report", "tb", "--company", db, "--all-dates"}, false},
        {"period trial balance", {"report", "tb-period", "--company", db, "--year", "2024", "--date", "2024-12-31"}, false},
        {"trading account", {"report", "trading", "--company", db, "--year", "2024"}, true},
        {"revenues and expenses", {"report", "revenues-expenses", "--company", db, "--year", "2024", "--month", "3"}, false},
        {"movement", {"report", "movement", "--company", db, "--account", "12", "--from", "2024-01-01", "--to", "2024-12-31"}, true},
        {"one-account statement", {"report", "by-balance", "--company", db, "--exact", "--account", "41"}, true},
        {"asset list", {"report", "assets", "--company", db, "--account", "1", "--from", "2024-01-01", "--to", "2024-12-31"}, true},
    };
    // Each case writes its own file, r1.pdf, r2.pdf and so on, so no case reads another's output.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = m_dir.filePath(QStringLiteral("r%1.pdf").arg(++n));
        const CliRun r = cli(c.args + QStringList{QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--output"), pdf});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QString text = Pdf_Text(pdf).simplified();
        EXPECT_TRUE(text.contains(kRegisterName)) << text.left(300).toStdString();
        // The database name must not show where the register name belongs.
        EXPECT_FALSE(text.contains(db)) << text.left(300).toStdString();
        if (c.footer)
            EXPECT_TRUE(text.contains(kRegisterFooter)) << text.right(300).toStdString();
    }
}

TEST(CsvCells, TextThatASpreadsheetWouldRunOpensAsText)
{
    // Cells starting with =, +, -, @ or a tab get a leading apostrophe inside quotes; quotes
    // within are doubled, as the HYPERLINK case shows, and a comma alone forces quoting. The same
    // characters later in the text leave it bare, and empty stays empty.
    const struct
    {
        const char *text;
        const char *written;
    } cases[] = {
        {"=1+2", "\"'=1+2\""},
        {"+3", "\"'+3\""},
        {"-4", "\"'-4\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tx", "\"'\tx\""},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"a-b = c", "a-b = c"},
        {"قيد", "قيد"},
        {"a,b", "\"a,b\""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReportOutput::csvField(QString::fromUtf8(c.text)), QString::fromUtf8(c.written));
    }
}

TEST_F(CommandLineTest, CsvKeepsFormulasOutAndAmountsAsTheyAre)
{
    const QString db = m_company.name();
    // mid(1) drops the header. 121's running balance goes 0 - 100 = -100.000, then -100 + 30.5 =
    // -69.500; it starts with a minus yet stays a plain number, while the descriptions +3 and -4
    // get the apostrophe.
    CliRun r = cli({QStringLiteral("report"), QStringLiteral("analytical"), QStringLiteral("--company"), db,
                    QStringLiteral("--account"), QStringLiteral("121")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The balance below zero stays a number; the descriptions stay text.
    EXPECT_EQ(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1),
              (QStringList{QStringLiteral("1,2024-03-10,0.000,100.000,-100.000,\"'+3\",D1"),
                           QStringLiteral("2,2024-03-10,30.500,0.000,-69.500,\"'-4\",D1")}));

    // At level 3, account 121 appears under its escaped name with debit 30.500, credit 100.000 and
    // a credit balance of 69.500.
    r = cli({QStringLiteral("report"), QStringLiteral("tb"), QStringLiteral("--company"), db, QStringLiteral("--all-dates"),
             QStringLiteral("--level"), QStringLiteral("3")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("121,\"'=HYPERLINK(\"\"http://x\"\")\",0.000,0.000,30.500,100.000,0.000,69.500")))
        << r.out.toStdString();
}

// An installation as the run command makes it: the program's own database accounts and an
// administrator whose password only the register holds. The books commands need no
// administrator option there.
class PrivateInstanceTest : public ::testing::Test
{
protected:
    // A random tag written in base 36 names this fixture's two databases and three accounts, so
    // runs do not collide. info.txt names accounts that init is to create, and an administrator
    // account besides the server's own.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString tag = QString::number(QRandomGenerator::global()->generate(), 36);
        m_user = QStringLiteral("tu_") + tag;
        m_centralUser = QStringLiteral("tc_") + tag;
        m_admin = QStringLiteral("ta_") + tag;
        m_company = QStringLiteral("tst_cli_") + tag;
        m_central = QStringLiteral("tst_central_") + tag;
        writeInfo(m_dir.path(), m_user, QStringLiteral("pw-") + tag, m_central,
                  {QStringLiteral("central_user=") + m_centralUser, QStringLiteral("admin_user=") + m_admin,
                   QStringLiteral("scramble_key=4243")});
    }

    // Drops both databases and each account at every host it may have been made for; IF EXISTS and
    // the swallowed exceptions let a test that failed before init clean up all the same.
    void TearDown() override
    {
        try {
            Connection admin(Test_Server_Settings());
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_company));
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_central));
            for (const QString &user : {m_user, m_centralUser, m_admin})
                for (const char *host : {"%", "localhost", "127.0.0.1"})
                    admin.execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(user, QLatin1String(host)));
        } catch (...) {
        }
    }

    // The operator password goes in the environment; QAYDIX_DB_PASSWORD is removed so nothing the
    // calling shell sets under that name reaches the run.
    CliRun cli(QStringList args)
    {
        args << QStringLiteral("--config-dir") << m_dir.path();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SIJALLAN_OPERATOR_PASSWORD"), QStringLiteral("سر-المدير"));
        env.remove(QStringLiteral("QAYDIX_DB_PASSWORD"));
        return runCli(args, env);
    }

    // The installation as the run command makes it, without the demo.
    CliRun initialise()
    {
        // Only init is given the test server's administrator, by the name of the variable holding
        // its password; later commands get none.
        return cli({QStringLiteral("init"), QStringLiteral("--private-instance"), QStringLiteral("--no-demo"),
                    QStringLiteral("--company-db"), m_company, QStringLiteral("--operator"), QStringLiteral("المدير"),
                    QStringLiteral("--admin-user"), Test_Server_Settings().user, QStringLiteral("--admin-password-env"),
                    QStringLiteral("SIJALLAN_TEST_DB_PASSWORD")});
    }

    QTemporaryDir m_dir;
    QString m_user, m_centralUser, m_admin, m_company, m_central;
};

TEST_F(PrivateInstanceTest, BooksCommandsUseTheWorkstationsConnection)
{
    CliRun r = initialise();
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    const QString file = m_dir.filePath(QStringLiteral("entries.csv"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Import_Rows written as CSV for the import case.
        for (const QStringList &row : Import_Rows())
            f.write((row.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
    }
    // Import, check and audit, given no administrator option, must each exit 0 and print their
    // expected words.
    const struct
    {
        const char *name;
        QStringList args;
        QString says;
    } cases[] = {
        {"import", {"import-entries", "--company", m_company, "--operator", "المدير", file}, QStringLiteral("تم تسجيل")},
        {"check", {"check", "--company", m_company}, QStringLiteral("الدفاتر سليمة")},
        {"audit", {"audit", "--company", m_company}, QStringLiteral("المدير")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        r = cli(c.args);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.says)) << r.out.toStdString();
    }
}

// A company the group does not have is said to be none of the group's, whichever command
// asks, not as the server's refusal of the workstation's account.
TEST_F(PrivateInstanceTest, AnUnknownCompanyIsNoneOfTheGroupsCompanies)
{
    CliRun r = initialise();
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    const QString unknown = QStringLiteral("no_such_company");
    // Every command that takes a company gives the same single line naming the group; the check
    // still uses 2 for a check that cannot run, the others 1.
    const struct
    {
        QStringList args;
        int code;
    } cases[] = {
        {{"report", "tb", "--company", unknown, "--all-dates"}, 1},
        {{"report", "journal-year", "--company", unknown, "--year", "2024"}, 1},
        {{"check", "--company", unknown}, 2},
        {{"audit", "--company", unknown}, 1},
        {{"lock", "--company", unknown, "--show"}, 1},
        {{"import-entries", "--company", unknown, "--operator", "المدير", "entries.csv"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        // The message names the group from kGroup, the number written into info.txt.
        EXPECT_EQ(r.err, QStringLiteral("الجهة no_such_company غير موجودة في سجل جهات المجموعة %1\n").arg(kGroup));
    }
    // The company the group has is reached as before.
    r = cli({QStringLiteral("lock"), QStringLiteral("--company"), m_company, QStringLiteral("--show")});
    // The company init made stays reachable after the refusals.
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

} // namespace
