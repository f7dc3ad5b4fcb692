/*
 * Drives SignIn against a central register of companies and operators and a company database,
 * through the SignInTest fixture and its choose, traces and runCentral helpers. load() reads the
 * lists and reports Ready, FirstRun, OldRelease, Refused or ServerError. The selection is made
 * with selectCompany, selectOperator or choose, and then login() checks the company database and
 * the password. On success login fills the context, makes both connections act for the operator
 * and writes one trace row. Failed sign-ins are written to the company's audit trail and slow
 * further attempts. Other tests cover first-operator creation, including a race between two
 * workstations, and recovery after server failures.
 */
#include "tests/access/signintest.h"

namespace {

TEST_F(SignInTest, SignsInFillsTheContextAndWritesTheAuditRow)
{
    // One company in the fixture's group, pointing at the test database, with print names and a
    // footer that the sign-in must copy into the context.
    central->addCompany(kGroup, QStringLiteral("شركة الامل"), db().name(), QStringLiteral("Al Amal Co"), QStringLiteral("تذييل الامل"));
    const int id = central->addOperator(QStringLiteral("سالم"), QStringLiteral("سر 123"), 2);
    central->addOperator(QStringLiteral("خالد"), QStringLiteral("other"), 1);

    SignIn signIn(context);
    const SignIn::Result loaded = signIn.load();
    EXPECT_EQ(loaded.outcome, SignIn::Outcome::Ready);
    EXPECT_EQ(loaded.focus, SignIn::Focus::Company);
    // Levels come back as text, one per listed operator, in the order the operators were added.
    EXPECT_EQ(signIn.operatorLevels(), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    // A fresh load selects nothing: both indexes are -1 until the window or choose() sets them.
    EXPECT_EQ(signIn.selectedCompany(), -1);
    EXPECT_EQ(signIn.selectedOperator(), -1);

    choose(signIn, QStringLiteral("شركة الامل"), QStringLiteral("سالم"));
    // The chosen company's data is its database name, and login later points the company
    // connection at it.
    EXPECT_EQ(signIn.selectedCompData(), db().name());
    const SignIn::Result r = signIn.login(QStringLiteral("سر 123"));
    ASSERT_EQ(r.outcome, SignIn::Outcome::SignedIn) << r.message.toStdString();

    EXPECT_EQ(context.GenCompName, QStringLiteral("شركة الامل"));
    EXPECT_EQ(context.PrnCompName, QStringLiteral("شركة الامل"));
    EXPECT_EQ(context.PrnCompName_En, QStringLiteral("Al Amal Co"));
    EXPECT_EQ(context.GenCompFooter, QStringLiteral("تذييل الامل"));
    EXPECT_EQ(context.GenDataBase, db().name());
    EXPECT_EQ(context.GenOpID, QString::number(id));
    EXPECT_EQ(context.GenOpName, QStringLiteral("سالم"));
    EXPECT_EQ(context.OperatorLevel, 2);
    EXPECT_EQ(companyConnectionDatabase(), db().name());

    const std::vector<TraceRow> rows = traces();
    ASSERT_EQ(rows.size(), 1u);
    // The workstation column is written as an empty string, not NULL.
    EXPECT_FALSE(rows[0].pcIsNull);
    EXPECT_EQ(rows[0].pc, QString());
    EXPECT_EQ(rows[0].opId, QString::number(id));
    EXPECT_EQ(rows[0].operation, QStringLiteral("تشغيل المنظومة"));
    EXPECT_EQ(rows[0].details, QStringLiteral("كرمالة"));
    EXPECT_EQ(rows[0].more1, QStringLiteral("سالم"));
    // A sign-in writes exactly one trace row, dated today and naming the operator.
    EXPECT_EQ(rows[0].date, QDate::currentDate());
}

TEST_F(SignInTest, CompanyFieldsComeFromTheFirstRowOfThatDatabaseInAnyGroup)
{
    // This row is in another group and names the same database in upper case. It is added first,
    // so it is the first row for that database.
    central->addCompany(kGroup + 1, QStringLiteral("فرع آخر"), db().name().toUpper(), QStringLiteral("Other"), QStringLiteral("ت1"));
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name(), QStringLiteral("Ours"), QStringLiteral("ت2"));
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("pw"), 1);

