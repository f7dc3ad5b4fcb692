/*
 * Checks the rules that guard an account chart in a company database: how AccountNumbering picks a
 * sub-account's number, which names it and AccountChart refuse, the order of AccountChart's delete
 * checks, and the list of account types. setChart replaces acclist with accounts given as
 * "ano:level", addLedgerLine posts a line to a number, and chart reads the whole table back so
 * each case compares all of it. Two tests run a second workstation on another connection to show
 * that a removal checks again once that side's write is committed.
 */
#include "accounts/core/accountchart.h"
#include "accounts/core/accountnumbering.h"
#include "accounts/core/accounttypes.h"
#include "books/core/entrylock.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/transaction.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/lockwait.h"

#include <QStringList>

#include <functional>
#include <thread>

namespace {

class ChartRulesTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // Account types are emptied too, so the AccountTypes test sees only its own rows.
        db().empty({QStringLiteral("acclist"), QStringLiteral("details"), QStringLiteral("acctypes")});
    }

    // "ano:level" for each account; names are made from the number.
    static void setChart(const QStringList &accounts)
    {
        db().empty({QStringLiteral("acclist")});
        Query q(conn());
        // One prepared insert is rebound for each account; each name is made from its number, so a
        // kept account can be told by its name.
        q.add(QStringLiteral("insert into acclist (ano, aname, acclevel) values (:x1, :x2, :x3)"));
        for (const QString &a : accounts) {
            const QStringList parts = a.split(QLatin1Char(':'));
            q.bindText(QStringLiteral("x1"), parts[0]);
            q.bindText(QStringLiteral("x2"), QStringLiteral("حساب ") + parts[0]);
            // The level is bound as an integer, so "0" gives level 0.
            q.bindInt(QStringLiteral("x3"), parts[1].toInt());
            q.exec();
        }
    }

    static void addLedgerLine(const QString &accNo)
    {
        Query q(conn());
        // Only the account number matters to the delete checks; the other columns just fill the
        // row.
        q.add(QStringLiteral("insert into details (docxtype, docxprefix, entityno, accno, madeen) values ('MJ', '', 1, :x1, 5)"));
        q.bindText(QStringLiteral("x1"), accNo).exec();
    }

    // "ano:level:type:name" of every account, in number order.
    static QStringList chart()
    {
        Query q(conn());
        q.add(QStringLiteral("select ano, aname, acclevel, acctype from acclist order by ano")).open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            out.append(QStringList{q.field(QStringLiteral("ano")).toString(), q.field(QStringLiteral("acclevel")).toString(),
                                   q.field(QStringLiteral("acctype")).toString(), q.field(QStringLiteral("aname")).toString()}
                           .join(QLatin1Char(':')));
        }
        return out;
    }

    // The thrown message, or empty text when nothing was thrown.
    template <typename F>
    static QString refusal(F &&action)
    {
        try {
            action();
        } catch (const InputError &e) {
            return e.message();
        }
        return {};
    }

    static inline const QString kExhausted = QStringLiteral("لا يمكن اضافة حساب جديد");
    static inline const QString kDeepest = QStringLiteral("لايمكن اضافة حساب فرعي  في هذا المستوى");
    static inline const QString kExists = QStringLiteral("يوجد حساب بنفس الرقم");
};

