// A year set beside the one it was opened from: the companies' link, the comparison's figures
// against an independent sum over both ledgers, the operator's right in both companies, and
// the command line's --compare in CSV and PDF.
#include "access/core/yearcompanies.h"
#include "statements/core/yearcomparison.h"
#include "store/connection.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "store/bookcalendar.h"
#include "tests/support/finishedyear.h"
#include "tests/support/pdftext.h"
#include "tests/support/qtprinters.h"
#include "tests/support/testcentral.h"
#include "tests/support/testserver.h"
#include "tests/support/twoyears.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>

namespace {

constexpr int kGroup = TwoYears::kGroup;
const int kNext = FinishedYear::kYear + 1;

// One fixture for the whole suite, made in SetUpTestSuite and deleted in TearDownTestSuite, so
// rows a test writes to these databases stay there for the tests after it.
TwoYears *years = nullptr;

class YearComparisonTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { years = new TwoYears; }
    static void TearDownTestSuite()
    {
        delete years;
        years = nullptr;
    }
    // The company of the year kNext, the one opened from the finished year; last() is the finished
    // year's company.
    Connection &current() { return *years->current; }
    Connection &last() { return years->last.connection(); }
};

// Closing balance (debit above zero) and movement of every account of a level, summed from the
// ledger by prefix in plain SQL.
struct Sums
{
    // debit and credit are the movement inside [from, to]; net is the closing balance at `to`,
    // debit minus credit, so a debit balance is above zero.
    Amount debit, credit, net;
};
// Each account of `level` is joined to every ledger line whose accno starts with its number, so a
// parent account sums all its descendants. Lines after `to` count nowhere, and lines before `from`
// count only in net: a line of 100 debit dated the day before `from` gives debit 0 and net +100.
// Because the join is inner, an account of the level with no line under it gets no entry in the
// map.
std::map<QString, Sums> ledgerSums(Connection &c, int level, const QDate &from, const QDate &to)
{
    Query q(c);
    q.add(QStringLiteral("Select a.ano, Sum(Case When d.xdate >= :f and d.xdate <= :t Then d.madeen Else 0 End) as m,"
                         " Sum(Case When d.xdate >= :f and d.xdate <= :t Then d.daeen Else 0 End) as c,"
                         " Sum(Case When d.xdate <= :t Then d.madeen - d.daeen Else 0 End) as n"
                         " From acclist a Join details d On d.accno Like Concat(a.ano, '%') Where a.acclevel = :l Group By a.ano"));
    q.bindDate(QStringLiteral("f"), from).bindDate(QStringLiteral("t"), to).bindInt(QStringLiteral("l"), level);
    q.open();
    std::map<QString, Sums> out;
    for (; !q.eof(); q.next())
        out[q.field(QStringLiteral("ano")).toString()] = {q.field(QStringLiteral("m")).toAmount(), q.field(QStringLiteral("c")).toAmount(),
                                                         q.field(QStringLiteral("n")).toAmount()};
    return out;
}