    SignIn signIn(context);
    signIn.load();
    // Only the own group's company is listed, even though the other group's row names the same
    // database.
    EXPECT_EQ(signIn.companyNames(), QStringList{QStringLiteral("الشركة")});
    choose(signIn, QStringLiteral("الشركة"), QStringLiteral("سالم"));
    ASSERT_EQ(signIn.login(QStringLiteral("pw")).outcome, SignIn::Outcome::SignedIn);
    // The lookup after sign-in matched the upper-cased database name, so the fields come from the
    // other group's row.
    EXPECT_EQ(context.GenCompName, QStringLiteral("فرع آخر"));
    EXPECT_EQ(context.PrnCompName_En, QStringLiteral("Other"));
    // The database stays as the chosen row spells it, not as the matched row does.
    EXPECT_EQ(context.GenDataBase, db().name());
}

TEST_F(SignInTest, ListsOnlyTheGroupsCompaniesAndTheActiveOperatorsInServerOrder)
{
    // The companies are added out of alphabetical order, so the list below proves that server
    // order is kept.
    central->addCompany(kGroup, QStringLiteral("ب"), QStringLiteral("db_b"));
    central->addCompany(kGroup + 1, QStringLiteral("غريبة"), QStringLiteral("db_x"));
    central->addCompany(kGroup, QStringLiteral("ا"), QStringLiteral("db_a"));
    // A register from before the names were kept unique may hold one name twice.
    runCentral(QStringLiteral("DROP INDEX ux_users_username ON users"));
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("a"), 1);
    // The trailing 0 keeps this operator out of the list.
    central->addOperator(QStringLiteral("محذوف"), QStringLiteral("b"), 3, 0);
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("c"), 2);

    SignIn signIn(context);
    ASSERT_EQ(signIn.load().outcome, SignIn::Outcome::Ready);
    EXPECT_EQ(signIn.companyNames(), (QStringList{QStringLiteral("ب"), QStringLiteral("ا")}));
    // Both operators with the same name are listed. The position, not the name, tells them apart.
    EXPECT_EQ(signIn.operatorNames(), (QStringList{QStringLiteral("سالم"), QStringLiteral("سالم")}));
    signIn.selectCompany(1);
    EXPECT_EQ(signIn.selectedCompData(), QStringLiteral("db_a"));
    // An index past the list gives empty company data instead of failing.
    signIn.selectCompany(5);
    EXPECT_EQ(signIn.selectedCompData(), QString());
}

// The list is read when the window shows; a level lowered on another workstation since then
// counts at the sign-in, and both connections act for the operator from there on: a new
// operator with his rights row still to come may use nothing.
TEST_F(SignInTest, SignInTakesTheLevelAsStoredNowAndActsForTheOperator)
{
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("right"), 3);
    // This operator is added through the accounts path, which writes no rights row for him yet.
    OperatorAccounts(central->connection()).add(QStringLiteral("جديد"), QStringLiteral("right"), QStringLiteral("right"));
    SignIn signIn(context);
    signIn.load();
    // The level is lowered after load() has read the lists and before login(), as another
    // workstation would do.
    runCentral(QStringLiteral("UPDATE users SET OperatorLevel = 1 WHERE username = 'سالم'"));
    choose(signIn, QStringLiteral("الشركة"), QStringLiteral("سالم"));
    ASSERT_EQ(signIn.login(QStringLiteral("right")).outcome, SignIn::Outcome::SignedIn);
    // The context takes the level read at sign-in, 1, not the 3 seen when the list was loaded.
    EXPECT_EQ(context.OperatorLevel, 1);
    // Both connections carry the same acting operator, and his rights are read from the chosen
    // company database.
    for (Connection *c : {&context.companyConnection, &context.centralConnection}) {
        EXPECT_EQ(c->acting().kind, ActingOperator::Kind::Operator);
        EXPECT_EQ(c->acting().name, QStringLiteral("سالم"));
        EXPECT_EQ(c->acting().level, 1);
        EXPECT_EQ(c->acting().rightsDatabase, db().name());
    }
    // The fixture's operator loads with every right granted.
    EXPECT_TRUE(OperatorRights(context.companyConnection).Load_Rights(context.actingOperator()).all);

    SignIn again(context);
    again.load();
    choose(again, QStringLiteral("الشركة"), QStringLiteral("جديد"));
    ASSERT_EQ(again.login(QStringLiteral("right")).outcome, SignIn::Outcome::SignedIn);
    // The new operator loads no rights at all, so the first rights check throws InputError.
    const RightsSet rights = OperatorRights(context.companyConnection).Load_Rights(context.actingOperator());
    EXPECT_FALSE(rights.all);
    EXPECT_TRUE(rights.granted.isEmpty());
    EXPECT_THROW(RightsGate::require(context.companyConnection, Right::Journal), InputError);
}