TEST_F(ChartRulesTest, NumberingOfSubAccounts)
{
    // Level-2 and level-3 parents take two more digits, from 01 to 99, and a level-4 parent takes
    // three, from 001 to 099. A level-1 parent takes one digit after its existing sub-accounts,
    // and none when it has none. The next number is the highest at the next level under that
    // parent plus one, so 1101 and 1107 give 1108, not 1102, and 1109 gives 1110. Parents at
    // levels 5 and 6 take no sub-account.
    const struct {
        const char *what;
        QStringList chart;
        const char *parent;
        int level;
        const char *expected;      // the new number, or the refusal
    } cases[] = {
        {"p01 under a level-2 account", {"1:1", "11:2"}, "11", 2, "1101"},
        {"p08 after p01 and p07", {"1:1", "11:2", "1101:3", "1107:3"}, "11", 2, "1108"},
        {"carry inside the sequence", {"11:2", "1109:3"}, "11", 2, "1110"},
        {"p99 ends the sequence", {"11:2", "1101:3", "1199:3"}, "11", 2, "لا يمكن اضافة حساب جديد"},
        {"p99 of the last parent", {"99:2", "9999:3"}, "99", 2, "لا يمكن اضافة حساب جديد"},
        {"p01 under a level-3 account", {"1101:3"}, "1101", 3, "110101"},
        {"level-3 sequence ends at p99", {"1101:3", "110199:4"}, "1101", 3, "لا يمكن اضافة حساب جديد"},
        {"p001 under a level-4 account", {"110101:4"}, "110101", 4, "110101001"},
        {"p010 after p009", {"110101:4", "110101009:5"}, "110101", 4, "110101010"},
        {"p099 ends a level-4 sequence", {"110101:4", "110101099:5"}, "110101", 4, "لا يمكن اضافة حساب جديد"},
        {"d3 after d1 and d2", {"1:1", "11:2", "12:2"}, "1", 1, "13"},
        {"no first sub-account of a top account", {"1:1"}, "1", 1, "لا يمكن اضافة حساب جديد"},
        {"d9 ends a top account", {"1:1", "19:2"}, "1", 1, "لا يمكن اضافة حساب جديد"},
        {"9 then 99 carries out of the digit", {"9:1", "99:2"}, "9", 1, "لا يمكن اضافة حساب جديد"},
        {"level 5 takes no sub-account", {"110101001:5"}, "110101001", 5, "لايمكن اضافة حساب فرعي  في هذا المستوى"},
        {"nor does an imported level 6", {"110101001:5", "1101010011:6"}, "1101010011", 6,
         "لايمكن اضافة حساب فرعي  في هذا المستوى"},
        {"only the next level counts", {"11:2", "1101:3", "110199:4"}, "11", 2, "1102"},
        {"only this parent's numbers count", {"11:2", "12:2", "1207:3"}, "11", 2, "1101"},
        {"a number taken at another level", {"11:2", "1101:3", "1102:4"}, "11", 2, "يوجد حساب بنفس الرقم"},
    };
    for (const auto &c : cases) {
        setChart(c.chart);
        const QString expected = QString::fromUtf8(c.expected);
        // A refusal is told from a number by its first character.
        const bool refused = !expected.front().isDigit();
        AccountNumbering numbering(conn(), 5);
        QString made;
        const QString message = refusal([&] { made = numbering.add(QString::fromLatin1(c.parent), c.level, QStringLiteral("جديد")); });
        if (refused) {
            EXPECT_EQ(message, expected) << c.what;
            // A refused add writes nothing.
            EXPECT_EQ(chart().size(), c.chart.size()) << c.what;
        } else {
            EXPECT_EQ(message, QString()) << c.what;
            EXPECT_EQ(made, expected) << c.what;
            // The new account is stored one level below its parent, with type 0.
            EXPECT_TRUE(chart().contains(QStringLiteral("%1:%2:0:جديد").arg(expected).arg(c.level + 1))) << c.what;
        }
    }
}

TEST_F(ChartRulesTest, AddingTwiceMakesTheNextNumberEachTime)
{
    setChart({"1:1", "11:2"});
    AccountNumbering numbering(conn(), 5);
    // The second add sees the first one's row, so it gets 1102.
    EXPECT_EQ(numbering.add(QStringLiteral("11"), 2, QStringLiteral("الصندوق")), QStringLiteral("1101"));
    EXPECT_EQ(numbering.add(QStringLiteral("11"), 2, QStringLiteral("المصرف")), QStringLiteral("1102"));
    // mid(2) skips 1 and 11, leaving the two new rows in number order.
    EXPECT_EQ(chart().mid(2), (QStringList{"1101:3:0:الصندوق", "1102:3:0:المصرف"}));
}

TEST_F(ChartRulesTest, NamesTheChartCannotHoldAreRefusedFirst)
{
    setChart({"110101001:5"});
    AccountNumbering numbering(conn(), 5);
    // The missing name is reported before the level, as the operator meets them.
    EXPECT_EQ(refusal([&] { numbering.add(QStringLiteral("110101001"), 5, QStringLiteral("  ")); }),
              QStringLiteral("يجب تحديد اسم الحساب"));
    // A check mark and a 76-letter name are refused as well; only that some message comes back is
    // checked.
    EXPECT_NE(refusal([&] { numbering.add(QStringLiteral("110101001"), 5, QStringLiteral("حساب ✓")); }), QString());
    EXPECT_NE(refusal([&] { numbering.add(QStringLiteral("110101001"), 5, QString(76, QLatin1Char('x'))); }), QString());
    // A control character, pasted or typed, on adding and on renaming alike.
    EXPECT_EQ(refusal([&] { numbering.add(QStringLiteral("110101001"), 5, QStringLiteral("صندوق\tفرعي")); }),
              QStringLiteral("اسم الحساب: فيه حرف تحكم غير مقبول (U+0009)"));
    // AccountChart.rename gives the same control-character message, here for a NUL after one
    // letter.
    EXPECT_EQ(refusal([&] { AccountChart(conn()).rename(QStringLiteral("110101001"), QStringLiteral("a") + QChar(u'\0')); }),
              QStringLiteral("اسم الحساب: فيه حرف تحكم غير مقبول (U+0000)"));
    // None of the refused calls added a row.
    EXPECT_EQ(chart().size(), 1);
}

