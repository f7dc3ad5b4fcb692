// Operators of the central register: adding, passwords by level, removal, the root password.
#include "access/core/centralsetup.h"
#include "access/core/companyregister.h"
#include "access/core/operatoraccounts.h"
#include "access/core/passwordhash.h"
#include "access/core/signin.h"
#include "app/core/appcontext.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "tests/support/qtprinters.h"
#include "tests/support/testcentral.h"
#include "tests/support/testserver.h"
#include "tests/support/workstation.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from a fresh central register holding op1 to op4, where opN has password pwN
// and level N, so a case can name an operator by its level alone.
class OperatorAccountsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int level = 1; level <= 4; ++level)
            m_central.addOperator(name(level), password(level), level);
    }

    static QString name(int level) { return QStringLiteral("op%1").arg(level); }
    static QString password(int level) { return QStringLiteral("pw%1").arg(level); }

    // Reads a name's stored password column straight from users, so tests compare it with
    // Password_Hash of the expected text rather than asking the accounts class.
    QString storedHash(const QString &who)
    {
        Query q(m_central.connection());
        q.add(QStringLiteral("select password1 from users where username = :x1")).bindText(QStringLiteral("x1"), who).open();
        return q.field(QStringLiteral("password1")).toString();
    }

    // Reads a name's status column. The removal test expects 1 for an operator still present and 0
    // once removed.
    int status(const QString &who)
    {
        Query q(m_central.connection());
        q.add(QStringLiteral("select status from users where username = :x1")).bindText(QStringLiteral("x1"), who).open();
        return q.field(QStringLiteral("status")).toInt();
    }

    // A new OperatorAccounts is built on each call over the shared connection, so each use sees
    // what earlier calls wrote.
    OperatorAccounts accounts() { return OperatorAccounts(m_central.connection()); }

    TestCentralDatabase m_central;
};

TEST_F(OperatorAccountsTest, AddGivesLevelOneAndRefusesTakenNamesAndBadPasswords)
{
    // Arabic name and password check that non-Latin text goes through add, and the new account
    // must come out at level 1.
    accounts().add(QStringLiteral("سعاد"), QStringLiteral("سر123"), QStringLiteral("سر123"));
    EXPECT_EQ(storedHash(QStringLiteral("سعاد")), Password_Hash(QStringLiteral("سر123")));
    EXPECT_EQ(accounts().activeLevel(QStringLiteral("سعاد")), std::optional<int>(1));

    // Added with a final 0 argument, yet the cases below still expect its name to count as taken.
    m_central.addOperator(QStringLiteral("gone"), QStringLiteral("x"), 1, 0);
    struct Case { const char *name; const char *password; const char *confirmation; const char *message; };
    // Each case must throw InputError with exactly its message, and reaching ADD_FAILURE means bad
    // input was accepted. A name of two spaces counts as missing, and 33 characters pass the 30
    // the message names.
    const Case cases[] = {
        {"سعاد", "a", "a", "يوجد مشغل بنفس الاسم"},
        {"gone", "a", "a", "يوجد مشغل بنفس الاسم"},
        {"new", "a", "b", "كلمة المرور والتأكيد غير متطابقتين"},
        {"new", "a b", "a b", "الفراغ غير مقبول"},
        {"new", "", "", "يجب ادخال كلمة المرور"},
        {"  ", "a", "a", "يجب ادخال اسم المشغل"},
        {"a_name_that_is_longer_than_thirty", "a", "a", "اسم المشغل أطول من 30 حرفاً"},
    };
    for (const Case &c : cases) {
        try {
            accounts().add(QString::fromUtf8(c.name), QString::fromUtf8(c.password), QString::fromUtf8(c.confirmation));
            ADD_FAILURE() << c.name;
        } catch (const InputError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.name;
        }
    }
    // A NUL inside the name is refused with a message naming the code point, though the visible
    // letters form a valid name.
    try {
        accounts().add(QStringLiteral("سع") + QChar(u'\0') + QStringLiteral("اد"), QStringLiteral("a"), QStringLiteral("a"));
        ADD_FAILURE() << "a NUL in the name";
    } catch (const InputError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("اسم المشغل: فيه حرف تحكم غير مقبول (U+0000)"));
    }
    // Six rows are expected: the four from SetUp, سعاد and gone. None of the refused adds may have
    // written one.
    Query q(m_central.connection());
    q.add(QStringLiteral("select count(*) as n from users")).open();
    EXPECT_EQ(q.field(QStringLiteral("n")).toInt(), 6);
}

