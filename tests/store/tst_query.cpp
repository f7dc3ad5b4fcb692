/*
 * Exercises Query, Transaction and the identifier helpers against the suite's shared company
 * database. It covers binding typed values by parameter name, reading fields by name, walking
 * results, how errors are reported, the code-page text mapping, and rollback and nesting of
 * transactions. A statement is built with add(), bound, then run with exec() for writes or open()
 * for reads. clear() lets the same Query take a new statement.
 */
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/textcodec.h"
#include "store/transaction.h"
#include "tests/support/companydatabasetest.h"

namespace {

class QueryTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // The base SetUp fails the test when the database could not be made, and conn() would then
        // dereference a null database, so nothing more may run here.
        if (HasFatalFailure())
            return;
        conn().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS probe (id int primary key, t varchar(10), "
                                      "a decimal(18,3), d date, tm time) DEFAULT CHARSET=utf8"));
        // The database lives for the whole suite, so rows from earlier tests are removed before
        // each one.
        conn().execute(QStringLiteral("DELETE FROM probe"));
        // acclist is emptied too, since two tests here write accounts into it.
        db().empty({QStringLiteral("acclist")});
    }
};

TEST_F(QueryTest, TypedBindsRoundTripAndFieldsAreReadByNameInAnyCase)
{
    Query q(conn());
    q.add(QStringLiteral("insert into probe (id, t, a, d, tm)"))
        .add(QStringLiteral("values (:X1, :x2, :X3, :D1, :DD1)"));
    // Names bind regardless of case: "x1" fills :X1 and "X2" fills :x2.
    q.bindInt(QStringLiteral("x1"), 7)
        .bindText(QStringLiteral("X2"), QStringLiteral("نقدية"))
        .bindAmount(QStringLiteral("x3"), Amount::parse(QStringLiteral("-1234567.891")))
        .bindDate(QStringLiteral("d1"), QDate(2019, 3, 1))
        .bindTime(QStringLiteral("dd1"), QTime(13, 45, 10));
    EXPECT_EQ(q.exec(), 1u);

    q.clear();
    q.add(QStringLiteral("select ID, T, A, D, TM, null as N from probe where id= :X1"));
    // A leading colon in the bound name is accepted as well.
    q.bindInt(QStringLiteral(":x1"), 7);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("id")).toInt(), 7);
    EXPECT_EQ(q.field(QStringLiteral("t")).toString(), QStringLiteral("نقدية"));
    EXPECT_EQ(q.field(QStringLiteral("a")).toAmount(), Amount::parse(QStringLiteral("-1234567.891")));
    EXPECT_EQ(q.field(QStringLiteral("d")).toDate(), QDate(2019, 3, 1));
    EXPECT_EQ(q.field(QStringLiteral("Tm")).toTime(), QTime(13, 45, 10));
    EXPECT_TRUE(q.field(QStringLiteral("n")).isNull());
    // An unknown column throws, unlike a column whose value is null.
    EXPECT_THROW(q.field(QStringLiteral("missing")), DbError);
}

TEST_F(QueryTest, SameNameTwiceAndColonInsideLiteral)
{
    for (int i = 1; i <= 3; ++i) {
        Query ins(conn());
        // The ":30" inside the quoted literal is not treated as a parameter; an unbound parameter
        // would make exec() throw.
        ins.add(QStringLiteral("insert into probe (id, a, t) values (:X1, :X2, '10:30')"));
        ins.bindInt(QStringLiteral("X1"), i).bindAmount(QStringLiteral("X2"), Amount::fromDinars(i * 10));
        ins.exec();
    }
    Query q(conn());
    // One binding fills both uses of :X1. The rows hold a = 10, 20, 30 for ids 1 to 3, so with X1
    // = 2 only "id = 2" matches.
    q.add(QStringLiteral("select id, t from probe where (a= :X1 or id= :X1 ) order by id"));
    q.bindInt(QStringLiteral("x1"), 2);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("id")).toInt(), 2);
    EXPECT_EQ(q.field(QStringLiteral("t")).toString(), QStringLiteral("10:30"));

    q.bindInt(QStringLiteral("x1"), 20);   // the prepared statement runs again with a new value
    // With X1 = 20, "a = 20" matches id 2 and "id = 20" matches nothing, so the single row is id 2
    // again.
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("id")).toInt(), 2);
}

