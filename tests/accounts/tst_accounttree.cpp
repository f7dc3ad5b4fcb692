/*
 * Builds account trees from list-query rows made in memory, then checks where each account hangs,
 * its display text, depth and sibling position, and finally drives AccountSearch over a fixed
 * seven-node tree. listOf encodes names through TextCodec the way server rows arrive, and treeOf
 * builds a tree from those rows. shape flattens the display order into one line, so a whole tree
 * is compared at once. The search tests call findNext again and again on one AccountSearch object,
 * so its position carries from call to call until restart.
 */
#include "accounts/core/accountsearch.h"
#include "accounts/core/accounttree.h"
#include "store/resultset.h"
#include "store/textcodec.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// One list-query row: the number, the name and the level the server stored, which the tree takes
// as given.
struct Row
{
    const char *ano;
    const char *name;
    int level;
};

// The list query's rows as the server hands them over.
ResultSet listOf(std::initializer_list<Row> rows)
{
    ResultSet result;
    // The column names must be the ones the tree reads, and the level goes in as its decimal text.
    result.setColumns({QStringLiteral("ano"), QStringLiteral("aname"), QStringLiteral("acclevel")});
    for (const Row &r : rows) {
        result.appendRow({TextCodec::encode(QString::fromUtf8(r.ano)), TextCodec::encode(QString::fromUtf8(r.name)),
                          QByteArray::number(r.level)});
    }
    return result;
}

AccountTree treeOf(std::initializer_list<Row> rows)
{
    AccountTree tree;
    tree.build(listOf(rows));
    return tree;
}

// "ano(parent ano)" of every node in display order: the shape of the tree in one line.
QString shape(const AccountTree &tree)
{
    QStringList out;
    for (int node : tree.displayOrder()) {
        const AccountTree::Node &n = tree.node(node);
        // A parent below zero marks a top node, which is printed without brackets.
        out.append(n.parent < 0 ? n.ano : n.ano + QLatin1Char('(') + tree.node(n.parent).ano + QLatin1Char(')'));
    }
    return out.join(QLatin1Char(' '));
}

TEST(AccountTreeTest, SubAccountsHangUnderTheirParentsWithTextLevelAndDepth)
{
    // Node indices follow the row order: node 2 is 1101, node 6 is 1102 and node 7 is 2. The
    // level-6 row repeats its level-5 number and still gets its own node under it.
    const AccountTree tree = treeOf({{"1", "الأصول", 1},
                                     {"11", "الأصول الثابتة", 2},
                                     {"1101", "الأراضي", 3},
                                     {"110101", "أرض المخزن", 4},
                                     {"110101001", "القطعة الأولى", 5},
                                     {"110101001", "فرع سادس", 6},
                                     {"1102", "المباني", 3},
                                     {"2", "الخصوم", 1}});
    EXPECT_EQ(shape(tree), QStringLiteral("1 11(1) 1101(11) 110101(1101) 110101001(110101) 110101001(110101001) 1102(11) 2"));
    // text is the name, then " <== ", then the number. depth counts from 0 at level 1, so level 3
    // gives 2.
    const AccountTree::Node &land = tree.node(2);
    EXPECT_EQ(land.text, QStringLiteral("الأراضي <== 1101"));
    EXPECT_EQ(land.level, 3);
    EXPECT_EQ(land.depth, 2);
    // siblingIndex counts from 0 among one parent's children: 1102 follows 1101 under 11, and 2
    // follows 1 among the top nodes, so both are 1.
    EXPECT_EQ(tree.node(6).siblingIndex, 1);
    EXPECT_EQ(tree.node(7).siblingIndex, 1);
    // find returns the node index for a number, and -1 when no node has that number.
    EXPECT_EQ(tree.find(QStringLiteral("1102")), 6);
    EXPECT_EQ(tree.find(QStringLiteral("99")), -1);
}

TEST(AccountTreeTest, RowsOutsideLevelsOneToSixGetNoNode)
{
    // Levels 0 and 7 are dropped, and 12 still hangs under 1 although the dropped 119 came between
    // them.
    const AccountTree tree = treeOf({{"0", "صفر", 0}, {"1", "الأصول", 1}, {"11", "ثابتة", 2}, {"119", "سابع", 7}, {"12", "متداولة", 2}});
    EXPECT_EQ(shape(tree), QStringLiteral("1 11(1) 12(1)"));
}

// A row whose parent is missing hangs under the last node made one level up, wherever that
// is in the list; with none made yet it is a top node. The display order then differs from
// the row order.
TEST(AccountTreeTest, OrphansHangUnderTheLastNodeOfTheLevelAbove)
{
    // First case: 1101 comes before any node is made, so it is a top node. Second: 21 is missing
    // and the last level-2 node made is 11, so 2101 shows under 11 and before 2, though it was
    // listed after 2. Third: 13 is missing, so 1301 goes under 12.
    const struct {
        std::initializer_list<Row> rows;
        const char *shape;
    } cases[] = {
        {{{"1101", "بلا اب", 3}, {"1", "الأصول", 1}, {"11", "ثابتة", 2}, {"1102", "مباني", 3}},
         "1101 1 11(1) 1102(11)"},
        {{{"1", "الأصول", 1}, {"11", "ثابتة", 2}, {"2", "الخصوم", 1}, {"2101", "قروض", 3}},
         "1 11(1) 2101(11) 2"},
        {{{"1", "الأصول", 1}, {"12", "متداولة", 2}, {"1301", "بلا اب", 3}}, "1 12(1) 1301(12)"},
    };
    for (const auto &c : cases) {
        AccountTree tree;
        tree.build(listOf(c.rows));
        EXPECT_EQ(shape(tree), QString::fromUtf8(c.shape));
    }
}

