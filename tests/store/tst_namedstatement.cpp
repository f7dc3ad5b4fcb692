/*
 * Checks that NamedStatement replaces each :name marker with ? and records the lowercased names in
 * order, one per marker, so a repeated name appears twice. Markers inside quoted or backquoted
 * text, inside line and block comments, and in the := operator are left as they are. It also
 * checks that ScriptRunner::split cuts a script at semicolons, drops comment lines and keeps
 * semicolons inside literals.
 */
#include "store/namedstatement.h"
#include "store/scriptrunner.h"

#include <gtest/gtest.h>

namespace {

struct StatementCase
{
    const char *sql;
    const char *positional;
    QStringList names;
};

class NamedStatementTest : public ::testing::TestWithParam<StatementCase> {};

TEST_P(NamedStatementTest, RewritesMarkersOutsideLiterals)
{
    const StatementCase &c = GetParam();
    const NamedStatement s(QString::fromUtf8(c.sql));
    EXPECT_EQ(s.positionalSql(), QString::fromUtf8(c.positional));
    EXPECT_EQ(s.occurrences(), c.names);
}

// In the fifth case, a doubled quote and a backslash-escaped quote both keep the literal open, so
// neither :X9 nor :X8 is rewritten.
INSTANTIATE_TEST_SUITE_P(
    Statements, NamedStatementTest,
    ::testing::Values(
        StatementCase{"Select * From Details Where Yr= :X3 and AccNo Like :X1",
                      "Select * From Details Where Yr= ? and AccNo Like ?", {"x3", "x1"}},
        StatementCase{"(a.Madeen= :X1 or a.Daeen= :x1)", "(a.Madeen= ? or a.Daeen= ?)", {"x1", "x1"}},
        StatementCase{"where mon =:x2 and d=:DD1", "where mon =? and d=?", {"x2", "dd1"}},
        StatementCase{"select '10:30', \"a:b\", `c:d` from t where x= :X1",
                      "select '10:30', \"a:b\", `c:d` from t where x= ?", {"x1"}},
        StatementCase{"select 'it''s :X9' , 'a\\' :X8' from t", "select 'it''s :X9' , 'a\\' :X8' from t", {}},
        StatementCase{"select 1 -- :X1 here\n, :X2", "select 1 -- :X1 here\n, ?", {"x2"}},
        StatementCase{"select /* :X1 */ :X2", "select /* :X1 */ ?", {"x2"}},
        StatementCase{"set @a := 1", "set @a := 1", {}},
        StatementCase{"values (:xPrevMadeen, :x_2)", "values (?, ?)", {"xprevmadeen", "x_2"}}));

TEST(ScriptRunnerSplit, SkipsCommentLinesAndKeepsSemicolonsInLiterals)
{
    const QString script = QStringLiteral(
        "-- header comment\n"
        "CREATE TABLE a (x int);\n"
        "  -- indented comment ; with semicolon\n"
        "INSERT INTO a VALUES ('x;y');\n"
        "\n"
        "INSERT INTO a\n VALUES (2)");
    const QStringList parts = ScriptRunner::split(script);
    // The header and indented comment lines are dropped and the blank line adds no part; the last
    // statement needs no closing semicolon and keeps its inner newline.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], QStringLiteral("CREATE TABLE a (x int)"));
    EXPECT_EQ(parts[1], QStringLiteral("INSERT INTO a VALUES ('x;y')"));
    EXPECT_EQ(parts[2], QStringLiteral("INSERT INTO a\n VALUES (2)"));
}

} // namespace