TEST_F(OperatorAccountsTest, AnOlderRegisterGetsTheNameKeyOnceNoNameRepeats)
{
    // Given a register from before the key, where one name was added twice.
    Connection &c = m_central.connection();
    // Dropping the unique key on the name recreates an older register, so the duplicate op1 below
    // can be inserted. Its id is kept to delete it later.
    c.execute(QStringLiteral("DROP INDEX ux_users_username ON users"));
    const int again = m_central.addOperator(name(1), QStringLiteral("x"), 1, 0);
    CentralSetup setup(c, m_central.name());

    // The rows stay, and the administrator is told which name repeats.
    const QStringList notices = setup.ensureUniqueOperatorNames();
    // While the name repeats, the call only reports it and deletes nothing, as the count of 2
    // below confirms.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains(name(1))) << notices.first().toStdString();
    Query rows(c);
    rows.add(QStringLiteral("select count(*) as n from users where username = 'op1'")).open();
    EXPECT_EQ(rows.field(QStringLiteral("n")).toInt(), 2);

    // Once one of them is gone the key comes, and holds against a second row of a name.
    c.execute(QStringLiteral("DELETE FROM users WHERE id = %1").arg(again));
    // The first call creates the key now that op1 is single. The second must repeat harmlessly and
    // also report nothing.
    EXPECT_EQ(setup.ensureUniqueOperatorNames(), QStringList());
    EXPECT_EQ(setup.ensureUniqueOperatorNames(), QStringList());
    // With the key in place the database itself refuses a second op1, which surfaces as DbError
    // rather than InputError.
    EXPECT_THROW(m_central.addOperator(name(1), QStringLiteral("x"), 1, 0), DbError);
}

TEST_F(OperatorAccountsTest, PasswordChangesFollowTheOperatorsLevel)
{
    // Refused means changePassword throws. The other results map onto the outcome's flags, and
    // Both sets wrong-old and differing confirmation together.
    enum Result { Changed, OldWrong, Differs, Both, Refused };
    struct Case { int own; int target; bool rightOld; bool matching; Result result; };
    const Case cases[] = {
        // Level 1: only his own password, with the right old one and a matching confirmation.
        {1, 1, true, true, Changed}, {1, 1, false, true, OldWrong}, {1, 1, true, false, Differs},
        {1, 2, true, true, Refused}, {1, 4, false, false, Refused},
        // Level 2: anyone's, knowing the old password.
        {2, 1, true, true, Changed}, {2, 1, false, true, OldWrong}, {2, 1, false, false, Both},
        {2, 3, true, true, Changed},
        // Level 3 and up: anyone at his level or below without the old password.
        {3, 2, false, true, Changed}, {3, 3, false, true, Changed}, {3, 2, false, false, Differs},
        {3, 4, false, true, OldWrong}, {3, 4, true, true, Changed},
    };
    for (const Case &c : cases) {
        // Before each case every password is reset to sha1 of "pw" and the level, which for opN is
        // the hash of pwN, so cases do not see each other's changes. The checks rely on
        // Password_Hash matching this sha1.
        m_central.connection().execute(QStringLiteral("update users set password1 = sha1(concat('pw', OperatorLevel))"));
        const QString target = name(c.target);
        const QString old = c.rightOld ? password(c.target) : QStringLiteral("wrong");
        // The new password is always "fresh", so matching false means the confirmation "other".
        const QString confirmation = c.matching ? QStringLiteral("fresh") : QStringLiteral("other");
        const std::string label = "own " + std::to_string(c.own) + " target " + std::to_string(c.target);
        OperatorAccounts::ChangeOutcome o;
        try {
            // The actor works under his own name and level. Own 3, target 4 without the old
            // password gives OldWrong, while the same with pw4 changes it: the exemption from the
            // old password stops at the actor's level.
            o = accounts().changePassword(name(c.own), c.own, target, old, QStringLiteral("fresh"), confirmation);
        } catch (const InputError &) {
            // A throw must be an expected refusal and must leave the target's hash as it was.
            EXPECT_EQ(c.result, Refused) << label;
            EXPECT_EQ(storedHash(target), Password_Hash(password(c.target))) << label;
            continue;
        }
        EXPECT_EQ(o.changed, c.result == Changed) << label;
        EXPECT_EQ(o.oldPasswordWrong, c.result == OldWrong || c.result == Both) << label;
        EXPECT_EQ(o.confirmationDiffers, c.result == Differs || c.result == Both) << label;
        // Only a Changed case may leave "fresh" stored, and every other result keeps the reset
        // password.
        EXPECT_EQ(storedHash(target), Password_Hash(c.result == Changed ? QStringLiteral("fresh") : password(c.target))) << label;
    }
}