// Each failed sign-in is a row of the company's audit trail; after five in a row each further
// attempt waits, twice as long each time, and the sign-in that ends them says how many there were.
TEST_F(SignInTest, FailedSignInsAreRecordedAndEachAttemptAfterFiveWaitsLonger)
{
    // Emptying the audit table means every row listed at the end comes from this test.
    db().empty({QStringLiteral("audittrail")});
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("right"), 1);
    // The base delay is 20 ms. The sixth failure waits 20 ms, the seventh 40 ms and the next
    // attempt 80 ms, doubling each time.
    context.config.signInDelayMs = 20;
    SignIn signIn(context);
    std::vector<qint64> waits;
    // The waiter only records the requested delay, so the test does not sleep.
    signIn.setWaiter([&](std::chrono::milliseconds ms) { waits.push_back(ms.count()); });
    signIn.load();
    choose(signIn, QStringLiteral("الشركة"), QStringLiteral("سالم"));

    const struct { const char *password; qint64 wait; SignIn::Outcome outcome; } attempts[] = {
        {"w1", 0, SignIn::Outcome::Refused}, {"w2", 0, SignIn::Outcome::Refused}, {"w3", 0, SignIn::Outcome::Refused},
        {"w4", 0, SignIn::Outcome::Refused}, {"w5", 0, SignIn::Outcome::Refused},
        {"w6", 20, SignIn::Outcome::Refused}, {"w7", 40, SignIn::Outcome::Refused},
        {"right", 80, SignIn::Outcome::SignedIn},
        {"w8", 0, SignIn::Outcome::Refused},   // a sign-in starts the count again
    };
    for (const auto &a : attempts) {
        SCOPED_TRACE(a.password);
        waits.clear();
        choose(signIn, QStringLiteral("الشركة"), QStringLiteral("سالم"));
        const SignIn::Result r = signIn.login(QString::fromLatin1(a.password));
        EXPECT_EQ(r.outcome, a.outcome);
        // Each attempt asks for at most one wait, and the first five ask for none.
        EXPECT_EQ(waits, a.wait ? std::vector<qint64>{a.wait} : std::vector<qint64>{});
        if (a.outcome == SignIn::Outcome::SignedIn) {
            EXPECT_EQ(r.notice, SignIn::Notice::Warning);
            // The warning counts the seven failures that came before this sign-in.
            EXPECT_TRUE(r.message.contains(QStringLiteral("قبل دخولك هذا: 7."))) << r.message.toStdString();
        }
    }
    // Where the audit command lists them: who, from which workstation, when.
    const ResultSet rows = AuditTrail::list(conn(), QDate::currentDate(), QDate::currentDate());
    QStringList actions;
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(Field({}, &rows.cell(r, 1)).toString(), QStringLiteral("سالم"));
        EXPECT_EQ(Field({}, &rows.cell(r, 2)).toString(), AuditTrail::workstation());
        actions << Field({}, &rows.cell(r, 3)).toString();
    }
    // Seven failures, then the sign-in, then one more failure: one audit row for each attempt, in
    // order.
    QStringList expected(7, QStringLiteral("signin-fail"));
    expected << QStringLiteral("signin") << QStringLiteral("signin-fail");
    EXPECT_EQ(actions, expected);

    // The wait is spent for real when nobody says otherwise, and never beyond thirty seconds.
    SignIn plain(context);
    plain.load();
    for (int i = 0; i < 5; ++i) {
        choose(plain, QStringLiteral("الشركة"), QStringLiteral("سالم"));
        plain.login(QStringLiteral("wrong"));
    }
    QElapsedTimer clock;
    clock.start();
    choose(plain, QStringLiteral("الشركة"), QStringLiteral("سالم"));
    plain.login(QStringLiteral("wrong"));
    // w8 and the five failures in this loop make six in a row, so the seventh waits 40 ms.
    EXPECT_GE(clock.elapsed(), 40);   // six failures in a row before it
    // With a 1 s base, sixty failures would give a huge delay, and it is capped at kLongestWait.
    EXPECT_EQ(SignInAttempts(conn(), std::chrono::milliseconds(1000)).waitAfter(60), SignInAttempts::kLongestWait);
}

