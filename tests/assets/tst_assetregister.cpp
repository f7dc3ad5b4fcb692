/*
 * Tests the register's write paths: AssetRegister adding and editing assets, DepreciationRates
 * keeping one rate per account, Departments keeping one row per number, and CompanySchema::upgrade
 * adding the unique keys behind those rules. Each refusal is checked for the field it names, for
 * its exact Arabic message where one is given, and for leaving nothing written. Two tests use a
 * second connection. One shows the keys hold for inserts made outside these classes. The other
 * races two saves of the same key and expects a single row and the class's own duplicate message.
 */
#include "assets/core/assetrefusal.h"
#include "assets/core/assetregister.h"
#include "assets/core/departments.h"
#include "assets/core/depreciationrates.h"
#include "store/amountformat.h"
#include "store/companyschema.h"
#include "store/query.h"
#include "store/transaction.h"
#include "tests/assets/assetseed.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/lockwait.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using F = AssetRefusal::Field;

class AssetRegisterTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        // Every test starts with no assets, rates or departments.
        db().empty({QStringLiteral("asset"), QStringLiteral("percentage"), QStringLiteral("depts")});
    }

    // The table name is joined into the statement as text. Every caller here passes a fixed
    // literal.
    int count(const QString &table)
    {
        Query q(conn());
        q.add(QStringLiteral("select count(*) as n from ") + table);
        q.open();
        return q.field(QStringLiteral("n")).toInt();
    }

    static AssetInput valid();
};

struct AddRefusal
{
    const char *label;
    AssetInput input;
    F field;
    const char *message;   // empty: only the field is checked
};

void PrintTo(const AddRefusal &c, std::ostream *os) { *os << c.label; }

class AssetAddRefusalTest : public AssetRegisterTest, public ::testing::WithParamInterface<AddRefusal>
{
};

// Starts from an input that passes every check (account 1203, 2.5 units at 100, department 1) and
// applies one change, so each refusal case breaks a single field.
AssetInput with(std::function<void(AssetInput &)> change)
{
    AssetInput in{QStringLiteral("حاسوب"), QStringLiteral("1203"), QStringLiteral("2.5"), QDate(2019, 4, 1),
                  QStringLiteral("100"), QString(), 1};
    change(in);
    return in;
}

AssetInput AssetRegisterTest::valid()
{
    // The unchanged input serves as the valid asset.
    return with([](AssetInput &) {});
}

TEST_P(AssetAddRefusalTest, NothingIsWrittenAndTheFieldIsNamed)
{
    const AddRefusal &c = GetParam();
    try {
        AssetRegister(conn()).add(c.input);
        FAIL() << "accepted";
    } catch (const AssetRefusal &r) {
        EXPECT_EQ(r.field(), c.field);
        if (*c.message)
            EXPECT_EQ(r.message(), QString::fromUtf8(c.message));
    }
    // Whatever the refusal, the asset table stays empty.
    EXPECT_EQ(count(QStringLiteral("asset")), 0);
}

// Messages are compared exactly, double spaces included. 2,5 with a comma as decimal mark is
// refused, and a NUL in the description is reported by its code point.
INSTANTIATE_TEST_SUITE_P(
    Form, AssetAddRefusalTest,
    ::testing::Values(
        AddRefusal{"no description", with([](AssetInput &i) { i.name = QStringLiteral("  "); }), F::Description, "يجب تحديد البيـــان بصورة صحيحة"},
        AddRefusal{"a NUL in the description", with([](AssetInput &i) { i.name = QStringLiteral("حاسوب") + QChar(u'\0'); }),
                   F::Description, "البيان: فيه حرف تحكم غير مقبول (U+0000)"},
        AddRefusal{"no account", with([](AssetInput &i) { i.accNo.clear(); }), F::Account, "يجب تحديد الحساب بصورة صحيحة"},
        AddRefusal{"account not digits", with([](AssetInput &i) { i.accNo = QStringLiteral("12a"); }), F::Account, ""},
        AddRefusal{"no quantity", with([](AssetInput &i) { i.quantity.clear(); }), F::Quantity, "يجب تحديد الكمية  بصورة صحيحة"},
        AddRefusal{"quantity not a number", with([](AssetInput &i) { i.quantity = QStringLiteral("2,5"); }), F::Quantity, ""},
        AddRefusal{"not a date", with([](AssetInput &i) { i.date = QDate(); }), F::Date, ""},
        AddRefusal{"no price", with([](AssetInput &i) { i.price.clear(); }), F::Price, "يجب تحديد سعر الشراء  بصورة صحيحة"},
        AddRefusal{"negative price", with([](AssetInput &i) { i.price = QStringLiteral("-5"); }), F::Price, ""},
        AddRefusal{"previous not a number", with([](AssetInput &i) { i.previous = QStringLiteral("abc"); }), F::PreviousDepreciation, ""},
        AddRefusal{"no department", with([](AssetInput &i) { i.deptNo.reset(); }), F::Department, "يجب تحديد الجهة بصورة صحيحة"}));

