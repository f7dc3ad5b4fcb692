// The next financial year opened from a finished one: its opening entry, the new company, the
// old company's lock, and refusals that leave nothing behind.
#include "access/core/companycreation.h"
#include "access/core/nextyearopening.h"
#include "access/core/operatoraccounts.h"
#include "access/core/operatorrights.h"
#include "access/ui/tportfolio.h"
#include "app/core/appcontext.h"
#include "app/core/workingperiod.h"
#include "books/core/periodlock.h"
#include "statements/core/closingstock.h"
#include "statements/core/finalstatement.h"
#include "store/connection.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "store/usererror.h"
#include "tests/support/finishedyear.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/qtprinters.h"
#include "tests/support/testcentral.h"
#include "tests/support/testserver.h"
#include "tests/support/workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace {

// Group under which SetUp registers the old company; the portfolio counts below are taken within
// it.
constexpr int kGroup = 11;
using Kind = NextYearOpening::LineKind;

// Balance of each account for one year (sum of debits minus sum of credits), read through c from
// any named database. Zero balances are left out, so two maps compare equal when their nonzero
// balances agree. A credit of 4000 gives -4000.
std::map<QString, Amount> balances(Connection &c, const QString &database, int year)
{
    Query q(c);
    q.add(QStringLiteral("Select accno, Sum(madeen) - Sum(daeen) as b From %1.details Where yr= :Y Group By accno").arg(database));
    q.bindText(QStringLiteral("Y"), QString::number(year));
    q.open();
    std::map<QString, Amount> out;
    for (; !q.eof(); q.next())
        if (!q.field(QStringLiteral("b")).toAmount().isZero())
            out[q.field(QStringLiteral("accno")).toString()] = q.field(QStringLiteral("b")).toAmount();
    return out;
}

// Records a failure naming the widget if it is missing but still returns null, so a call on the
// result would then crash the test.
template <typename T>
T *child(QWidget *screen, const char *name)
{
    T *w = screen->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Reads column n of the first row, so every query passed here must alias its count as n.
int count(Connection &c, const QString &sql)
{
    Query q(c);
    q.add(sql);
    q.open();
    return q.field(QStringLiteral("n")).toInt();
}

class NextYearOpeningTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old company is loaded with a finished year and then becomes the group's only
        // portfolio row, which expectNothingBehind counts.
        FinishedYear::load(old());
        m_central.addCompany(kGroup, QStringLiteral("سنة 2025"), m_old.name());
    }

    // IF EXISTS lets tests whose opening was refused tear down with nothing to drop.
    void TearDown() override { central().execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(newDatabase())); }

    Connection &old() { return m_old.connection(); }
    Connection &central() { return m_central.connection(); }
    QString newDatabase() const { return m_old.name() + QStringLiteral("2"); }

    // The fourth argument is the old company's database name, and the tests expect the made
    // database to be that name followed by 2.
    CompanyCreation creation(Connection &centralConnection)
    {
        const ConnectionSettings s = Test_Server_Settings();
        return CompanyCreation(centralConnection, CompanyCreation::adminSettings(s, s.user, s.password), kGroup, m_old.name(),
                               {CompanyCreation::accountOf(centralConnection)});
    }

    static CompanyCreation::Request company(const QString &name = QStringLiteral("سنة 2026"))
    {
        CompanyCreation::Request r;
        r.name = name;
        return r;
    }

    CompanyCreation::Request companyFromOld(const QString &name = QStringLiteral("سنة 2026"))
    {
        CompanyCreation::Request r = company(name);
        r.sourceData = m_old.name();
        return r;
    }

    static NextYearOpening::Request year(const QString &resultAccount = QString::fromLatin1(FinishedYear::kResultAccount),
                                         const QDate &closing = FinishedYear::kClosing)
    {
        // The last field is carryUnassigned, which stays false unless a test sets it.
        return {closing, resultAccount, false};
    }

    QString open(const NextYearOpening::Request &request)
    {
        // Previews and opens in one call, as an administrator would without changing anything in
        // between.
        NextYearOpening opening(old(), central());
        CompanyCreation made = creation(central());
        return opening.open(opening.prepare(request), made, companyFromOld(), QStringLiteral("سالم"));
    }

    // No new database, no register row, the old lock as it was.
    void expectNothingBehind(const std::string &label)
    {
        // The new database must not exist, SetUp's row must be the group's only one, and the old
        // company must have no period lock.
        EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from information_schema.schemata where schema_name = '%1'")
                                       .arg(newDatabase())),
                  0)
            << label;
        EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from portfolio where groupid = %1").arg(kGroup)), 1) << label;
        EXPECT_FALSE(PeriodLock::read(old()).isValid()) << label;
    }

    TestCentralDatabase m_central;
    TestCompanyDatabase m_old;
};