TEST_F(SignInTest, WrongPasswordIsRefusedAfterTheCompanyConnectionMoved)
{
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("right"), 1);
    const int upper = central->addOperator(QStringLiteral("كبير"), QStringLiteral("right"), 1);
    // The stored hash is upper-cased, so the exact comparison refuses the right password.
    runCentral(QStringLiteral("UPDATE users SET password1 = UPPER(password1) WHERE id = %1").arg(upper));

    struct Case { const char *what; const char *op; const char *password; };
    const Case cases[] = {
        {"wrong password", "سالم", "wrong"},
        {"empty password", "سالم", ""},
        {"no operator chosen", "", "right"},
        {"stored hash in upper case", "كبير", "right"},
        {"a character outside the code page", "سالم", "right✓"},
    };
    SignIn signIn(context);
    signIn.load();
    for (const Case &c : cases) {
        choose(signIn, QStringLiteral("الشركة"), QString::fromUtf8(c.op));
        const SignIn::Result r = signIn.login(QString::fromUtf8(c.password));
        EXPECT_EQ(r.outcome, SignIn::Outcome::Refused) << c.what;
        EXPECT_EQ(r.message, kWrongPassword) << c.what;
        EXPECT_TRUE(r.clearPassword) << c.what;
        EXPECT_EQ(r.focus, SignIn::Focus::Password) << c.what;
    }
    // A refused sign-in leaves the context empty and writes no trace. The company connection keeps
    // the database it already had.
    EXPECT_TRUE(context.GenOpID.isEmpty());
    EXPECT_TRUE(context.GenDataBase.isEmpty());
    EXPECT_EQ(companyConnectionDatabase(), db().name());
    EXPECT_TRUE(traces().empty());
}

TEST_F(SignInTest, MissingCompanyDatabaseIsRefusedBeforeThePasswordIsLookedAt)
{
    const QString missing = db().name() + QStringLiteral("_gone");
    // The company row names a database that does not exist on the server.
    central->addCompany(kGroup, QStringLiteral("مفقودة"), missing);
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("right"), 1);

    SignIn signIn(context);
    signIn.load();
    for (const char *password : {"right", "wrong"}) {
        choose(signIn, QStringLiteral("مفقودة"), QStringLiteral("سالم"));
        const SignIn::Result r = signIn.login(QString::fromLatin1(password));
        EXPECT_EQ(r.outcome, SignIn::Outcome::Refused) << password;
        // The database is checked first, so the right and the wrong password both get the
        // missing-database message with its name.
        EXPECT_EQ(r.message, kNoDatabase + missing) << password;
        // The password is kept, because the operator did not get it wrong.
        EXPECT_FALSE(r.clearPassword) << password;
    }
    // The company connection is left with no database.
    EXPECT_TRUE(context.companyConnection.settings().database.isEmpty());
    EXPECT_TRUE(context.GenDataBase.isEmpty());
}