TEST(AccountTreeTest, RenameChangesOneNodeAndANameMayHoldTheSeparator)
{
    // The name itself holds the separator; the text appends one more separator and the number, and
    // ano stays 11.
    AccountTree tree = treeOf({{"1", "الأصول", 1}, {"11", "نقد <== صندوق", 2}});
    EXPECT_EQ(tree.node(1).text, QStringLiteral("نقد <== صندوق <== 11"));
    EXPECT_EQ(tree.node(1).ano, QStringLiteral("11"));
    // setName takes a node index; only node 0's text is rebuilt, and it keeps its number after the
    // separator.
    tree.setName(0, QStringLiteral("الموجودات"));
    EXPECT_EQ(tree.node(0).text, QStringLiteral("الموجودات <== 1"));
    EXPECT_EQ(tree.node(1).text, QStringLiteral("نقد <== صندوق <== 11"));
}

TEST(AccountTreeTest, EmptyListGivesAnEmptyTree)
{
    AccountTree tree = treeOf({{"1", "الأصول", 1}});
    // Building again from an empty list drops the nodes of the earlier build.
    tree.build(listOf({}));
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_TRUE(tree.displayOrder().empty());
}

// Each test gets a fresh tree and search, so the search position starts at the top; the names are
// Latin so that case folding can be shown.
class AccountSearchTest : public ::testing::Test
{
protected:
    // Display order: 1, 11, 1101, 12, 2, 21, 2101.
    AccountTree tree = treeOf({{"1", "Assets", 1},
                               {"11", "Fixed assets", 2},
                               {"1101", "Land", 3},
                               {"12", "Cash", 2},
                               {"2", "Liabilities", 1},
                               {"21", "Loans", 2},
                               {"2101", "Bank loan", 3}});
    AccountSearch search;

    // Number of each found node, "-" for a refusal, "" when nothing happened.
    QString run(const QString &text)
    {
        // Found carries a node index, turned back into its number here; NotFound and Nothing are
        // told apart by "-" and "".
        const AccountSearch::Result r = search.findNext(tree, text);
        switch (r.outcome) {
        case AccountSearch::Outcome::Found: return tree.node(r.node).ano;
        case AccountSearch::Outcome::NotFound: return QStringLiteral("-");
        case AccountSearch::Outcome::Nothing: return QString();
        }
        return {};
    }

    QStringList runTimes(const QString &text, int times)
    {
        QStringList out;
        for (int i = 0; i < times; ++i)
            out.append(run(text));
        return out;
    }
};

TEST_F(AccountSearchTest, WalksForwardThenReportsEveryFurtherClick)
{
    // "11" matches "Fixed assets <== 11" and "Land <== 1101". From there on nothing more is found,
    // and each further click says so again; the index then reads 3, one past 1101 at display
    // position 2.
    EXPECT_EQ(runTimes(QStringLiteral("11"), 4), (QStringList{"11", "1101", "-", "-"}));
    EXPECT_EQ(search.searchIndex(), 3);
}

TEST_F(AccountSearchTest, AfterAMatchOnTheLastNodeFurtherClicksDoNothing)
{
    // 2101 is last in display order, so after it there is nothing left to search and the result is
    // Nothing, not NotFound as in the walk that ended at 1101.
    EXPECT_EQ(runTimes(QStringLiteral("loan"), 4), (QStringList{"21", "2101", "", ""}));
}

TEST_F(AccountSearchTest, RestartGoesBackToTheTop)
{
    // "1" first matches 1 itself, then 11 through "Fixed assets <== 11".
    EXPECT_EQ(runTimes(QStringLiteral("1"), 2), (QStringList{"1", "11"}));
    search.restart();
    // Without the restart this click would go on to 1101.
    EXPECT_EQ(run(QStringLiteral("1")), QStringLiteral("1"));
}

TEST_F(AccountSearchTest, MatchingIgnoresTheCaseOfLatinLettersOnly)
{
    // Only Latin letters fold: a bare alef does not match an alef with hamza, a small accented
    // letter does not match its capital, and trailing spaces in the search text are kept. The
    // separator and the number are part of the searched text.
    const struct {
        const char *text;
        const char *search;
        bool matches;
    } cases[] = {
        {"Fixed assets <== 11", "ASSETS", true},
        {"Fixed assets <== 11", "xed A", true},
        {"Fixed assets <== 11", "<== 11", true},
        {"الأصول <== 1", "الأصول", true},
        {"الأصول <== 1", "الاصول", false},
        {"Éclair <== 5", "éclair", false},
        {"Cash <== 12", "cash  ", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AccountSearch::matches(QString::fromUtf8(c.text), QString::fromUtf8(c.search)), c.matches)
            << c.text << " / " << c.search;
    }
}

TEST_F(AccountSearchTest, EmptyTreeOrRebuiltSmallerTreeDoesNothing)
{
    // The match at display position 6 leaves the index at 7.
    EXPECT_EQ(runTimes(QStringLiteral("Bank"), 1), QStringList{"2101"});
    // In a one-node tree that index is past the end, so nothing happens although "Bank" is there.
    tree.build(listOf({{"1", "Bank", 1}}));
    EXPECT_EQ(run(QStringLiteral("Bank")), QString());
    tree.build(listOf({}));
    // Even from the top, an empty tree gives Nothing.
    search.restart();
    EXPECT_EQ(run(QStringLiteral("Bank")), QString());
}

} // namespace