TEST_F(AssetRegisterTest, PurchaseValueIsWorkedOutAtSave)
{
    AssetRegister reg(conn());
    // totalText multiplies quantity by price for display: 2.5 × 100 = 250.000. With no quantity it
    // returns an empty text, and 3 × 1500.5 = 4501.5 prints with a thousands separator as
    // 4,501.500.
    EXPECT_EQ(AssetRegister::totalText(QStringLiteral("2.5"), QStringLiteral("100")), QStringLiteral("250.000"));
    EXPECT_EQ(AssetRegister::totalText(QStringLiteral(""), QStringLiteral("100")), QString());
    EXPECT_EQ(AssetRegister::totalText(QStringLiteral("3"), QStringLiteral("1500.5")), QStringLiteral("4,501.500"));
    // add returns the new Sn, which must match the listed row.
    const int sn = reg.add(valid());
    const std::vector<AssetRecord> rows = reg.list();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].sn, sn);
    EXPECT_EQ(Amount_To_Text(rows[0].total), QStringLiteral("250.000"));
    // An empty previous-depreciation text is stored as 0.000.
    EXPECT_EQ(Amount_To_Text(rows[0].previnterset), QStringLiteral("0.000"));
    EXPECT_FALSE(rows[0].nesba.has_value());
    EXPECT_EQ(rows[0].deptNo, 1);
}

TEST_F(AssetRegisterTest, GridEditRecomputesTheTotalAndRefusesAStaleRow)
{
    AssetRegister reg(conn());
    reg.add(valid());
    const AssetRecord loaded = reg.list().front();
    // The edit passes a total of 250.000 with quantity 3 at price 100. The stored total becomes
    // 300.000, so the total is recomputed, not taken from the edit.
    AssetEdit edit{loaded.name, QStringLiteral("1"), loaded.accNo, loaded.xdate, QStringLiteral("3"),
                   QStringLiteral("100"), QStringLiteral("250.000"), QStringLiteral("0"), QString()};
    reg.update(loaded, edit);
    const AssetRecord changed = reg.list().front();
    EXPECT_EQ(Amount_To_Text(changed.total), QStringLiteral("300.000"));

    // The first row's copy is stale now: a second workstation's save must not overwrite it.
    edit.quantity = QStringLiteral("4");
    // loaded still holds the values from before the first update, so saving against it is refused.
    try {
        reg.update(loaded, edit);
        FAIL() << "stale row saved";
    } catch (const AssetRefusal &) {
    }
    // With a current row but a department text of x, the update is refused as well.
    edit.deptNo = QStringLiteral("x");
    EXPECT_THROW(reg.update(changed, edit), AssetRefusal);
    // Neither refused update wrote anything, so the quantity is still 3.000.
    EXPECT_EQ(Amount_To_Text(reg.list().front().qty), QStringLiteral("3.000"));
}

TEST_F(AssetRegisterTest, RatesOnePerAccountValidatedOnFormAndGrid)
{
    DepreciationRates rates(conn());
    // A missing description returns false instead of throwing, and nothing is saved: the list
    // later holds only the two rates added next.
    EXPECT_FALSE(rates.add(QStringLiteral("1201"), QString(), QStringLiteral("10")));
    EXPECT_TRUE(rates.add(QStringLiteral("1201"), QStringLiteral("الآلات"), QStringLiteral("12.5")));
    EXPECT_TRUE(rates.add(QStringLiteral("1202"), QStringLiteral("السيارات"), QStringLiteral("20")));
    // A second rate for 1201 is refused against the Account field.
    try {
        rates.add(QStringLiteral("1201"), QStringLiteral("الآلات"), QStringLiteral("15"));
        FAIL() << "second rate saved";
    } catch (const AssetRefusal &r) {
        EXPECT_EQ(r.message(), QStringLiteral("تم تحديد نسبة اللاستهلاك لهذا الحساب سابقاً"));
        EXPECT_EQ(r.field(), F::Account);
    }
    // A yearly rate above the whole value is none.
    for (const char *bad : {"-1", "100.001", "1000", "ten"})
        EXPECT_THROW(rates.add(QStringLiteral("1209"), QStringLiteral("x"), QString::fromUtf8(bad)), AssetRefusal) << bad;
    // Moving the 1202 rate onto 1201, which already has one, is refused. Keeping 1202 and changing
    // its rate to 25 is accepted.
    EXPECT_THROW(rates.update(QStringLiteral("1202"), QStringLiteral("1201"), QStringLiteral("s"), QStringLiteral("20")), AssetRefusal);
    rates.update(QStringLiteral("1202"), QStringLiteral("1202"), QStringLiteral("السيارات"), QStringLiteral("25"));
    const std::vector<RateRow> rows = rates.list();
    ASSERT_EQ(rows.size(), 2u);
    // Rows come back with 1201 first at 12.500, then 1202 at 25.000.
    EXPECT_EQ(Amount_To_Text(rows[0].percentage), QStringLiteral("12.500"));
    EXPECT_EQ(Amount_To_Text(rows[1].percentage), QStringLiteral("25.000"));
    rates.remove(QStringLiteral("1201"));
    EXPECT_EQ(count(QStringLiteral("percentage")), 1);

    // A second workstation writing straight into the table meets the key.
    auto other = db().openSecondConnection();
    // 1202 still holds a rate after 1201 was removed, so this duplicate must fail.
    EXPECT_ANY_THROW(Seed_Rate(*other, QStringLiteral("1202"), QStringLiteral("5")));
}