TEST_F(SignInTest, NoCompanyChosenStopsAtTheCompanyList)
{
    central->addCompany(kGroup + 1, QStringLiteral("غريبة"), db().name());
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("pw"), 1);

    SignIn signIn(context);
    signIn.load();
    // The company belongs to another group, so it is not listed and choose() cannot select it.
    EXPECT_TRUE(signIn.companyNames().isEmpty());
    choose(signIn, QStringLiteral("غريبة"), QStringLiteral("سالم"));
    const SignIn::Result r = signIn.login(QStringLiteral("pw"));
    EXPECT_EQ(r.outcome, SignIn::Outcome::Refused);
    EXPECT_EQ(r.message, QStringLiteral("يجب تحديد قاعدة البيانات"));
    // The focus goes back to the company list, and no database is opened.
    EXPECT_EQ(r.focus, SignIn::Focus::Company);
    EXPECT_TRUE(context.companyConnection.settings().database.isEmpty());
}

TEST_F(SignInTest, LeavingTheOperatorFieldsKeepsOrDropsTheSelection)
{
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    // A register from before the names were kept unique may hold one name twice.
    runCentral(QStringLiteral("DROP INDEX ux_users_username ON users"));
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("first"), 1);
    const int second = central->addOperator(QStringLiteral("سالم"), QStringLiteral("second"), 2);
    central->addOperator(QStringLiteral("خالد"), QStringLiteral("k"), 1);

    SignIn signIn(context);
    signIn.load();
    // Position 0 is the first company, the only one listed.
    signIn.selectCompany(0);

    struct Case { const char *what; int before; const char *text; int after; bool refused; };
    // Positions are the two operators named سالم at 0 and 1, then خالد at 2. An empty name keeps
    // the selection. A name equal to the selected position's keeps that position. Otherwise the
    // first position with that name is taken.
    const Case cases[] = {
        {"unknown name", 0, "مجهول", -1, true},
        {"empty name", 2, "", 2, false},
        {"the chosen position among equal names", 1, "سالم", 1, false},
        {"a listed name typed", -1, "خالد", 2, false},
        {"an equal name typed", -1, "سالم", 0, false},
    };
    for (const Case &c : cases) {
        signIn.selectOperator(c.before);
        const SignIn::Result r = signIn.leaveOperatorName(QString::fromUtf8(c.text));
        EXPECT_EQ(signIn.selectedOperator(), c.after) << c.what;
        EXPECT_EQ(r.outcome, c.refused ? SignIn::Outcome::Refused : SignIn::Outcome::Nothing) << c.what;
        // Only the unknown name is refused, with its message. The other cases return Nothing with
        // no text.
        EXPECT_EQ(r.message, c.refused ? QStringLiteral("لا يوجد مشغل بهذا الاسم") : QString()) << c.what;
    }

    signIn.selectOperator(2);
    // Level 1 matches خالد's level, so his selection stays. Empty level text clears the selection.
    signIn.leaveOperatorLevel(QStringLiteral("1"));
    EXPECT_EQ(signIn.selectedOperator(), 2);
    signIn.leaveOperatorLevel(QString());
    EXPECT_EQ(signIn.selectedOperator(), -1);

    // With equal names, the chosen position decides whose password counts.
    signIn.selectOperator(1);
    // Position 1 is the second سالم, so the first one's password is wrong for it.
    EXPECT_EQ(signIn.login(QStringLiteral("first")).message, kWrongPassword);
    signIn.selectOperator(1);
    ASSERT_EQ(signIn.login(QStringLiteral("second")).outcome, SignIn::Outcome::SignedIn);
    EXPECT_EQ(context.GenOpID, QString::number(second));
}

TEST_F(SignInTest, CentralDatabaseWithoutThePasswordColumnOffersTheNewRelease)
{
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("pw"), 1);
    // Renaming the password column makes the register look like one from an older release.
    runCentral(QStringLiteral("ALTER TABLE users CHANGE password1 oldpass varchar(40)"));

    SignIn signIn(context);
    const SignIn::Result r = signIn.load();
    EXPECT_EQ(r.outcome, SignIn::Outcome::OldRelease);
    EXPECT_EQ(r.notice, SignIn::Notice::Warning);
    EXPECT_EQ(r.message, QStringLiteral("يوجد اصدار جديد لبرنامج كرمالة ، هل ترغب في الانتقال لموقع سجلان لتحميل البرنامج"));
    // No operator is listed, but the companies still are.
    EXPECT_TRUE(signIn.operatorNames().isEmpty());
    EXPECT_EQ(signIn.companyNames(), QStringList{QStringLiteral("الشركة")});

    // A dead end by design: no operator, and no first-operator offer either.
    EXPECT_EQ(signIn.createFirstOperator(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("y")).outcome,
              SignIn::Outcome::Nothing);
    signIn.selectCompany(0);
    // With no operator list, any login is refused as a wrong password.
    EXPECT_EQ(signIn.login(QStringLiteral("pw")).message, kWrongPassword);
}