TEST_F(NextYearOpeningTest, TheOpeningEntryCarriesTheBalanceSheetTheStockAndTheResult)
{
    // Prepare only builds the plan; nothing is written.
    const NextYearOpening::Plan plan = NextYearOpening(old(), central()).prepare(year());
    // The opening date is the day after the closing date of 31 December 2025.
    EXPECT_EQ(plan.openingDate, QDate(2026, 1, 1));
    EXPECT_EQ(plan.result, Amount::parse(QStringLiteral("2800.250")));
    struct Expected
    {
        const char *accNo;
        const char *debit;
        const char *credit;
        Kind kind;
    };
    // Sales, purchases and expenses close into the result; the stock, counted by both the
    // trading and the profit and loss lists, once.
    const Expected expected[] = {
        {"120101001", "6000.500", "0", Kind::Balance}, {"120101002", "9299.750", "0", Kind::Balance},
        {"120301001", "1500", "0", Kind::Stock},        {"210101001", "0", "4000", Kind::Balance},
        {"310101001", "0", "10000", Kind::Balance},     {"310101002", "0", "2800.250", Kind::Result},
    };
    // Lines are compared in order, so the plan's line order is part of what is checked.
    ASSERT_EQ(plan.lines.size(), std::size(expected));
    for (size_t i = 0; i < plan.lines.size(); ++i) {
        EXPECT_EQ(plan.lines[i].accNo, QString::fromLatin1(expected[i].accNo));
        EXPECT_EQ(plan.lines[i].debit, Amount::parse(QString::fromLatin1(expected[i].debit))) << expected[i].accNo;
        EXPECT_EQ(plan.lines[i].credit, Amount::parse(QString::fromLatin1(expected[i].credit))) << expected[i].accNo;
        EXPECT_EQ(plan.lines[i].kind, expected[i].kind) << expected[i].accNo;
    }
    // Debits 6000.500 + 9299.750 + 1500 = 16800.250; credits 4000 + 10000 + 2800.250 = 16800.250.
    EXPECT_EQ(plan.totalDebit, Amount::parse(QStringLiteral("16800.250")));
    EXPECT_EQ(plan.totalCredit, plan.totalDebit);
    // Every balance fell into a list and nothing stops the opening.
    EXPECT_TRUE(plan.unassigned.empty());
    EXPECT_EQ(plan.refusal(), QString());
}