TEST_F(AssetRegisterTest, DepartmentsOnePerNumberValidatedOnFormAndGrid)
{
    Departments depts(conn());
    depts.add(QStringLiteral("1"), QStringLiteral("الادارة"));
    depts.add(QStringLiteral("2"), QStringLiteral("المخازن"));
    try {
        depts.add(QStringLiteral("1"), QStringLiteral("مكرر"));
        FAIL() << "duplicate saved";
    } catch (const AssetRefusal &r) {
        EXPECT_EQ(r.message(), QStringLiteral("يوجد قسم سابق بنفس الرقم"));
    }
    // Department numbers must be whole, and a name of only a space is refused.
    EXPECT_THROW(depts.add(QStringLiteral("3.5"), QStringLiteral("x")), AssetRefusal);
    EXPECT_THROW(depts.add(QStringLiteral("3"), QStringLiteral(" ")), AssetRefusal);
    // Renumbering 2 to the taken 1 is refused. Renumbering it to the free 7 with a new name
    // succeeds, and the list then shows 7 after 1.
    EXPECT_THROW(depts.update(2, QStringLiteral("1"), QStringLiteral("المخازن")), AssetRefusal);
    depts.update(2, QStringLiteral("7"), QStringLiteral("المستودع"));
    const std::vector<Department> rows = depts.list();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].deptId, 7);
    EXPECT_EQ(rows[1].deptName, QStringLiteral("المستودع"));
    // Removing by the new number 7 leaves only department 1.
    depts.remove(7);
    EXPECT_EQ(count(QStringLiteral("depts")), 1);
}