TEST_F(SignInTest, PasswordColumnNameThatIsNotAPlainNameIsNeverPasted)
{
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("pw"), 1);
    // A column name holding quotes is checked before it reaches a statement, so load() refuses and
    // quotes it back.
    context.GenPasswordField = QStringLiteral("password1' or '1'='1");
    SignIn signIn(context);
    const SignIn::Result r = signIn.load();
    EXPECT_EQ(r.outcome, SignIn::Outcome::Refused);
    EXPECT_TRUE(r.message.contains(context.GenPasswordField)) << r.message.toStdString();
    EXPECT_TRUE(signIn.operatorNames().isEmpty());
}

TEST_F(SignInTest, FirstRunCreatesTheFirstOperatorWhoCanThenSignIn)
{
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());

    SignIn signIn(context);
    // A second window loaded before any operator exists, standing for another workstation.
    SignIn other(context);
    const SignIn::Result loaded = signIn.load();
    EXPECT_EQ(loaded.outcome, SignIn::Outcome::FirstRun);
    EXPECT_EQ(loaded.focus, SignIn::Focus::FirstName);
    ASSERT_EQ(other.load().outcome, SignIn::Outcome::FirstRun);

    struct Refusal { const char *what; const char *name; const char *password; const char *confirm; SignIn::Outcome outcome; const char *message; };
    // An empty name or an empty confirmation gets Nothing with no message. A mismatch gets Refused
    // with a message.
    const Refusal refusals[] = {
        {"empty name", "", "a", "a", SignIn::Outcome::Nothing, ""},
        {"empty confirmation", "المدير", "a", "", SignIn::Outcome::Nothing, ""},
        {"mismatch", "المدير", "a", "b", SignIn::Outcome::Refused, "كلمة المرور والتأكيد غير متطابقتين"},
    };
    for (const Refusal &c : refusals) {
        const SignIn::Result r = signIn.createFirstOperator(QString::fromUtf8(c.name), QString::fromUtf8(c.password),
                                                            QString::fromUtf8(c.confirm));
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.what;
    }
    Query count(central->connection());
    count.add(QStringLiteral("SELECT COUNT(*) AS n FROM users")).open();
    // None of the refused attempts wrote a row.
    EXPECT_EQ(count.field(QStringLiteral("n")).toInt(), 0);

    const SignIn::Result created = signIn.createFirstOperator(QStringLiteral("المدير"), QStringLiteral("سر"), QStringLiteral("سر"));
    ASSERT_EQ(created.outcome, SignIn::Outcome::OperatorAdded) << created.message.toStdString();
    EXPECT_EQ(created.notice, SignIn::Notice::Confirmation);
    EXPECT_EQ(created.message, QStringLiteral("تمت عملية الاضافة بنجاح"));
    EXPECT_TRUE(created.listsChanged);
    EXPECT_EQ(signIn.operatorNames(), QStringList{QStringLiteral("المدير")});
    // The new operator is listed at once and selected at position 0.
    EXPECT_EQ(signIn.selectedOperator(), 0);

    Query row(central->connection());
    row.add(QStringLiteral("SELECT OperatorLevel, rightsid, userid, password1, status FROM users WHERE username = :X1"));
    row.bindText(QStringLiteral("X1"), QStringLiteral("المدير")).open();
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field(QStringLiteral("OperatorLevel")).toInt(), 3);
    // An operator of this release: his rights are his rows alone, should he ever be lowered.
    EXPECT_EQ(row.field(QStringLiteral("rightsid")).toString(), OperatorRights::kRowsOnly);
    // The first operator gets userid 1, his password stored as its hash and status 1.
    EXPECT_EQ(row.field(QStringLiteral("userid")).toString(), QStringLiteral("1"));
    EXPECT_EQ(row.field(QStringLiteral("password1")).toString(), Password_Hash(QStringLiteral("سر")));
    EXPECT_EQ(row.field(QStringLiteral("status")).toInt(), 1);

    // Once an operator exists the offer is gone, here and on a window that still shows it.
    EXPECT_EQ(signIn.createFirstOperator(QStringLiteral("ثان"), QStringLiteral("a"), QStringLiteral("a")).outcome,
              SignIn::Outcome::Nothing);
    // This window still offers the first operator. Its attempt is refused and its lists are
    // reloaded, so it now shows the operator that exists.
    const SignIn::Result late = other.createFirstOperator(QStringLiteral("ثالث"), QStringLiteral("a"), QStringLiteral("a"));
    EXPECT_EQ(late.outcome, SignIn::Outcome::Refused);
    EXPECT_TRUE(late.listsChanged);
    EXPECT_EQ(other.operatorNames(), QStringList{QStringLiteral("المدير")});
    count.open();
    EXPECT_EQ(count.field(QStringLiteral("n")).toInt(), 1);

    signIn.selectCompany(0);
    // The new operator signs in at the top level with the password he was given.
    ASSERT_EQ(signIn.login(QStringLiteral("سر")).outcome, SignIn::Outcome::SignedIn);
    EXPECT_EQ(context.OperatorLevel, 3);
    EXPECT_EQ(context.GenOpName, QStringLiteral("المدير"));
}