TEST_F(ChartRulesTest, DeleteChecksInOrder)
{
    // Level 1 is refused before anything else, even with a line on it. Ledger lines on the account
    // itself are refused before its sub-accounts are looked at. Lines on 110 and 1 do not block
    // 11, so lines are matched on the whole number, not on a prefix.
    const struct {
        const char *what;
        QStringList chart;
        QStringList ledger;
        const char *ano;
        int level;
        const char *refusal;       // empty: deleted
    } cases[] = {
        {"a level-1 account, even bare", {"1:1"}, {}, "1", 1, "لايمكن حذف حساب في هذا المستوى"},
        {"level before ledger lines", {"1:1"}, {"1"}, "1", 1, "لايمكن حذف حساب في هذا المستوى"},
        {"an account with ledger lines", {"1:1", "11:2"}, {"11"}, "11", 2, "توجد حركة سابقة على هذا الحساب ، لذلك لا يمكن حذفه"},
        {"ledger lines before sub-accounts", {"1:1", "11:2", "1101:3"}, {"11"}, "11", 2,
         "توجد حركة سابقة على هذا الحساب ، لذلك لا يمكن حذفه"},
        {"an account with sub-accounts", {"1:1", "11:2", "1101:3"}, {"1101"}, "11", 2, "لا يمكن حذف حساب له حسابات فرعية"},
        {"lines of a similar number do not count", {"1:1", "11:2", "12:2"}, {"110", "1"}, "11", 2, ""},
        {"a bare account", {"1:1", "11:2", "1101:3", "1102:3"}, {}, "1102", 3, ""},
    };
    for (const auto &c : cases) {
        setChart(c.chart);
        // details is emptied for each case, since setChart only replaces acclist.
        db().empty({QStringLiteral("details")});
        for (const QString &accNo : c.ledger)
            addLedgerLine(accNo);
        AccountChart accounts(conn());
        const QString ano = QString::fromLatin1(c.ano);
        const QString message = refusal([&] { accounts.remove(ano, c.level); });
        EXPECT_EQ(message, QString::fromUtf8(c.refusal)) << c.what;
        // A kept account still has its made-up name and level: a refusal must keep it, and a
        // success must remove exactly that one account.
        const bool kept = chart().contains(QStringLiteral("%1:%2:0:حساب %1").arg(ano).arg(c.level));
        EXPECT_EQ(kept, message.size() > 0) << c.what;
        EXPECT_EQ(chart().size(), c.chart.size() - (kept ? 0 : 1)) << c.what;
    }
}

// The question before a delete may stand open while another workstation adds a sub-account.
TEST_F(ChartRulesTest, DeleteChecksAgainAfterTheQuestion)
{
    setChart({"1:1", "11:2"});
    AccountChart accounts(conn());
    // checkRemoval passes while 11 is bare; remove below runs the checks again instead of relying
    // on that pass.
    accounts.checkRemoval(QStringLiteral("11"), 2);
    AccountNumbering(conn(), 5).add(QStringLiteral("11"), 2, QStringLiteral("الصندوق"));
    EXPECT_THROW(accounts.remove(QStringLiteral("11"), 2), InputError);
    // 1, 11 and the new 1101 remain.
    EXPECT_EQ(chart().size(), 3);
}