TEST_F(OperatorAccountsTest, RemovalAboveOnesOwnLevelNeedsThatOperatorsPassword)
{
    using R = OperatorAccounts::Removal;
    // The cases run in order on shared rows. The last repeats removing op3, which the one before
    // already removed, so it gets NoSuchOperator and the status stays 0.
    struct Case { int own; int target; const char *password; R result; };
    const Case cases[] = {
        {2, 1, "", R::Removed}, {2, 2, "", R::Removed},
        {2, 3, "", R::PasswordNeeded}, {2, 3, "wrong", R::WrongPassword}, {2, 3, "pw3", R::Removed},
        {2, 3, "pw3", R::NoSuchOperator},
    };
    for (const Case &c : cases) {
        // An empty password is enough at or below the actor's level, while above it op3's own
        // password is required.
        EXPECT_EQ(accounts().remove(c.own, name(c.target), QString::fromLatin1(c.password)), c.result)
            << c.own << " removes " << c.target << " with '" << c.password << "'";
        EXPECT_EQ(status(name(c.target)), c.result == R::Removed || c.result == R::NoSuchOperator ? 0 : 1);
    }
    // A removed operator's name stays taken, so adding op1 again is refused.
    EXPECT_THROW(accounts().add(name(1), QStringLiteral("a"), QStringLiteral("a")), InputError);
}

TEST_F(OperatorAccountsTest, ARemovedOperatorCannotSignInFromAListReadBefore)
{
    // Company 5 in the register lets the sign-in screen load and list the central operators, and
    // op1 is chosen before the removal.
    TestCompanyDatabase company;
    m_central.addCompany(5, QStringLiteral("شركة"), company.name());
    AppContext context;
    context.configure(Test_Workstation_Config(m_central.name(), 5));
    SignIn signIn(context);
    ASSERT_EQ(signIn.load().outcome, SignIn::Outcome::Ready);
    signIn.selectCompany(0);
    signIn.selectOperator(static_cast<int>(signIn.operatorNames().indexOf(name(1))));

    // A level-4 actor removes op1 without a password, after the sign-in list was read.
    EXPECT_EQ(accounts().remove(4, name(1), QString()), OperatorAccounts::Removal::Removed);
    // Login must check the register again rather than trust the list. It is refused, the list read
    // afresh lacks op1, and no operator name is set in the context.
    const SignIn::Result r = signIn.login(password(1));
    EXPECT_EQ(r.outcome, SignIn::Outcome::Refused);
    EXPECT_FALSE(signIn.operatorNames().contains(name(1)));
    EXPECT_TRUE(context.GenOpName.isEmpty());
}

TEST_F(OperatorAccountsTest, TheRootPasswordIsStoredScrambledAlsoForAGroupWithoutARow)
{
    CompanyRegister reg(m_central.connection());
    // Group 12 has no row at first, so there is nothing to read. Storing must create the row, and
    // storing again must update it, leaving one row.
    EXPECT_EQ(reg.rootPassword(12, 4242), std::nullopt);
    accounts().storeRootPassword(12, QStringLiteral("Root#1"), 4242);
    EXPECT_EQ(reg.rootPassword(12, 4242), std::optional<QString>(QStringLiteral("Root#1")));
    accounts().storeRootPassword(12, QStringLiteral("Root#2"), 4242);
    EXPECT_EQ(reg.rootPassword(12, 4242), std::optional<QString>(QStringLiteral("Root#2")));
    Query q(m_central.connection());
    q.add(QStringLiteral("select rpass from groups where groupid = 12")).open();
    EXPECT_EQ(q.recordCount(), 1);
    // The stored value must not hold the plain text, while rootPassword still returns it, given
    // the same 4242 on both sides.
    EXPECT_FALSE(q.field(QStringLiteral("rpass")).toString().contains(QStringLiteral("Root")));
}

} // namespace