// Removing every operator must not reopen the door to a new top-level one.
TEST_F(SignInTest, NoFirstRunOnceTheRegisterHeldAnOperator)
{
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    // The only operator has status 0, yet load() reports Ready, not FirstRun, and creation adds
    // nothing.
    central->addOperator(QStringLiteral("قديم"), QStringLiteral("x"), 1, 0);
    SignIn signIn(context);
    EXPECT_EQ(signIn.load().outcome, SignIn::Outcome::Ready);
    EXPECT_EQ(signIn.createFirstOperator(QStringLiteral("دخيل"), QStringLiteral("a"), QStringLiteral("a")).outcome,
              SignIn::Outcome::Nothing);
    Query count(central->connection());
    count.add(QStringLiteral("SELECT COUNT(*) AS n FROM users")).open();
    EXPECT_EQ(count.field(QStringLiteral("n")).toInt(), 1);
}

// Two workstations both offered the first operator: while one has written its operator but not
// yet committed, the other waits, then finds the operator and adds none.
TEST_F(SignInTest, FirstOperatorCreationIsOneStepAgainstASecondWorkstation)
{
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    SignIn late(context);
    ASSERT_EQ(late.load().outcome, SignIn::Outcome::FirstRun);

    ConnectionSettings other = Test_Server_Settings();
    other.database = central->name();
    // A separate connection to the central register stands for the other workstation.
    Connection first(other);
    // The first workstation's operator is written but not yet committed.
    first.execute(QStringLiteral("START TRANSACTION"));
    first.execute(QStringLiteral("insert into users (userid, rightsID, username, OperatorLevel, password1) "
                                 "values ('1', '1', 'first', 3, 'x')"));
    // The commit comes 400 ms later, while createFirstOperator is already waiting on the
    // uncommitted row.
    std::thread otherWorkstation([&first] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        first.execute(QStringLiteral("COMMIT"));
    });
    const SignIn::Result r = late.createFirstOperator(QStringLiteral("second"), QStringLiteral("a"), QStringLiteral("a"));
    otherWorkstation.join();
    EXPECT_EQ(r.outcome, SignIn::Outcome::Refused);
    Query levels(central->connection());
    levels.add(QStringLiteral("SELECT COUNT(*) AS n FROM users WHERE OperatorLevel = 3")).open();
    // Exactly one top-level operator exists: the other workstation's.
    EXPECT_EQ(levels.field(QStringLiteral("n")).toInt(), 1);
}

