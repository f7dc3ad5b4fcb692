// Every write a right governs asks it where the write happens, whichever screen or command
// calls it: an operator without the right is refused and nothing is written; one holding it
// (and nothing else) gets the write done.
#include "access/core/companycreation.h"
#include "access/core/companyoperators.h"
#include "access/core/companyregister.h"
#include "access/core/operatoraccounts.h"
#include "access/core/operatorrights.h"
#include "access/core/sqlconsole.h"
#include "accounts/core/accountchart.h"
#include "accounts/core/accountnumbering.h"
#include "accounts/core/accounttypes.h"
#include "accounts/core/chartexchange.h"
#include "assets/core/assetdisposal.h"
#include "assets/core/assetregister.h"
#include "assets/core/departments.h"
#include "assets/core/depreciationrates.h"
#include "entries/core/adjustingentry.h"
#include "entries/core/entrydeletion.h"
#include "entries/core/entryimport.h"
#include "entries/core/entrymodification.h"
#include "books/core/entrynumbering.h"
#include "entries/core/entryregistration.h"
#include "statements/core/closingstock.h"
#include "statements/core/closingstockremoval.h"
#include "statements/core/finalstatement.h"
#include "statements/core/statementassignment.h"
#include "statements/core/statementtransfer.h"
#include "store/inputerror.h"
#include "tests/support/testserver.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "tests/assets/assetseed.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/importrows.h"
#include "tests/entries/ledgerseed.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/testcentral.h"

#include <functional>

