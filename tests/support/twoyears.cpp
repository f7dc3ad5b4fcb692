/*
 * Builds two linked years for tests that span a year end. The finished year is loaded into `last`
 * and listed in `central` under kGroup. The next year is then opened from it through
 * NextYearOpening, reached through `current`, and given three entries. Members are destroyed in
 * reverse order after the destructor body, so `central` still exists when the body drops `next`.
 */
#include "tests/support/twoyears.h"

#include "access/core/companycreation.h"
#include "access/core/nextyearopening.h"
#include "store/connection.h"
#include "tests/support/finishedyear.h"

TwoYears::TwoYears()
{
    const int nextYear = FinishedYear::kYear + 1;
    FinishedYear::load(last.connection());
    central.addCompany(kGroup, QStringLiteral("سنة 2025"), last.name());
    NextYearOpening opening(last.connection(), central.connection());
    // The plan takes the year-end date and the retained-profits account that receives the result.
    const NextYearOpening::Plan plan =
        opening.prepare({FinishedYear::kClosing, QString::fromLatin1(FinishedYear::kResultAccount), false});
    const ConnectionSettings s = Test_Server_Settings();
    // Company creation signs in with the test server's own user and password and works in kGroup.
    CompanyCreation creation(central.connection(), CompanyCreation::adminSettings(s, s.user, s.password), kGroup,
                             last.name(), {CompanyCreation::accountOf(central.connection())});
    CompanyCreation::Request request;
    request.sourceData = last.name();
    request.name = QStringLiteral("سنة 2026");
    // open returns the new year's database name, which the connection below and the destructor
    // use.
    next = opening.open(plan, creation, request, QString());
    ConnectionSettings made = s;
    made.database = next;
    current = std::make_unique<Connection>(made);
    FinishedYear::registerEntry(*current, QDate(nextYear, 2, 10), {{"120101001", true, "5000"}, {"410101001", false, "5000"}});
    FinishedYear::registerEntry(*current, QDate(nextYear, 3, 29),
                                {{"510101002", true, "1200.500"}, {"120101001", false, "1200.500"}});
    // The last entry falls on 31 December, the final day of the new year.
    FinishedYear::registerEntry(*current, QDate(nextYear, 12, 31),
                                {{"510101001", true, "300.125"}, {"210101001", false, "300.125"}});
}

TwoYears::~TwoYears()
{
    central.connection().execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(next));
}