// Another workstation is posting to the account, or adding a sub-account under it, and has not
// committed yet: the removal waits for it and then refuses, instead of leaving lines or a
// sub-account under a number the chart no longer has.
TEST_F(ChartRulesTest, RemovalWaitsForAWorkstationWritingUnderTheEntriesLock)
{
    // The first case takes the entries lock itself before posting to 11; the second goes through
    // AccountNumbering on the other connection.
    const struct {
        const char *what;
        std::function<void(Connection &)> write;
        const char *refusal;
    } cases[] = {
        {"a line posted to it", [](Connection &c) {
             EntryLock::take(c);
             c.execute(QStringLiteral("insert into details (docxtype, docxprefix, entityno, accno, madeen) values ('MJ', '', 1, '11', 5)"));
         }, "توجد حركة سابقة على هذا الحساب ، لذلك لا يمكن حذفه"},
        {"a sub-account added under it", [](Connection &c) { AccountNumbering(c, 5).add(QStringLiteral("11"), 2, QStringLiteral("الصندوق")); },
         "لا يمكن حذف حساب له حسابات فرعية"},
    };
    // One second connection serves both cases; each case opens and commits its own transaction on
    // it.
    auto other = db().openSecondConnection();
    // The main connection's session id is passed to Waits_For_Lock with the other connection, to
    // see the removal waiting.
    const qint64 session = Session_Id(conn());
    for (const auto &c : cases) {
        setChart({"1:1", "11:2"});
        db().empty({QStringLiteral("details")});
        // The transaction keeps the other side's write uncommitted, and its locks held, until
        // commit.
        auto pending = std::make_unique<Transaction>(*other);
        c.write(*other);
        QString message;
        // The removal runs on its own thread because it blocks until the other transaction ends.
        std::thread removal([&] {
            try {
                AccountChart(conn()).remove(QStringLiteral("11"), 2);
            } catch (const UserError &e) {
                message = e.message();
            }
        });
        // This is checked before the commit, while the other side still holds its write.
        const bool waited = Waits_For_Lock(*other, session);
        // Committing is what lets the removal go on, so joining before it would block.
        pending->commit();
        // The transaction is destroyed before the next case opens another on the same connection.
        pending.reset();
        removal.join();
        EXPECT_TRUE(waited) << c.what;
        EXPECT_EQ(message, QString::fromUtf8(c.refusal)) << c.what;
        // 11 stays in both cases.
        EXPECT_TRUE(chart().contains(QStringLiteral("11:2:0:حساب 11"))) << c.what;
    }
}

TEST_F(ChartRulesTest, RenameChangesOnlyThatAccountsName)
{
    setChart({"1:1", "11:2", "1101:3"});
    AccountChart accounts(conn());
    // The separator text is stored as typed, and no other row changes.
    accounts.rename(QStringLiteral("11"), QStringLiteral("النقدية <== بالصندوق"));
    EXPECT_EQ(chart(), (QStringList{"1:1:0:حساب 1", "11:2:0:النقدية <== بالصندوق", "1101:3:0:حساب 1101"}));
    // The refused rename leaves the name of 1 as it was, which the next line checks.
    EXPECT_THROW(accounts.rename(QStringLiteral("1"), QStringLiteral("Ω")), InputError);
    EXPECT_EQ(chart().first(), QStringLiteral("1:1:0:حساب 1"));
}

TEST_F(ChartRulesTest, ListIsOrderedByNumberAsText)
{
    // A level-0 account is set up too, and the list includes it.
    setChart({"2:1", "1:1", "1101:3", "11:2", "12:2", "0:0"});
    const ResultSet list = AccountChart(conn()).list();
    QStringList numbers;
    for (int r = 0; r < list.rowCount(); ++r)
        numbers.append(QString::fromLatin1(*list.cell(r, list.columnIndex(QStringLiteral("ano")))));
    // Compared as text, 0 sorts first and 1101 comes before 12.
    EXPECT_EQ(numbers, (QStringList{"0", "1", "11", "1101", "12", "2"}));
}

TEST_F(ChartRulesTest, AccountTypes)
{
    AccountTypes types(conn());
    types.add(QStringLiteral("3"), QStringLiteral("نقدية"));
    // " 3 " is taken as id 3 although id 3 is already there, so ids are not kept unique.
    types.add(QStringLiteral(" 3 "), QStringLiteral("مصارف"));
    // A negative id and an empty name are accepted.
    types.add(QStringLiteral("-1"), QString());
    const ResultSet list = types.list();
    ASSERT_EQ(list.rowCount(), 3);
    // Cells come back as raw bytes; this one holds the id's text "3".
    EXPECT_EQ(*list.cell(1, list.columnIndex(QStringLiteral("id"))), QByteArray("3"));
    EXPECT_EQ(*list.cell(2, list.columnIndex(QStringLiteral("name"))), QByteArray());

    // Empty, blank, letters, a fraction, trailing letters and an eleven-digit number all fail with
    // a message about the type number.
    for (const char *bad : {"", "  ", "abc", "1.5", "3a", "99999999999"}) {
        const QString message = refusal([&] { types.add(QString::fromLatin1(bad), QStringLiteral("خطأ")); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("رقم التصنيف"))) << bad;
    }
    // A 21-letter name and CJK letters are refused, and a newline is named by its code point.
    EXPECT_THROW(types.add(QStringLiteral("4"), QString(21, QChar(u'ب'))), InputError);
    EXPECT_THROW(types.add(QStringLiteral("4"), QStringLiteral("漢字")), InputError);
    EXPECT_EQ(refusal([&] { types.add(QStringLiteral("4"), QStringLiteral("نقد\nية")); }),
              QStringLiteral("اسم التصنيف: فيه حرف تحكم غير مقبول (U+000A)"));
    // None of the refused adds reached the table.
    EXPECT_EQ(types.list().rowCount(), 3);
}

} // namespace