TEST_F(QueryTest, IterationAndEmptyResult)
{
    for (int i = 1; i <= 4; ++i)
        conn().execute(QStringLiteral("insert into probe (id) values (%1)").arg(i));
    Query q(conn());
    q.add(QStringLiteral("select id from probe order by id"));
    q.open();
    int sum = 0;
    for (q.first(); !q.eof(); q.next())
        sum += q.field(QStringLiteral("ID")).toInt();
    // Ids 1 + 2 + 3 + 4 give 10.
    EXPECT_EQ(sum, 10);
    EXPECT_EQ(q.recordCount(), 4);

    q.clear();
    q.add(QStringLiteral("select id from probe where id > :X1")).bindInt(QStringLiteral("X1"), 99);
    q.open();
    EXPECT_TRUE(q.eof());
    // On an empty result, an existing column reads as null instead of throwing.
    EXPECT_TRUE(q.field(QStringLiteral("id")).isNull());
}

TEST_F(QueryTest, UnboundParameterAndServerErrorsAreReported)
{
    Query q(conn());
    q.add(QStringLiteral("select id from probe where id= :X1 and t= :X2"));
    q.bindInt(QStringLiteral("X1"), 1);
    // X2 is left unbound, so opening the statement must fail.
    EXPECT_THROW(q.open(), DbError);

    Query bad(conn());
    bad.add(QStringLiteral("select nosuchcolumn from probe where id= :X1")).bindInt(QStringLiteral("X1"), 1);
    try {
        bad.open();
        FAIL() << "expected a server error";
    } catch (const DbError &e) {
        // 1054 is MySQL's unknown-column error, and the server's message names the column.
        EXPECT_EQ(e.code(), 1054u);
        EXPECT_TRUE(e.message().contains(QStringLiteral("nosuchcolumn")));
    }
    // The connection stays usable after a failed statement.
    Query ok(conn());
    ok.add(QStringLiteral("select 1 as one"));
    ok.open();
    EXPECT_EQ(ok.field(QStringLiteral("one")).toInt(), 1);
}

TEST_F(QueryTest, StrictModeRefusesClippedText)
{
    Query q(conn());
    q.add(QStringLiteral("insert into probe (id, t) values (:X1, :X2)"));
    q.bindInt(QStringLiteral("X1"), 1).bindText(QStringLiteral("X2"), QStringLiteral("اكثر من عشرة احرف"));
    // Column t is varchar(10) and the text is longer; strict mode makes the server reject the row
    // instead of cutting it short.
    EXPECT_THROW(q.exec(), DbError);
    Query count(conn());
    count.add(QStringLiteral("select count(*) as n from probe"));
    count.open();
    EXPECT_EQ(count.field(QStringLiteral("n")).toInt(), 0);
}

TEST_F(QueryTest, ArabicTextIsStoredWithTheLegacyByteMapping)
{
    const QString name = QStringLiteral("الصندوق الرئيسي پ");   // پ lives at 0x81 of the code page
    Query q(conn());
    q.add(QStringLiteral("insert into acclist (ano, aname, acclevel) values (:X1, :X2, 1)"));
    q.bindText(QStringLiteral("X1"), QStringLiteral("1")).bindText(QStringLiteral("X2"), name);
    q.exec();

    Query back(conn());
    back.add(QStringLiteral("select aname, char_length(aname) as n, hex(convert(aname using latin1)) as h "
                            "from acclist where ano= :X1"));
    back.bindText(QStringLiteral("X1"), QStringLiteral("1"));
    back.open();
    // The text read back equals what was bound, so the encoding and decoding on this connection
    // match each other.
    EXPECT_EQ(back.field(QStringLiteral("aname")).toString(), name);
    // One stored character per letter, and the stored bytes are the code page's bytes.
    EXPECT_EQ(back.field(QStringLiteral("n")).toInt(), name.size());
    EXPECT_EQ(back.field(QStringLiteral("h")).toString(), QString::fromLatin1(TextCodec::encode(name).toHex().toUpper()));

    // Another client on utf8 sees the Latin-1 look-alikes: alef (0xC7) reads as "Ç".
    Connection utf8(db().settings());
    // A second connection from the same settings, independent of the Query connection's character
    // mapping.
    utf8.open();
    utf8.execute(QStringLiteral("SET NAMES utf8mb4"));
    Query raw(utf8);
    raw.add(QStringLiteral("select hex(aname) as h from acclist where ano='1'"));
    raw.open();
    EXPECT_TRUE(raw.field(QStringLiteral("h")).toString().startsWith(QStringLiteral("C387C3A1")));   // "Çá" in UTF-8
}

