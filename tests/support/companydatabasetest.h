/*
 * Base fixture sharing one TestCompanyDatabase across a suite. db() and conn() dereference it
 * unchecked, so derived fixtures call this SetUp and return on a fatal failure first.
 */
#pragma once

#include "tests/support/qtprinters.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Base fixture: one fresh company database per test suite.
class CompanyDatabaseTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static TestCompanyDatabase &db() { return *s_db; }
    static Connection &conn() { return s_db->connection(); }

private:
    static std::unique_ptr<TestCompanyDatabase> s_db;
    static std::string s_error;
};