namespace {

// Group id under which SetUp registers the test company in the central register; the root
// password, company names and company creation cases all address this same group.
constexpr int kGroup = 31;
// The operator who performs every governed write; each pass of the loop saves a different set of
// rights for this name before the write runs.
const QString kClerk = QStringLiteral("كاتب");
// Date of every seeded and written entry line; its month 3 and year 2019 are the values passed to
// the load, delete and renumber calls.
const QDate kDate(2019, 3, 15);

// Each test gets a fresh company database from the base fixture, while one central database lives
// for the whole suite and is set up after the base suite and torn down before it.
class GovernedWritesTest : public CompanyDatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        CompanyDatabaseTest::SetUpTestSuite();
        s_central = std::make_unique<TestCentralDatabase>();
    }
    static void TearDownTestSuite()
    {
        s_central.reset();
        CompanyDatabaseTest::TearDownTestSuite();
    }

    // Builds two connections that carry the clerk as acting operator, one to the company and one
    // to the central database; conn() and register_() stay unrestricted for preparing the books.
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // If the base fixture failed, none of the databases the steps below use can be relied on.
        if (HasFatalFailure())
            return;
        // The portfolio is emptied before the test company is registered, so
        // groupCompanies(kGroup) in the company names case finds that company first.
        register_().execute(QStringLiteral("delete from portfolio"));
        s_central->addCompany(kGroup, QStringLiteral("الاولى"), db().name());
        // A clerk of level 2: below the level no right binds, as every write below asks.
        m_acting = ActingOperator::signedIn(kClerk, 2, false, db().name());
        // Copying the company's settings and adding the acting operator makes every write made
        // through company() pass the clerk's rights.
        ConnectionSettings company = db().settings();
        company.acting = m_acting;
        m_company = std::make_unique<Connection>(company);
        m_company->open();
        // Uses the same server and credentials pointed at the central database, so operator and
        // company writes are also made as the clerk.
        ConnectionSettings central = db().settings();
        central.database = s_central->name();
        central.acting = m_acting;
        m_centralAsClerk = std::make_unique<Connection>(central);
        m_centralAsClerk->open();
    }

    // Drops every database whose name starts with the company database's name and an underscore,
    // which is how the company creation case names its output. The test loop also calls it after
    // each pass, so one pass's database never shows up in the next pass's books().
    void TearDown() override
    {
        for (const QString &made : databases())
            conn().execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(made));
    }

    // The books as the installation sets them up before each write.
    void reset()
    {
        // Emptying Rights, usersComp and the statement tables means each pass starts with no
        // rights granted and no list assignments, whatever the previous case wrote.
        db().empty({QStringLiteral("details"), QStringLiteral("analysis"), QStringLiteral("balancesheet"),
                    QStringLiteral("entitydesc"), QStringLiteral("tempentity"), QStringLiteral("tempentity2"),
                    QStringLiteral("madeen"), QStringLiteral("daeen"), QStringLiteral("sermethod"),
                    QStringLiteral("asset"), QStringLiteral("depts"), QStringLiteral("percentage"),
                    QStringLiteral("Rights"), QStringLiteral("usersComp"), QStringLiteral("acctypes"),
                    QStringLiteral("audittrail")});
        Seed_Chart(conn());
        Seed_Import_Accounts(conn());
        // Users and groups are cleared so the operator cases start from just two accounts: the
        // clerk and a second operator. The rights, password and removal cases act on that second
        // operator.
        register_().execute(QStringLiteral("delete from users"));
        register_().execute(QStringLiteral("delete from groups"));
        OperatorAccounts(register_()).add(kClerk, QStringLiteral("سر-1"), QStringLiteral("سر-1"));
        OperatorAccounts(register_()).add(QStringLiteral("ضحية"), QStringLiteral("سر-2"), QStringLiteral("سر-2"));
    }

    // Everything a governed write could change, as one text: the company's tables (not the
    // operator's own entry buffers), the central register and the databases of the test.
    QString books()
    {
        // Lists only base tables of the company schema, leaving out the operator's buffers
        // (tempentity, tempentity2, entrylock). Ordering by name keeps the checksum rows in the
        // same order, so two snapshots can be compared as text.
        Query tables(conn());
        tables.add(QStringLiteral("select table_name as t from information_schema.tables where table_schema = database()"));
        tables.add(QStringLiteral("and table_type = 'BASE TABLE' and lower(table_name) not in ('tempentity', 'tempentity2', 'entrylock')"));
        tables.add(QStringLiteral("order by table_name"));
        tables.open();
        QStringList names;
        for (; !tables.eof(); tables.next())
            names << tables.field(QStringLiteral("t")).toString();
        // CHECKSUM TABLE returns one row per table, and any changed row changes that table's
        // checksum. Joining the rows therefore detects a write anywhere in the company's tables.
        QStringList out = Rows_Of(conn(), QStringLiteral("checksum table ") + names.join(QStringLiteral(", ")));
        // The central tables are included so writes to operators, groups and the company list
        // count as changes.
        out += Rows_Of(register_(), QStringLiteral("checksum table users, groups, portfolio"));
        // Database names are part of the snapshot, so a created company shows up as a change even
        // though it writes nothing to the existing tables.
        out += databases();
        return out.join(QLatin1Char('\n'));
    }

    QStringList databases()
    {
        // The escaped underscore is matched literally in LIKE. For a company named t1, t1_new
        // matches but t10 does not.
        return Rows_Of(conn(), QStringLiteral("select schema_name from information_schema.schemata where schema_name like '%1\\_%'")
                                   .arg(db().name()));
    }

    // company() and central() act as the clerk, while register_() is the suite's own central
    // connection and is used only to prepare.
    Connection &company() { return *m_company; }
    Connection &central() { return *m_centralAsClerk; }
    static Connection &register_() { return s_central->connection(); }

    // Shared by every test of the suite, created in SetUpTestSuite and released in
    // TearDownTestSuite.
    static std::unique_ptr<TestCentralDatabase> s_central;
    ActingOperator m_acting;
    std::unique_ptr<Connection> m_company;
    std::unique_ptr<Connection> m_centralAsClerk;
};

std::unique_ptr<TestCentralDatabase> GovernedWritesTest::s_central;

using Step = std::function<void()>;

// One governed write: the right column that should govern it, the setup it needs, and the write
// itself.
struct Case
{
    const char *name;
    // Name of one of the rights columns, as listed by RightsGate::columns().
    QString right;
    Step prepare;   // as the installation: what the write needs
    Step write;     // as the clerk
};

// Builds one journal line dated kDate for the given account and amount text.
EntryRegistration::Line line(const char *acc, const char *amount)
{
    return Entry_Line(QStringLiteral("1"), kDate, QString::fromLatin1(acc), amount);
}

// Writes a balanced two-line entry (10 debit on one account, 10 credit on the other) with the
// given number through c. Run through conn() in prepare, it exists before any rights are saved.
void seedEntry(Connection &c, int no)
{
    Seed_Entry(c, no, kDate, {{"110101001", "10", "0"}, {"410101001", "0", "10"}}, QStringLiteral("قيد"));
}

} // namespace