TEST_F(QueryTest, TextOutsideTheCodePageIsRefusedNamingTheCharacter)
{
    Query q(conn());
    q.add(QStringLiteral("insert into acclist (ano, aname) values ('9', :X1)"));
    q.bindText(QStringLiteral("X1"), QStringLiteral("حساب €✓"));
    try {
        // The refusal comes as an InputError, not a DbError, and the count below shows no row was
        // written.
        q.exec();
        FAIL() << "expected the character to be refused";
    } catch (const InputError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("✓")));
        // The message gives both the character itself and its code point.
        EXPECT_TRUE(e.message().contains(QStringLiteral("U+2713")));
    }
    Query count(conn());
    count.add(QStringLiteral("select count(*) as n from acclist"));
    count.open();
    EXPECT_EQ(count.field(QStringLiteral("n")).toInt(), 0);
}

TEST_F(QueryTest, TransactionRollsBackUnlessCommitted)
{
    {
        // The transaction is destroyed without commit(), so the insert of id 1 is rolled back.
        Transaction t(conn());
        conn().execute(QStringLiteral("insert into probe (id) values (1)"));
    }
    {
        Transaction t(conn());
        conn().execute(QStringLiteral("insert into probe (id) values (2)"));
        t.commit();
    }
    try {
        Transaction t(conn());
        conn().execute(QStringLiteral("insert into probe (id) values (3)"));
        // The duplicate throws out of the block before commit(), and the destructor then rolls
        // back id 3 as well.
        conn().execute(QStringLiteral("insert into probe (id) values (2)"));   // duplicate key
        t.commit();
    } catch (const DbError &) {
    }
    Query q(conn());
    q.add(QStringLiteral("select group_concat(id order by id) as ids from probe"));
    q.open();
    // Only id 2 from the committed block survives.
    EXPECT_EQ(q.field(QStringLiteral("ids")).toString(), QStringLiteral("2"));
}

TEST(Identifiers, OnlyPlainNamesPass)
{
    // Names that pass start with a letter or underscore and continue with ASCII letters, digits or
    // underscores.
    for (const char *good : {"revazuzo", "tst_abc123", "_x", "Sijallan5"})
        EXPECT_NO_THROW(Checked_Identifier(QString::fromLatin1(good))) << good;
    // Refused: empty, a leading digit, spaces, punctuation, quoting, qualified names and non-ASCII
    // letters.
    for (const char *bad : {"", "5abc", "a b", "a;drop", "a`b", "db.tbl", "a-b", "قاعدة"})
        EXPECT_THROW(Checked_Identifier(QString::fromUtf8(bad)), InputError) << bad;
    EXPECT_EQ(Like_Prefix(QStringLiteral("12")), QStringLiteral("12%"));
    EXPECT_EQ(Like_Prefix(QStringLiteral("1_%\\")), QStringLiteral("1\\_\\%\\\\%"));
}

} // namespace

namespace {

TEST_F(QueryTest, InnerTransactionJoinsTheOuterOne)
{
    try {
        Transaction outer(conn());
        conn().execute(QStringLiteral("insert into probe (id) values (1)"));
        {
            Transaction inner(conn());
            conn().execute(QStringLiteral("insert into probe (id) values (2)"));
            inner.commit();   // must not commit the outer work
        }
        // Failing after the inner commit must undo both inserts.
        throw DbError(QStringLiteral("failure after the inner part"));
    } catch (const DbError &) {
    }
    Query q(conn());
    q.add(QStringLiteral("select count(*) as n from probe"));
    q.open();
    // A count of 0 shows the inner commit() left the outer work uncommitted.
    EXPECT_EQ(q.field(QStringLiteral("n")).toInt(), 0);
}

} // namespace
