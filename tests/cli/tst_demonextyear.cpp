// The demo company's year, as init sets it up, opens the next one: the entry balances, nothing
// falls outside the statement lists, and the result is the year's revenues less expenses.
#include "access/core/companycreation.h"
#include "access/core/nextyearopening.h"
#include "cli/core/democompany.h"
#include "statements/core/finalstatement.h"
#include "store/connection.h"
#include "tests/support/qtprinters.h"
#include "tests/support/testcentral.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

namespace {

constexpr int kGroup = 12;
constexpr int kYear = 2025;

TEST(DemoNextYearTest, TheDemoYearOpensWithItsResultOnRetainedProfits)
{
    TestCentralDatabase central;
    TestCompanyDatabase demo;
    const QString data = DemoCompany::defaultDataDirectory();
    DemoCompany::loadChart(demo.connection(), data);
    DemoCompany::loadEntries(demo.connection(), data, kYear);
    DemoCompany::loadSetup(demo.connection(), data, kYear);
    central.addCompany(kGroup, QStringLiteral("الشركة التجريبية"), demo.name());

    NextYearOpening opening(demo.connection(), central.connection());
    const NextYearOpening::Plan plan = opening.prepare({QDate(kYear, 12, 31), QStringLiteral("310201002"), false});
    EXPECT_EQ(plan.refusal(), QString());
    EXPECT_TRUE(plan.unassigned.empty());

    // Revenues less expenses month by month, as the revenues and expenses account shows
    // them, and the closing stock, which that account leaves to the trading account.
    Amount expected = Amount::parse(QStringLiteral("62525.500"));
    for (int month = 1; month <= 12; ++month)
        expected += FinalStatement::compute(demo.connection(), {StatementKind::RevenuesExpenses, {kYear, month}}).result();
    EXPECT_EQ(plan.result, expected);

    const ConnectionSettings s = Test_Server_Settings();
    CompanyCreation creation(central.connection(), CompanyCreation::adminSettings(s, s.user, s.password), kGroup, demo.name(),
                             {CompanyCreation::accountOf(central.connection())});
    CompanyCreation::Request next;
    next.sourceData = demo.name();
    next.name = QStringLiteral("السنة التالية");
    const QString db = opening.open(plan, creation, next, QString());

    ConnectionSettings made = s;
    made.database = db;
    Connection fresh(made);
    const FinalStatement::Result before = FinalStatement::compute(demo.connection(), {StatementKind::BalanceSheet, {kYear, 0}});
    const FinalStatement::Result after = FinalStatement::compute(fresh, {StatementKind::BalanceSheet, {kYear + 1, 0}});
    EXPECT_EQ(after.totalDebit, before.totalDebit);
    EXPECT_EQ(after.totalCredit, after.totalDebit);
    central.connection().execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
}

} // namespace