// A statement line's size: |credit − debit| of the year's (and month's) lines under the account.
Amount statementLine(Connection &c, const QString &accNo, int year, int month)
{
    Query q(c);
    q.add(QStringLiteral("Select Abs(IfNull(Sum(daeen) - Sum(madeen), 0)) as a From details Where yr = :y and accno Like :p"));
    if (month)
        q.add(QStringLiteral(" and mon = :m")).bindText(QStringLiteral("m"), QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    q.bindText(QStringLiteral("y"), QString::number(year)).bindText(QStringLiteral("p"), accNo + QLatin1Char('%'));
    q.open();
    return q.field(QStringLiteral("a")).toAmount();
}

TEST_F(YearComparisonTest, TheNextYearFindsTheYearItWasOpenedFrom)
{
    YearCompanies fromNext(current(), years->central.connection(), kGroup);
    // From the next year's company the link leads back to the finished year's database. The
    // finished year has nothing earlier, so it yields an empty name.
    EXPECT_EQ(fromNext.linkedPrevious(), years->last.name());
    YearCompanies fromLast(last(), years->central.connection(), kGroup);
    EXPECT_EQ(fromLast.linkedPrevious(), QString());
    EXPECT_EQ(fromNext.companies().size(), 2u);
}

TEST_F(YearComparisonTest, TrialBalanceColumnsAreEachYearsOwnLedger)
{
    for (const int level : {2, 5}) {
        SCOPED_TRACE(level);
        // The same range is summed one year back for the previous company, through addYears(-1).
        const TrialBalance::Inputs in{level, true, QDate(kNext, 1, 1), QDate(kNext, 12, 31)};
        const YearComparison::Result r = YearComparison::trialBalance(current(), last(), in, QStringLiteral("سنة 2025"));
        const auto now = ledgerSums(current(), level, in.from, in.to);
        const auto before = ledgerSums(last(), level, in.from.addYears(-1), in.to.addYears(-1));
        ASSERT_FALSE(r.rows.empty());
        std::set<QString> seen;
        for (const YearComparison::Row &row : r.rows) {
            SCOPED_TRACE(row.accNo.toStdString());
            seen.insert(row.accNo);
            // An account with no figure in a year is compared against a default Sums.
            const Sums n = now.count(row.accNo) ? now.at(row.accNo) : Sums{};
            const Sums b = before.count(row.accNo) ? before.at(row.accNo) : Sums{};
            // Columns 2 and 3 are the period's movement. Column 4 minus column 5 is the closing
            // balance, matched against the signed net. difference is this year's net minus last
            // year's.
            EXPECT_EQ(row.current[2], n.debit);
            EXPECT_EQ(row.current[3], n.credit);
            EXPECT_EQ(row.current[4] - row.current[5], n.net);
            EXPECT_EQ(row.previous[2], b.debit);
            EXPECT_EQ(row.previous[3], b.credit);
            EXPECT_EQ(row.previous[4] - row.previous[5], b.net);
            EXPECT_EQ(row.difference, n.net - b.net);
        }
        // Every account with a figure in either year has its row.
        for (const auto *sums : {&now, &before}) {
            for (const auto &[accNo, s] : *sums) {
                if (!s.debit.isZero() || !s.credit.isZero() || !s.net.isZero())
                    EXPECT_TRUE(seen.count(accNo)) << accNo.toStdString();
            }
        }
    }
}

TEST_F(YearComparisonTest, StatementLinesAreEachYearsOwnStatement)
{
    const struct
    {
        StatementKind kind;
        int month;
    } cases[] = {{StatementKind::Trading, 0}, {StatementKind::BalanceSheet, 0}, {StatementKind::ProfitLoss, 3},
                 {StatementKind::ProfitLoss, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(StatementTraits::of(c.kind).title.toStdString() + " " + std::to_string(c.month));
        const FinalStatement::Inputs in{c.kind, {kNext, c.month}};
        const YearComparison::Result r = YearComparison::statement(current(), last(), in, QStringLiteral("سنة 2025"));
        Amount debitNow, debitBefore;
        for (const YearComparison::Row &row : r.rows) {
            SCOPED_TRACE(row.accNo.toStdString());
            EXPECT_EQ(row.shownCurrent.at(0), statementLine(current(), row.accNo, kNext, c.month));
            // The previous column is measured in the finished year with the same month, not in the
            // current company.
            EXPECT_EQ(row.shownPrevious.at(0), statementLine(last(), row.accNo, kNext - 1, c.month));
            EXPECT_EQ(row.difference, row.shownCurrent.at(0) - row.shownPrevious.at(0));
            // Only rows on side "M" are added into the first total. The second previous total must
            // equal the credit total that FinalStatement::compute gives for the finished year
            // alone.
            if (row.side == QLatin1String("M")) {
                debitNow += row.shownCurrent.at(0);
                debitBefore += row.shownPrevious.at(0);
            }
        }
        EXPECT_EQ(r.currentTotals.at(0), debitNow);
        EXPECT_EQ(r.previousTotals.at(0), debitBefore);
        const FinalStatement::Result own = FinalStatement::compute(last(), {c.kind, {kNext - 1, c.month}});
        EXPECT_EQ(r.previousTotals.at(1), own.totalCredit);
    }
}

TEST_F(YearComparisonTest, AYearWithoutAnEarlierOneInTheBooksIsRefused)
{
    // The first year the books know has no earlier year to compare with, so building its previous
    // inputs throws InputError.
    EXPECT_THROW(YearComparison::previousInputs(FinalStatement::Inputs{StatementKind::Trading, {BookCalendar::kFirstYear, 0}}),
                 InputError);
    const TrialBalance::Inputs leap{1, true, QDate(2028, 2, 29), QDate(2028, 2, 29)};
    // 29 February moved back a year has no match, so QDate::addYears lands on 28 February 2027.
    EXPECT_EQ(YearComparison::previousInputs(leap).from, QDate(2027, 2, 28));
}

// The operator needs the report's right in the other company as well, read from its own rows.
TEST_F(YearComparisonTest, TheOtherCompanyAsksItsOwnRightsRow)
{
    const QString name = QStringLiteral("مشغل المقارنة");
    // Old rows for this name are removed in both companies first, so the rights granted below are
    // the only ones the operator has.
    for (auto *c : {&current(), &last()}) {
        Query q(*c);
        q.add(QStringLiteral("Delete From Rights Where Name = :n")).bindText(QStringLiteral("n"), name);
        q.exec();
    }
    auto grant = [&](Connection &c, const char *column) {
        Query q(c);
        q.add(QStringLiteral("Insert Into Rights (Name, %1) Values (:n, 1)").arg(QLatin1String(column)));
        q.bindText(QStringLiteral("n"), name);
        q.exec();
    };
    // The operator gets M9 in the current company and only M11 in the other. The test expects that
    // to open Trading there but not the trial balance.
    grant(current(), "M9");
    grant(last(), "M11");
    auto session = years->current->settings();
    session.acting = ActingOperator::signedIn(name, 1, false, years->next);
    Connection asOperator(session);
    YearCompanies companies(asOperator, years->central.connection(), kGroup);
    EXPECT_NO_THROW(companies.open(years->last.name(), Right::Trading));
    // try/catch is used rather than EXPECT_THROW so that the refusal's message can be checked to
    // name the other company.
    try {
        companies.open(years->last.name(), Right::TrialBalance);
        ADD_FAILURE() << "the trial balance's right in the other company was not asked";
    } catch (const InputError &e) {
        EXPECT_TRUE(e.message().contains(years->last.name())) << e.message().toStdString();
    }
    const struct
    {
        const char *what;
        QString database;
    } refused[] = {{"another server", QStringLiteral("otherhost:") + years->last.name()},
                   {"outside the group", years->central.name()},
                   {"not a name", QStringLiteral("x; drop table details")}};
    for (const auto &r : refused)
        EXPECT_THROW(companies.open(r.database, Right::Trading), InputError) << r.what;
}

struct CliRun
{
    // Stays -1, with empty output, when the process does not finish within the timeout or does not
    // exit normally.
    int code = -1;
    QString out, err;
};

CliRun runCli(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform lets the tool run without a display, which the PDF output needs in a
    // headless run.
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(SIJALLAN_CLI), args);
    // Closing stdin means the tool meets end of input at once if it ever reads from it.
    p.closeWriteChannel();
    CliRun r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TEST_F(YearComparisonTest, CommandLineCarriesTheOtherYearsColumns)
{
    QTemporaryDir dir;
    const ConnectionSettings s = Test_Server_Settings();
    QFile info(dir.filePath(QStringLiteral("info.txt")));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    // info.txt is positional: host, user, group, an empty line, port, an empty line, then
    // key=value lines for the password and the central database and user.
    info.write(QStringList{s.host, s.user, QString::number(kGroup), QString(), QString::number(s.port), QString(),
                           QStringLiteral("db_password=") + s.password,
                           QStringLiteral("central_database=") + years->central.name(), QStringLiteral("central_user=") + s.user}
                   .join(QLatin1Char('\n'))
                   .toUtf8());
    info.close();
    const QStringList common{QStringLiteral("--company"), years->next, QStringLiteral("--config-dir"), dir.path()};
    // Each report's own arguments come first, then the company and config folder shared by every
    // run.
    auto report = [&](QStringList args) { return runCli(QStringList{QStringLiteral("report")} + args + common); };

    // The level-5 trial balance with --compare gives six columns for each year plus Difference.
    // For sales the nets are -5000 and -6000.500, so Difference is -5000 - (-6000.500) = 1000.500.
    const CliRun tb = report({"tb", "--level", "5", "--from", "2026-01-01", "--to", "2026-12-31", "--compare", years->last.name()});
    ASSERT_EQ(tb.code, 0) << tb.err.toStdString();
    const QStringList lines = tb.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), QStringLiteral("Accno,accname,PrevMadeen,PrevDaeen,TotMa,TotDa,BalMa,BalDa,LastPrevMadeen,"
                                             "LastPrevDaeen,LastTotMa,LastTotDa,LastBalMa,LastBalDa,Difference"));
    // Sales: 5000 this year, 6000.500 the year before; the opening entry carries no sales.
    EXPECT_TRUE(lines.contains(QStringLiteral("410101001,مبيعات,0.000,0.000,0.000,5000.000,0.000,5000.000,0.000,0.000,"
                                              "0.000,6000.500,0.000,6000.500,1000.500")))
        << tb.out.toStdString();

    const CliRun bs = report({"balance-sheet", "--year", "2026", "--compare", years->last.name()});
    ASSERT_EQ(bs.code, 0) << bs.err.toStdString();
    // The balance sheet with --compare adds the last year's two columns and a Difference to its
    // own header.
    EXPECT_TRUE(bs.out.startsWith(QStringLiteral("side,AccNo,AccName,Madeen,Daeen,LastMadeen,LastDaeen,Difference\n")));

    const QString pdf = dir.filePath(QStringLiteral("trading.pdf"));
    // The trading statement is written as a PDF to `pdf`. Pdf_Text reads the text back for
    // checking.
    const CliRun printed = report({"trading", "--year", "2026", "--compare", years->last.name(), "--format", "pdf", "--output", pdf});
    ASSERT_EQ(printed.code, 0) << printed.err.toStdString();
    const QString text = Pdf_Text(pdf);
    // The other year's company and period share a name here, which the PDF's text reads in
    // either order.
    for (const QString &wanted : {QStringLiteral("مقارنة بالسنة السابقة"), QStringLiteral("السنة السابقة"), QStringLiteral("2025"),
                                  QStringLiteral("6,000.500"), QStringLiteral("5,000.000"), QStringLiteral("الفرق")})
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " not in:\n" << text.toStdString();

    // A real company database, but registered in the central list under the next group, so it
    // belongs to another group.
    TestCompanyDatabase otherGroup;
    years->central.addCompany(kGroup + 1, QStringLiteral("جهة مجموعة أخرى"), otherGroup.name());
    const struct
    {
        const char *what;
        QString compare;
        const char *says;
    } refusals[] = {{"another server", QStringLiteral("server2:") + years->last.name(), "نفس الخادم"},
                    {"not a company", years->central.name(), "ليست من جهات"},
                    {"no such company", QStringLiteral("no_such_books"), "ليست من جهات"},
                    {"another group's company", otherGroup.name(), "ليست من جهات"}};
    for (const auto &r : refusals) {
        // A refused --compare must end with exit code 1, one line on stderr, and the expected
        // Arabic phrase in it.
        const CliRun run = report({"trading", "--year", "2026", "--compare", r.compare});
        EXPECT_EQ(run.code, 1) << r.what;
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << r.what << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(r.says))) << r.what << run.err.toStdString();
    }
}

} // namespace