TEST_F(SignInTest, ServerFailuresAreReadableAndTheOperatorCanTryAgain)
{
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("pw"), 1);

    // The central register is pointed at a closed port, so both load() and login() fail to
    // connect.
    setCentralPort(kClosedPort);
    SignIn signIn(context);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const SignIn::Result r = attempt == 0 ? signIn.load() : signIn.login(QStringLiteral("pw"));
        EXPECT_EQ(r.outcome, SignIn::Outcome::ServerError) << attempt;
        EXPECT_TRUE(r.message.startsWith(kCannotConnect)) << r.message.toStdString();
        // The message carries the server's own text after the fixed prefix, not just the prefix.
        EXPECT_GT(r.message.size(), kCannotConnect.size() + 5) << "the server's own text is missing";
        EXPECT_FALSE(signIn.isLoaded());
    }

    setCentralPort(Test_Server_Settings().port);
    // Once the port is back, login() first reloads the lists and returns Ready. The caller must
    // choose again and sign in again.
    const SignIn::Result retried = signIn.login(QStringLiteral("pw"));
    EXPECT_EQ(retried.outcome, SignIn::Outcome::Ready);
    EXPECT_TRUE(retried.listsChanged);
    EXPECT_EQ(signIn.operatorNames(), QStringList{QStringLiteral("سالم")});

    // The database check has a connection of its own, on the configured server.
    context.config.port = kClosedPort;
    choose(signIn, QStringLiteral("الشركة"), QStringLiteral("سالم"));
    EXPECT_TRUE(signIn.login(QStringLiteral("pw")).message.startsWith(kCannotConnect));
    EXPECT_TRUE(context.GenOpID.isEmpty());
    context.config.port = Test_Server_Settings().port;
    // With that port restored, the same choice signs in.
    ASSERT_EQ(signIn.login(QStringLiteral("pw")).outcome, SignIn::Outcome::SignedIn);
}

TEST_F(SignInTest, LostSessionIsReopenedAndRejectedStatementsCarryTheServerText)
{
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("pw"), 1);
    SignIn signIn(context);
    ASSERT_EQ(signIn.load().outcome, SignIn::Outcome::Ready);

    Query id(context.centralConnection);
    id.add(QStringLiteral("SELECT CONNECTION_ID() AS id")).open();
    // Killing the central session from outside leaves a dead connection inside the context.
    runCentral(QStringLiteral("KILL %1").arg(id.field(QStringLiteral("id")).toLongLong()));
    // The first load after the kill reports the error, and the next one reopens the session.
    EXPECT_EQ(signIn.load().outcome, SignIn::Outcome::ServerError);
    EXPECT_EQ(signIn.load().outcome, SignIn::Outcome::Ready);

    // A missing table makes the statement fail. The message starts with the fixed text and
    // includes the server's text naming the table.
    runCentral(QStringLiteral("DROP TABLE portfolio"));
    const SignIn::Result r = signIn.load();
    EXPECT_EQ(r.outcome, SignIn::Outcome::ServerError);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("تعذر تنفيذ العملية على قاعدة البيانات\n"))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QStringLiteral("portfolio"))) << r.message.toStdString();
}

TEST_F(SignInTest, AuditRowTakesANameLongerThanItsColumn)
{
    const QString name = QStringLiteral("عبد الرحمن بن محمد بن عبد الله");
    // The name is 30 characters, longer than the trace column.
    ASSERT_EQ(name.size(), 30);
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    central->addOperator(name, QStringLiteral("pw"), 1);
    SignIn signIn(context);
    signIn.load();
    choose(signIn, QStringLiteral("الشركة"), name);
    const SignIn::Result r = signIn.login(QStringLiteral("pw"));
    ASSERT_EQ(r.outcome, SignIn::Outcome::SignedIn) << r.message.toStdString();
    EXPECT_EQ(context.GenOpName, name);
    ASSERT_EQ(traces().size(), 1u);
    // The sign-in still succeeds. The trace keeps the first 25 characters, while the context keeps
    // the full name.
    EXPECT_EQ(traces()[0].more1, name.left(25));
}

} // namespace