TEST_F(NextYearOpeningTest, TheNewYearStartsFromTheOldBalanceSheet)
{
    const QString db = open(year());
    EXPECT_EQ(db, newDatabase());
    // The old company is now locked up to its closing date.
    EXPECT_EQ(PeriodLock::read(old()), FinishedYear::kClosing);
    EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from portfolio where compdata = '%1'").arg(db)), 1);

    // The new trial balance, account by account, is the old balance sheet's accounts at the
    // closing date, the result account holding the year's result as well.
    std::map<QString, Amount> carried;
    // Accounts starting 1, 2 or 3 are the ones carried; the others close into the result.
    for (const auto &[accNo, b] : balances(central(), m_old.name(), FinishedYear::kYear))
        if (accNo.startsWith(QLatin1Char('1')) || accNo.startsWith(QLatin1Char('2')) || accNo.startsWith(QLatin1Char('3')))
            carried[accNo] = b;
    // Balances here are debit minus credit, so crediting the result account with 2800.250 lowers
    // its balance by that amount.
    carried[QString::fromLatin1(FinishedYear::kResultAccount)] -= Amount::parse(QStringLiteral("2800.250"));
    EXPECT_EQ(balances(central(), db, 2026), carried);
    // The six plan lines become six lines of entry 1, all dated the first day of 2026.
    EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from %1.details where entityno = 1 and xdate = '2026-01-01' "
                                              "and yr = '2026' and mon = '01'").arg(db)),
              6);

    // Its balance sheet is the old one, the equity line with the result, and it agrees.
    ConnectionSettings s = Test_Server_Settings();
    s.database = db;
    Connection fresh(s);
    const FinalStatement::Result before = FinalStatement::compute(old(), {StatementKind::BalanceSheet, {2025, 0}});
    const FinalStatement::Result after = FinalStatement::compute(fresh, {StatementKind::BalanceSheet, {2026, 0}});
    ASSERT_EQ(after.debitLines.size(), before.debitLines.size());
    for (size_t i = 0; i < before.debitLines.size(); ++i) {
        EXPECT_EQ(after.debitLines[i].accNo, before.debitLines[i].accNo);
        EXPECT_EQ(after.debitLines[i].amount, before.debitLines[i].amount) << before.debitLines[i].accNo.toStdString();
    }
    ASSERT_EQ(after.creditLines.size(), before.creditLines.size());
    for (size_t i = 0; i < before.creditLines.size(); ++i) {
        const bool equity = before.creditLines[i].accNo == QLatin1String("31");
        EXPECT_EQ(after.creditLines[i].amount,
                  before.creditLines[i].amount + (equity ? Amount::parse(QStringLiteral("2800.250")) : Amount()))
            << before.creditLines[i].accNo.toStdString();
    }
    EXPECT_EQ(after.totalDebit, after.totalCredit);
    // Whoever signs in first works in its first month, not in today's.
    EXPECT_EQ(WorkingPeriod::load(fresh), QDate(2026, 1, 1));
    // The new company's month table holds exactly one row.
    EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from %1.thismonth").arg(db)), 1);

    // Registered once: the same year cannot be opened again while that company stands.
    try {
        NextYearOpening(old(), central()).prepare(year());
        ADD_FAILURE() << "opened twice";
    } catch (const InputError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("سبق فتح السنة المالية 2026"))) << e.message().toStdString();
    }
    // With that row gone the year can be prepared again; TearDown still drops the database itself.
    central().execute(QStringLiteral("delete from portfolio where compdata = '%1'").arg(db));
    EXPECT_NO_THROW(NextYearOpening(old(), central()).prepare(year()));
}

TEST_F(NextYearOpeningTest, BadInputIsRefusedBeforeAnythingIsMade)
{
    // The year comes from the database server, because lastEndedYear and the not-over check follow
    // the server's clock.
    Query clock(old());
    clock.add(QStringLiteral("Select Year(CurDate()) as y"));
    clock.open();
    const int serverYear = clock.field(QStringLiteral("y")).toInt();
    EXPECT_EQ(NextYearOpening::lastEndedYear(old()), QDate(serverYear - 1, 12, 31));
    struct Case
    {
        const char *label;
        NextYearOpening::Request request;
        const char *message;
    };
    // Only a fragment of each refusal is checked, and after each one the test checks that nothing
    // was created and no lock set.
    const Case cases[] = {
        {"not a year end", year(QString::fromLatin1(FinishedYear::kResultAccount), QDate(2025, 6, 30)), "آخر يوم في السنة"},
        {"a year without entries", year(QString::fromLatin1(FinishedYear::kResultAccount), QDate(2024, 12, 31)), "لا توجد قيود في سنة 2024"},
        // The server's clock decides: a year whose last day has not passed there is not over.
        {"a year not over", year(QString::fromLatin1(FinishedYear::kResultAccount), QDate(serverYear + 1, 12, 31)), "لم يمض بعد"},
        {"no result account", year(QString()), "يجب تحديد حساب النتيجة"},
        {"unknown result account", year(QStringLiteral("310101099")), "غير موجود في الدليل"},
        {"result account above the deepest level", year(QStringLiteral("3101")), "3101"},
        {"result account of the income lists", year(QStringLiteral("410101001")), "من بنود الميزانية"},
        {"result account off the balance sheet", year(QString::fromLatin1(FinishedYear::kLooseAccount)), "من بنود الميزانية"},
    };
    for (const Case &c : cases) {
        try {
            open(c.request);
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const InputError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << c.label << ": " << e.message().toStdString();
        }
        expectNothingBehind(c.label);
    }
}