// Two workstations saving the same department number or rate account at the same moment: both
// found it free, and the other one's insert makes this one the victim of a deadlock (on a
// cluster, a lost certification at commit). It runs again, finds the key taken and refuses in
// Arabic; the server's own words never reach the operator.
TEST_F(AssetRegisterTest, SameKeySavedAtOnceGivesOneRowAndOneArabicRefusal)
{
    // Each case holds the other connection's locking check and insert for one key, the save this
    // connection races with it, the expected refusal, and a count query. The count must find
    // exactly two rows: the row seeded before the race and the other connection's insert.
    const struct {
        const char *what;
        const char *find;      // the other workstation's check
        const char *write;     // and its insert
        std::function<void(Connection &)> save;
        QString refusal;
        const char *rows;
    } cases[] = {
        {"department added", "select deptid from depts where deptid = 5 for update",
         "insert into depts (deptid, deptname) values (5, 'x')",
         [](Connection &c) { Departments(c).add(QStringLiteral("5"), QStringLiteral("المخازن")); },
         Departments::duplicateMessage(), "select count(*) as n from depts where deptid in (2, 5)"},
        {"department renumbered", "select deptid from depts where deptid = 5 for update",
         "insert into depts (deptid, deptname) values (5, 'x')",
         [](Connection &c) { Departments(c).update(2, QStringLiteral("5"), QStringLiteral("المخازن")); },
         Departments::duplicateMessage(), "select count(*) as n from depts where deptid in (2, 5)"},
        {"rate added", "select accno from percentage where accno = '1201' for update",
         "insert into percentage (accno, description, percentage) values ('1201', 'x', 5)",
         [](Connection &c) { DepreciationRates(c).add(QStringLiteral("1201"), QStringLiteral("الآلات"), QStringLiteral("10")); },
         DepreciationRates::duplicateMessage(), "select count(*) as n from percentage where accno in ('1201', '1202')"},
        {"rate moved to another account", "select accno from percentage where accno = '1201' for update",
         "insert into percentage (accno, description, percentage) values ('1201', 'x', 5)",
         [](Connection &c) { DepreciationRates(c).update(QStringLiteral("1202"), QStringLiteral("1201"), QStringLiteral("س"), QStringLiteral("20")); },
         DepreciationRates::duplicateMessage(), "select count(*) as n from percentage where accno in ('1201', '1202')"},
    };
    auto other = db().openSecondConnection();
    // Rows the other workstation has changed make this one the lighter side of the deadlock.
    conn().execute(QStringLiteral("create table if not exists ballast (id int primary key, v int) engine=InnoDB"));
    conn().execute(QStringLiteral("delete from ballast"));
    // seq_1_to_300 is MariaDB's sequence table and supplies 300 rows for the other connection to
    // update.
    conn().execute(QStringLiteral("insert into ballast select seq, 0 from seq_1_to_300"));
    // The session id of conn() lets Waits_For_Lock tell when the saving thread is blocked.
    const qint64 session = Session_Id(conn());
    for (const auto &c : cases) {
        // Each case starts from department 2 and a rate for 1202 only. The renumber and move cases
        // then have a row to change, and key 5 or 1201 is free.
        db().empty({QStringLiteral("percentage"), QStringLiteral("depts")});
        conn().execute(QStringLiteral("insert into depts (deptid, deptname) values (2, 'y')"));
        Seed_Rate(conn(), QStringLiteral("1202"), QStringLiteral("20"));

        auto pending = std::make_unique<Transaction>(*other);
        // All 300 ballast rows are updated before the key is locked, so that work already belongs
        // to the other transaction.
        other->execute(QStringLiteral("update ballast set v = v + 1"));
        // The other connection's locking check on the free key runs before this connection's save
        // begins.
        other->execute(QString::fromLatin1(c.find));
        QString message;
        // The save runs on its own thread because it blocks. Any UserError's message is kept for
        // the check after join.
        std::thread save([&] {
            try {
                c.save(conn());
            } catch (const UserError &e) {
                message = e.message();
            }
        });
        // The other connection inserts the key only after the save has been seen waiting, so the
        // two transactions wait on each other.
        const bool waited = Waits_For_Lock(*other, session);
        other->execute(QString::fromLatin1(c.write));
        pending->commit();
        pending.reset();
        save.join();
        EXPECT_TRUE(waited) << c.what;
        // The refusal must be the class's own duplicate message.
        EXPECT_EQ(message, c.refusal) << c.what;
        Query rows(conn());
        rows.add(QString::fromLatin1(c.rows));
        rows.open();
        // Exactly two rows, so the racing save added nothing.
        EXPECT_EQ(rows.field(QStringLiteral("n")).toInt(), 2) << c.what;
    }
    conn().execute(QStringLiteral("drop table ballast"));
}

TEST_F(AssetRegisterTest, OlderCompanyWithDuplicatesGetsNoticesNotAFailure)
{
    // Dropping both unique indexes lets duplicate rates for 1201 and two departments numbered 4 be
    // written.
    conn().execute(QStringLiteral("DROP INDEX ux_percentage_accno ON percentage"));
    conn().execute(QStringLiteral("DROP INDEX ux_depts_deptid ON depts"));
    Seed_Rate(conn(), QStringLiteral("1201"), QStringLiteral("10"));
    Seed_Rate(conn(), QStringLiteral("1201"), QStringLiteral("12"));
    conn().execute(QStringLiteral("insert into depts (deptid, deptname) values (4, 'a'), (4, 'b')"));

    QStringList notices;
    // upgrade must not throw on duplicates. It returns one notice per duplicated key, naming 1201
    // first and then department 4, and the duplicate rates stay in place.
    ASSERT_NO_THROW(notices = CompanySchema::upgrade(conn()).problems);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("1201")));
    EXPECT_TRUE(notices[1].contains(QStringLiteral("4")));
    EXPECT_EQ(count(QStringLiteral("percentage")), 2);

    // Once put right, the next sign-in adds the keys.
    conn().execute(QStringLiteral("delete from percentage where percentage= 12"));
    conn().execute(QStringLiteral("delete from depts where deptname= 'b'"));
    // No notices means the keys were added, which the refused insert of a second 1201 rate
    // confirms.
    EXPECT_TRUE(CompanySchema::upgrade(conn()).problems.isEmpty());
    EXPECT_ANY_THROW(Seed_Rate(conn(), QStringLiteral("1201"), QStringLiteral("5")));
}

} // namespace
