/*
 * Creates one TestCompanyDatabase for the whole suite and keeps any failure message instead of
 * throwing. SetUp then fails each test with that message.
 */
#include "tests/support/companydatabasetest.h"

#include "store/dberror.h"

std::unique_ptr<TestCompanyDatabase> CompanyDatabaseTest::s_db;
std::string CompanyDatabaseTest::s_error;

void CompanyDatabaseTest::SetUpTestSuite()
{
    try {
        s_db = std::make_unique<TestCompanyDatabase>();
    } catch (const DbError &e) {
        s_error = e.message().toStdString();
    } catch (const std::exception &e) {
        s_error = e.what();
    }
}

void CompanyDatabaseTest::TearDownTestSuite()
{
    s_db.reset();
}

void CompanyDatabaseTest::SetUp()
{
    if (!s_db)
        FAIL() << "test database unavailable: " << s_error;
}