// The year being kept is not closed before its last day has passed on the server's clock,
// whatever the workstation's says: its last entries may still come.
TEST_F(NextYearOpeningTest, TheCurrentYearCannotBeClosedBeforeItsLastDayHasPassed)
{
    // The server's date, not the workstation's.
    const QDate today = NextYearOpening::serverToday(old());
    ASSERT_TRUE(today.isValid());
    // Removing later entries and registering one dated today gives the current year entries, so
    // the refusal can only come from the year not being over.
    old().execute(QStringLiteral("delete from details where yr > '2025'"));
    FinishedYear::registerEntry(old(), today, {{"120101001", true, "10"}, {"410101001", false, "10"}});
    try {
        NextYearOpening(old(), central()).prepare(year(QString::fromLatin1(FinishedYear::kResultAccount), QDate(today.year(), 12, 31)));
        ADD_FAILURE() << "accepted";
    } catch (const InputError &e) {
        // The whole message is checked: the closing date and the server's date, both as
        // dd/MM/yyyy.
        EXPECT_EQ(e.message(), QStringLiteral("تاريخ الاقفال 31/12/%1 لم يمض بعد (تاريخ اليوم على الخادم %2)، لا يمكن اقفال سنة لم تنته")
                                   .arg(today.year())
                                   .arg(today.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    expectNothingBehind("the current year");
}

TEST_F(NextYearOpeningTest, BooksThatCannotBeCarriedAreRefusedAndLeaveNothing)
{
    // Each case changes the finished year's books, tries to open, then undoes the change so the
    // next case starts from the same books.
    struct Case
    {
        const char *label;
        // SQL run before the attempt, with the SQL that reverses it in undo.
        std::vector<const char *> change;   // what makes the books so, and its undoing
        std::vector<const char *> undo;
        std::vector<FinishedYear::Posting> entry;   // or an entry dated `date`
        QDate date;
        const char *message;
    };
    const Case cases[] = {
        {"no assets on the balance sheet", {"update madeen set Rep = 'XMEZANIA' where Rep = 'MEZANIA'"},
         {"update madeen set Rep = 'MEZANIA' where Rep = 'XMEZANIA'"}, {}, {}, "لم يتم تحديد بنود الميزانية"},
        {"no income lists",
         {"update madeen set Rep = concat('X', Rep) where Rep in ('MOTAJ', 'ARBAH')",
          "update daeen set Rep = concat('X', Rep) where Rep in ('MOTAJ', 'ARBAH')"},
         {"update madeen set Rep = substring(Rep, 2) where Rep like 'X%'",
          "update daeen set Rep = substring(Rep, 2) where Rep like 'X%'"},
         {}, {}, "لا يمكن حساب نتيجة السنة"},
        {"entries after the closing date", {}, {"delete from details where yr = '2026'"},
         {{"120101001", true, "10"}, {"410101001", false, "10"}}, QDate(2026, 1, 5), "قيود بعد 31/12/2025"},
        {"a balance outside every list", {}, {"delete from details where xdate = '2025-12-20'"},
         {{"910101001", true, "250"}, {"120101001", false, "250"}}, QDate(2025, 12, 20), "910101001"},
        {"a line an older workstation left on a summary account",
         {"insert into details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen) values "
          "('MJ', '', 90, '12', '2025', '2025-12-29', '1201', 40, 0), "
          "('MJ', '', 90, '12', '2025', '2025-12-29', '120101001', 0, 40)"},
         {"delete from details where entityno = 90"}, {}, {}, "حساب تجميعي"},
        // One-sided: the stock is on the balance sheet but in no statement of the result.
        {"closing stock booked off the trading lists", {}, {"delete from details where accno = '120101002' and applyx = 2"},
         {}, QDate(2025, 12, 31), "غير متوازن"},
    };
    for (const Case &c : cases) {
        for (const char *sql : c.change)
            old().execute(QString::fromUtf8(sql));
        // A case with postings registers them on its date; one with only a date saves closing
        // stock of 75 on 120101002 instead; the rest rely on their SQL alone.
        if (!c.entry.empty())
            FinishedYear::registerEntry(old(), c.date, c.entry);
        else if (c.date.isValid())
            ClosingStock::save(old(), ClosingStock::prepare(old(), QStringLiteral("120101002"), Amount::parse(QStringLiteral("75")),
                                                            c.date));
        // Every case goes through open(), so the refusal must come before any database, register
        // row or lock is made.
        try {
            open(year());
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const InputError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << c.label << ": " << e.message().toStdString();
        }
        expectNothingBehind(c.label);
        // Undone only after the check, so a change left behind would also break the final open.
        for (const char *sql : c.undo)
            old().execute(QString::fromUtf8(sql));
    }
    // Books as they were: the year opens.
    EXPECT_EQ(open(year()), newDatabase());
}

TEST_F(NextYearOpeningTest, TheOpeningEntryNeedsItsOwnRightBesideTheCreationsRight)
{
    // A clerk who may create companies but not register the opening entry.
    OperatorRights(old()).save(QStringLiteral("clerk"), {QStringLiteral("M18")});
    const ActingOperator clerk = ActingOperator::signedIn(QStringLiteral("clerk"), 1, false, m_old.name());
    // Both connections act for the clerk, so the company creation and the opening entry are each
    // checked against the clerk's rights.
    old().actFor(clerk);
    central().actFor(clerk);
    try {
        open(year());
        ADD_FAILURE() << "opened without M1";
    } catch (const InputError &e) {
        // The gate's own refusal, not a message from the opening.
        EXPECT_EQ(e.message(), RightsGate::refusal());
    }
    expectNothingBehind("without M1");
}

TEST_F(NextYearOpeningTest, AnUnassignedBalanceIsCarriedOnlyWhenChosen)
{
    // 910101001 belongs to no list, so its 250 debit has no statement to land in.
    FinishedYear::registerEntry(old(), QDate(2025, 12, 20), {{"910101001", true, "250"}, {"120101001", false, "250"}});
    NextYearOpening::Request request = year();
    NextYearOpening opening(old(), central());
    // Prepare still returns a plan; the unassigned balance is listed and the totals differ, which
    // open will refuse.
    const NextYearOpening::Plan refused = opening.prepare(request);
    ASSERT_EQ(refused.unassigned.size(), 1u);
    EXPECT_EQ(refused.unassigned[0].accNo, QStringLiteral("910101001"));
    EXPECT_EQ(refused.unassigned[0].debit, Amount::parse(QStringLiteral("250")));
    EXPECT_NE(refused.totalDebit, refused.totalCredit);

    // With carrying chosen, the same balance joins the entry and the totals agree.
    request.carryUnassigned = true;
    const NextYearOpening::Plan carried = opening.prepare(request);
    EXPECT_EQ(carried.refusal(), QString());
    EXPECT_EQ(carried.totalDebit, carried.totalCredit);
    CompanyCreation made = creation(central());
    const QString db = opening.open(carried, made, companyFromOld(), QString());
    // The new year starts with the 250 debit on the unlisted account.
    EXPECT_EQ(balances(central(), db, 2026)[QStringLiteral("910101001")], Amount::parse(QStringLiteral("250")));
}

TEST_F(NextYearOpeningTest, ChangesSinceThePreviewAndFailuresWhileCreatingLeaveNothing)
{
    NextYearOpening opening(old(), central());
    // The plan is previewed first and the books are changed afterwards, so open must notice the
    // plan no longer matches.
    const NextYearOpening::Plan previewed = opening.prepare(year());
    // Five more on each side changes the year's balances after the preview.
    FinishedYear::registerEntry(old(), QDate(2025, 12, 30), {{"120101001", true, "5"}, {"410101001", false, "5"}});
    CompanyCreation made = creation(central());
    EXPECT_THROW(opening.open(previewed, made, companyFromOld(), QString()), InputError);
    expectNothingBehind("changed since the preview");

    // A name the group already holds is refused by the creation itself, after the lock.
    EXPECT_THROW(opening.open(opening.prepare(year()), made, companyFromOld(QStringLiteral("سنة 2025")), QString()), InputError);
    expectNothingBehind("a name in use");

    // A failure once the database is built, while it is being filled, takes it away again.
    EXPECT_THROW(made.create(companyFromOld(), [](Connection &) { throw InputError(QStringLiteral("فشل")); }), InputError);
    expectNothingBehind("a failure while filling the new company");
}

TEST_F(NextYearOpeningTest, TwoAdministratorsOpeningTheSameYearMakeOneCompany)
{
    // made holds each thread's new database name, or stays empty when that thread's attempt was
    // refused.
    QString made[2];
    QString refused[2];
    std::thread runs[2];
    for (int i = 0; i < 2; ++i) {
        // Each thread opens its own company and central connections, and the two requests use
        // different names, so only the year itself can make them clash.
        runs[i] = std::thread([&, i] {
            try {
                Connection company(m_old.settings());
                company.open();
                ConnectionSettings cs = Test_Server_Settings();
                cs.database = m_central.name();
                Connection centralConnection(cs);
                centralConnection.open();
                NextYearOpening opening(company, centralConnection);
                CompanyCreation creating = creation(centralConnection);
                made[i] = opening.open(opening.prepare(year()), creating, companyFromOld(QStringLiteral("سنة 2026 - %1").arg(i)),
                                       QString());
            } catch (const UserError &e) {
                refused[i] = e.message();
            }
        });
    }
    for (std::thread &t : runs)
        t.join();
    // Exactly one thread made a company and the other was refused.
    EXPECT_EQ(int(made[0].isEmpty()) + int(made[1].isEmpty()), 1) << refused[0].toStdString() << refused[1].toStdString();
    const QString &refusal = made[0].isEmpty() ? refused[0] : refused[1];
    EXPECT_TRUE(refusal.contains(QStringLiteral("سبق فتح السنة المالية 2026"))) << refusal.toStdString();
    // The old company plus the one new company: the refused attempt left no row.
    EXPECT_EQ(count(central(), QStringLiteral("select count(*) as n from portfolio where groupid = %1").arg(kGroup)), 2);
}

TEST_F(NextYearOpeningTest, TheCreationScreenCreatesOnlyTheYearItsPreviewShowed)
{
    // Needs a running application before any widget is made.
    Gui_Application();
    const ConnectionSettings s = Test_Server_Settings();
    AppContext context;
    Open_Test_Workstation(context, m_old.settings(), Test_Workstation_Config(m_central.name(), kGroup, true));
    context.GenDataBase = m_old.name();
    // The root password is stored for the group under the workstation's scramble key.
    OperatorAccounts(central()).storeRootPassword(kGroup, s.password, context.config.scrambleKey);
    std::unique_ptr<TPortfolio> screen(TPortfolio::open(context, nullptr));
    ASSERT_NE(screen, nullptr);
    auto *create = child<QPushButton>(screen.get(), "SB1");
    auto *grid = child<QTableWidget>(screen.get(), "DBGridOpening");
    auto *result = child<QLineEdit>(screen.get(), "EResultAccount");
    child<QComboBox>(screen.get(), "CCB1")->setCurrentIndex(0);
    child<QLineEdit>(screen.get(), "EE2")->setText(QStringLiteral("سنة 2026"));
    child<QCheckBox>(screen.get(), "CBNextYear")->setChecked(true);
    // Creation stays disabled until a preview has been shown.
    EXPECT_FALSE(create->isEnabled());
    // It proposes the last year ended by the server's clock.
    EXPECT_EQ(child<QDateEdit>(screen.get(), "EClosingDate")->date(), NextYearOpening::lastEndedYear(old()));
    // Picks the finished year and the capital account for a first preview.
    child<QDateEdit>(screen.get(), "EClosingDate")->setDate(FinishedYear::kClosing);
    result->setText(QStringLiteral("310101001"));
    child<QPushButton>(screen.get(), "SBPreview")->click();
    EXPECT_EQ(grid->rowCount(), 5);   // the capital takes the result on its own line
    EXPECT_TRUE(create->isEnabled());

    // Another result account is another entry: the preview goes, and so does "انشاء".
    result->setText(QString::fromLatin1(FinishedYear::kResultAccount));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_FALSE(create->isEnabled());
    child<QPushButton>(screen.get(), "SBPreview")->click();
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(grid->item(5, 0)->text(), QStringLiteral("310101002"));
    // The grid shows amounts with thousands separators.
    EXPECT_EQ(grid->item(5, 3)->text(), QStringLiteral("2,800.250"));
    EXPECT_TRUE(child<QLabel>(screen.get(), "LTotals")->text().contains(QStringLiteral("16,800.250")));
    // On a screen of 1366×768, title bar and all, the dialog keeps ten lines of the entry in sight.
    screen->show();
    QApplication::processEvents();
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    // The grid's minimum height, less its header and both frame borders, must fit ten rows at the
    // default row height.
    EXPECT_GE(grid->minimumHeight() - grid->horizontalHeader()->sizeHint().height() - 2 * grid->frameWidth(), 10 * rowHeight);
    // 768 less 40 leaves room for the title bar and taskbar.
    EXPECT_LE(screen->minimumSizeHint().height(), 768 - 40);
    EXPECT_LE(screen->minimumSizeHint().width(), 1366);
    {
        // Captures the message shown when creation finishes.
        MessageWatcher ok;
        create->click();
        EXPECT_TRUE(ok.last().contains(QStringLiteral("القيد الافتتاحي رقم 1"))) << ok.last().toStdString();
    }
    EXPECT_EQ(PeriodLock::read(old()), FinishedYear::kClosing);
    // The result account's carried balance is the negative of the year's result, since
    // debit-minus-credit balances are negative for credits.
    EXPECT_EQ(balances(central(), newDatabase(), 2026)[QString::fromLatin1(FinishedYear::kResultAccount)],
              -Amount::parse(QStringLiteral("2800.250")));
}

} // namespace