// Runs every case twice: once without its right, where the write must fail with the gate's refusal
// and nothing may change, and once holding only that right, where it must succeed and change
// something.
TEST_F(GovernedWritesTest, EveryGovernedWriteRefusesWithoutItsRightAndWorksWithIt)
{
    // Used by cases whose write needs nothing beyond what reset() seeds.
    const Step none = [] {};
    const Case cases[] = {
        {"registration", Right::Journal, none, [this] {
             EntryRegistration r(company(), kClerk);
             // Five on each side keeps the new entry balanced, so only the rights check can stop
             // it.
             r.addLine(EntryRegistration::Buffer::New, true, line("110101001", "5"));
             r.addLine(EntryRegistration::Buffer::New, false, line("410101001", "5"));
             r.registerNew(QStringLiteral("1"), kDate, QStringLiteral("قيد"));
         }},
        {"modification from the journal", Right::Journal, [this] { seedEntry(conn(), 5); },
         [this] {
             EntryRegistration r(company(), kClerk);
             // Entry 5 is the one seedEntry wrote in prepare; it is saved again with its own date
             // and a new description.
             const EntryRegistration::LoadedEntry loaded = r.load(QStringLiteral("5"), kDate);
             r.registerModified(QStringLiteral("5"), loaded.date, loaded.date, loaded.description, QStringLiteral("معدل"));
         }},
        {"entry modification", Right::EntryChanges, [this] { seedEntry(conn(), 5); },
         [this] {
             EntryModification m(company(), kClerk);
             // An ASSERT inside the lambda returns from the lambda only, not from the test. Month
             // 3 and year 2019 match kDate.
             ASSERT_TRUE(m.load(QStringLiteral("5"), 3, 2019));
             m.save(kDate, QStringLiteral("معدل"));
         }},
        {"adjusting entry", Right::Journal, [this] { seedEntry(conn(), 5); },
         [this] {
             AdjustingEntry a(company(), kClerk);
             // Two lines of 7 keep the adjustment balanced against entry 5.
             a.addLine(true, QStringLiteral("7"), line("110101001", "7"));
             a.addLine(false, QStringLiteral("7"), line("410101001", "7"));
             a.save(QStringLiteral("5"), kDate, QStringLiteral("استدراك"));
         }},
        {"deletion", Right::EntryChanges, [this] { seedEntry(conn(), 5); },
         [this] { EntryDeletion(company(), kClerk).remove(QStringLiteral("5"), 3, 2019); }},
        {"renumbering", Right::EntryChanges, [this] { seedEntry(conn(), 5); },
         [this] {
             // Renumbers March 2019, the month holding seeded entry 5.
             EntryNumbering::renumber(company(), EntryNumbering::kPerMonth, 3, 2019, true, kClerk);
         }},
        {"numbering method", Right::EntryChanges, none,
         [this] { EntryNumbering::saveMethod(company(), EntryNumbering::kWholeLedger); }},
        {"entry import", Right::Journal, none, [this] {
             // check() validates the rows against the accounts that Seed_Import_Accounts put in
             // during reset(), and registerAll writes what it returned.
             EntryImport import(company(), kClerk);
             import.registerAll(import.check(Import_Rows()));
         }},
        {"new account", Right::Chart, none,
         [this] { AccountNumbering(company(), 5).add(QStringLiteral("111"), 3, QStringLiteral("فرعي")); }},
        {"account renamed", Right::Chart, none,
         [this] { AccountChart(company()).rename(QStringLiteral("111"), QStringLiteral("خزينة")); }},
        {"account removed", Right::Chart, none,
         [this] { AccountChart(company()).remove(QStringLiteral("410101001"), 5); }},
        {"chart imported", Right::Chart, none, [this] {
             // Replaces the whole chart with a single top-level row.
             ChartExchange(company()).replaceChart({{1, 1, QStringLiteral("1"), QStringLiteral("الاصول")}});
         }},
        {"account type", Right::Chart, none,
         [this] { AccountTypes(company()).add(QStringLiteral("9"), QStringLiteral("نوع")); }},
        {"statement item added", Right::AssignTrading, none, [this] {
             StatementAssignment(company(), QStringLiteral("MOTAJ")).add(StatementAssignment::Side::Debit, QStringLiteral("111"));
         }},
        {"statement item removed", Right::AssignBalanceSheet,
         [this] {
             // Lists account 111 on the credit side first, so the removal has a row to delete.
             StatementAssignment::ensureListed(conn(), StatementAssignment::Side::Credit, QStringLiteral("MEZANIA"),
                                               QStringLiteral("111"), QStringLiteral("صندوق"));
         },
         [this] {
             StatementAssignment(company(), QStringLiteral("MEZANIA")).remove(StatementAssignment::Side::Credit, QStringLiteral("111"));
         }},
        {"trial balance items", Right::TrialBalance, none, [this] {
             StatementAssignment(company(), QStringLiteral("TRIALB")).add(StatementAssignment::Side::Debit, QStringLiteral("111"));
         }},
        {"transfer of the trading result", Right::Trading,
         [this] {
             // The seeded sale of 10 on 410101001, listed on the credit side of MOTAJ, gives the
             // trading statement a nonzero result to transfer.
             seedEntry(conn(), 5);
             StatementAssignment::ensureListed(conn(), StatementAssignment::Side::Credit, QStringLiteral("MOTAJ"),
                                               QStringLiteral("410101001"), QStringLiteral("مبيعات"));
         },
         [this] {
             const FinalStatement::Inputs inputs{StatementKind::Trading, {2019, 0}};
             // The statement is computed through the clerk's connection too, so a refusal can come
             // from either call.
             const FinalStatement::Result r = FinalStatement::compute(company(), inputs);
             StatementTransfer::transfer(company(),
                                         StatementTransfer::prepare(company(), &r, inputs, QStringLiteral("110101002")),
                                         kClerk);
         }},
        {"closing stock", Right::ClosingStock, none, [this] {
             // Records closing stock of 4 on account 110101002 at the year end of 2019.
             ClosingStock::save(company(),
                                ClosingStock::prepare(company(), QStringLiteral("110101002"), Amount::parse(QStringLiteral("4")),
                                                      QDate(2019, 12, 31)),
                                kClerk);
         }},
        {"closing stock removed", Right::ClosingStockRemoval,
         [this] {
             // Saved through conn() without an operator, so the removal case finds one stock row
             // to list and remove.
             ClosingStock::save(conn(), ClosingStock::prepare(conn(), QStringLiteral("110101002"),
                                                                     Amount::parse(QStringLiteral("4")), QDate(2019, 12, 31)));
         },
         [this] {
             ClosingStockRemoval::remove(company(), ClosingStockRemoval::list(company(), QStringLiteral("110101002")));
         }},
        {"asset added", Right::Assets, [this] { Departments(conn()).add(QStringLiteral("1"), QStringLiteral("الادارة")); },
         [this] {
             AssetRegister(company())
                 .add({QStringLiteral("سيارة"), QStringLiteral("110101001"), QStringLiteral("1"), kDate, QStringLiteral("100"), {}, 1});
         }},
        {"asset changed", Right::Assets,
         [this] { Seed_Asset(conn(), QStringLiteral("سيارة"), QStringLiteral("110101001"), kDate, QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("100")); },
         [this] {
             AssetRegister reg(company());
             // Edits the first asset listed, which is the one prepare seeded.
             const AssetRecord loaded = reg.list().front();
             reg.update(loaded, {QStringLiteral("شاحنة"), QStringLiteral("1"), QStringLiteral("110101001"), kDate, QStringLiteral("1"),
                                 QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("0"), {}});
         }},
        {"asset deleted", Right::Assets,
         [this] { Seed_Asset(conn(), QStringLiteral("سيارة"), QStringLiteral("110101001"), kDate, QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("100")); },
         [this] {
             AssetRegister reg(company());
             reg.remove(reg.list().front().sn);
         }},
        {"asset disposed of", Right::Assets,
         [this] { Seed_Asset(conn(), QStringLiteral("سيارة"), QStringLiteral("110101001"), kDate, QStringLiteral("2"), QStringLiteral("100"), QStringLiteral("200")); },
         [this] {
             AssetDisposal disposal(company());
             // Disposes of part of the seeded asset, quantity 1 of 2, on 30 June 2019.
             disposal.dispose({disposal.registerRows().front().sn, QStringLiteral("1"), QDate(2019, 6, 30), QStringLiteral("بيع")});
         }},
        {"department added", Right::Assets, none,
         [this] { Departments(company()).add(QStringLiteral("2"), QStringLiteral("المخازن")); }},
        {"department changed", Right::Assets, [this] { Departments(conn()).add(QStringLiteral("2"), QStringLiteral("المخازن")); },
         [this] { Departments(company()).update(2, QStringLiteral("2"), QStringLiteral("المستودع")); }},
        {"department removed", Right::Assets, [this] { Departments(conn()).add(QStringLiteral("2"), QStringLiteral("المخازن")); },
         [this] { Departments(company()).remove(2); }},
        {"rate added", Right::Assets, none, [this] {
             DepreciationRates(company()).add(QStringLiteral("110101001"), QStringLiteral("اصول"), QStringLiteral("10"));
         }},
        {"rate changed", Right::Assets, [this] { Seed_Rate(conn(), QStringLiteral("110101001"), QStringLiteral("10")); },
         [this] {
             DepreciationRates(company()).update(QStringLiteral("110101001"), QStringLiteral("110101001"), QStringLiteral("اصول"),
                                                        QStringLiteral("12"));
         }},
        {"rate removed", Right::Assets, [this] { Seed_Rate(conn(), QStringLiteral("110101001"), QStringLiteral("10")); },
         [this] { DepreciationRates(company()).remove(QStringLiteral("110101001")); }},
        {"rights", Right::Rights, none,
         [this] { OperatorRights(company()).save(QStringLiteral("ضحية"), {Right::Journal}); }},
        {"company operators", Right::Rights, none, [this] {
             // Writes through both the central and the company connection, both of which act as
             // the clerk.
             CompanyOperators(central(), company()).save(kClerk, {{QStringLiteral("الاولى"), db().name()}});
         }},
        {"operator added", Right::AddOperator, none, [this] {
             OperatorAccounts(central()).add(QStringLiteral("جديد"), QStringLiteral("سر-3"), QStringLiteral("سر-3"));
         }},
        {"another operator's password", Right::OthersPasswords, none, [this] {
             // The checks on the outcome run only when no refusal was thrown, so they apply to the
             // holding pass.
             const auto outcome = OperatorAccounts(central())
                                      .changePassword(kClerk, 2, QStringLiteral("ضحية"), QStringLiteral("سر-2"),
                                                      QStringLiteral("سر-4"), QStringLiteral("سر-4"));
             EXPECT_TRUE(outcome.changed);
         }},
        {"operator removed", Right::RemoveOperator, none, [this] {
             EXPECT_EQ(OperatorAccounts(central()).remove(2, QStringLiteral("ضحية"), QString()),
                       OperatorAccounts::Removal::Removed);
         }},
        {"root password", Right::Companies, none, [this] {
             // Stored for the test's group.
             OperatorAccounts(central()).storeRootPassword(kGroup, QStringLiteral("جذر"), 1234);
         }},
        {"company names", Right::Companies, none, [this] {
             CompanyRegister reg(central());
             // The company SetUp registered under kGroup.
             CompanyRegister::Company c = reg.groupCompanies(kGroup).front();
             c.cheader = QStringLiteral("رأس جديد");
             reg.update(c);
         }},
        {"company creation", Right::Companies, none, [this] {
             const ConnectionSettings server = Test_Server_Settings();
             // The new database's name starts with the company's name and an underscore, so
             // databases() reports it and TearDown drops it.
             CompanyCreation creation(central(), CompanyCreation::adminSettings(server, server.user, server.password), kGroup,
                                      db().name() + QStringLiteral("_"), {});
             CompanyCreation::Request r;
             r.sourceData = db().name();
             r.name = QStringLiteral("جهة جديدة");
             creation.create(r);
         }},
        {"console", Right::Rights, none, [this] {
             // The console opens its own connection from the company settings, which include the
             // acting operator, so a raw insert also passes the rights check.
             SqlConsole console(company().settings());
             console.run(QStringLiteral("insert into acctypes (id, name) values (77, 'x')"));
         }},
    };
    for (const Case &c : cases) {
        for (const bool holding : {false, true}) {
            // Labels every failure with the case, the pass and the right.
            SCOPED_TRACE(std::string(c.name) + (holding ? " (holding " : " (without ") + c.right.toStdString() + ")");
            // Prepare runs after reset and before the rights are saved, so the setup cannot itself
            // be refused.
            reset();
            c.prepare();
            // Without the right the clerk holds every other column; holding it, the clerk holds
            // that one alone. A refusal therefore comes from this right, and a success needs no
            // other.
            QSet<QString> rights(RightsGate::columns().begin(), RightsGate::columns().end());
            if (holding)
                rights = {c.right};
            else
                rights.remove(c.right);
            // Saved through the unrestricted connection, since the clerk may not hold Rights.
            OperatorRights(conn()).save(kClerk, rights);
            const QString before = books();
            if (holding) {
                EXPECT_NO_THROW(c.write());
                // A write that silently did nothing would leave the snapshot equal and fail here.
                EXPECT_NE(books(), before);
            } else {
                try {
                    c.write();
                    // Reached only if the write returned; an exception other than InputError
                    // escapes and fails the test.
                    ADD_FAILURE() << "written";
                } catch (const InputError &e) {
                    EXPECT_EQ(e.message(), RightsGate::refusal());
                }
                EXPECT_EQ(books(), before);
            }
            // Drops what this pass created, such as the company creation case's database, before
            // the next reset.
            TearDown();
        }
    }
}
