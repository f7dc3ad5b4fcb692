#include "assets/core/assetrefusal.h"
#include "assets/core/assetregister.h"
#include "assets/core/departments.h"
#include "assets/core/depreciationrates.h"
#include "store/amountformat.h"
#include "store/companyschema.h"
#include "store/query.h"
#include "tests/assets/assetseed.h"
#include "tests/support/companydatabasetest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using F = AssetRefusal::Field;

class AssetRegisterTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        db().empty({QStringLiteral("asset"), QStringLiteral("percentage"), QStringLiteral("depts")});
    }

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

AssetInput with(std::function<void(AssetInput &)> change)
{
    AssetInput in{QStringLiteral("حاسوب"), QStringLiteral("1203"), QStringLiteral("2.5"), QDate(2019, 4, 1),
                  QStringLiteral("100"), QString(), 1};
    change(in);
    return in;
}

AssetInput AssetRegisterTest::valid()
{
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
    EXPECT_EQ(count(QStringLiteral("asset")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Form, AssetAddRefusalTest,
    ::testing::Values(
        AddRefusal{"no description", with([](AssetInput &i) { i.name = QStringLiteral("  "); }), F::Description, "يجب تحديد البيـــان بصورة صحيحة"},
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
    EXPECT_EQ(AssetRegister::totalText(QStringLiteral("2.5"), QStringLiteral("100")), QStringLiteral("250.000"));
    EXPECT_EQ(AssetRegister::totalText(QStringLiteral(""), QStringLiteral("100")), QString());
    const int sn = reg.add(valid());
    const std::vector<AssetRecord> rows = reg.list();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].sn, sn);
    EXPECT_EQ(Amount_To_Text(rows[0].total), QStringLiteral("250.000"));
    EXPECT_EQ(Amount_To_Text(rows[0].previnterset), QStringLiteral("0.000"));
    EXPECT_FALSE(rows[0].nesba.has_value());
    EXPECT_EQ(rows[0].deptNo, 1);
}

TEST_F(AssetRegisterTest, GridEditRecomputesTheTotalAndRefusesAStaleRow)
{
    AssetRegister reg(conn());
    reg.add(valid());
    const AssetRecord loaded = reg.list().front();
    AssetEdit edit{loaded.name, QStringLiteral("1"), loaded.accNo, loaded.xdate, QStringLiteral("3"),
                   QStringLiteral("100"), QStringLiteral("250.000"), QStringLiteral("0"), QString()};
    reg.update(loaded, edit);
    const AssetRecord changed = reg.list().front();
    EXPECT_EQ(Amount_To_Text(changed.total), QStringLiteral("300.000"));

    // The first row's copy is stale now: a second workstation's save must not overwrite it.
    edit.quantity = QStringLiteral("4");
    try {
        reg.update(loaded, edit);
        FAIL() << "stale row saved";
    } catch (const AssetRefusal &) {
    }
    edit.deptNo = QStringLiteral("x");
    EXPECT_THROW(reg.update(changed, edit), AssetRefusal);
    EXPECT_EQ(Amount_To_Text(reg.list().front().qty), QStringLiteral("3.000"));
}

TEST_F(AssetRegisterTest, RatesOnePerAccountValidatedOnFormAndGrid)
{
    DepreciationRates rates(conn());
    EXPECT_FALSE(rates.add(QStringLiteral("1201"), QString(), QStringLiteral("10")));
    EXPECT_TRUE(rates.add(QStringLiteral("1201"), QStringLiteral("الآلات"), QStringLiteral("12.5")));
    EXPECT_TRUE(rates.add(QStringLiteral("1202"), QStringLiteral("السيارات"), QStringLiteral("20")));
    try {
        rates.add(QStringLiteral("1201"), QStringLiteral("الآلات"), QStringLiteral("15"));
        FAIL() << "second rate saved";
    } catch (const AssetRefusal &r) {
        EXPECT_EQ(r.message(), QStringLiteral("تم تحديد نسبة اللاستهلاك لهذا الحساب سابقاً"));
        EXPECT_EQ(r.field(), F::Account);
    }
    for (const char *bad : {"-1", "1000", "ten"})
        EXPECT_THROW(rates.add(QStringLiteral("1209"), QStringLiteral("x"), QString::fromUtf8(bad)), AssetRefusal) << bad;
    EXPECT_THROW(rates.update(QStringLiteral("1202"), QStringLiteral("1201"), QStringLiteral("s"), QStringLiteral("20")), AssetRefusal);
    rates.update(QStringLiteral("1202"), QStringLiteral("1202"), QStringLiteral("السيارات"), QStringLiteral("25"));
    const std::vector<RateRow> rows = rates.list();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Amount_To_Text(rows[0].percentage), QStringLiteral("12.500"));
    EXPECT_EQ(Amount_To_Text(rows[1].percentage), QStringLiteral("25.000"));
    rates.remove(QStringLiteral("1201"));
    EXPECT_EQ(count(QStringLiteral("percentage")), 1);

    // A second workstation writing straight into the table meets the key.
    auto other = db().openSecondConnection();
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
    EXPECT_THROW(depts.add(QStringLiteral("3.5"), QStringLiteral("x")), AssetRefusal);
    EXPECT_THROW(depts.add(QStringLiteral("3"), QStringLiteral(" ")), AssetRefusal);
    EXPECT_THROW(depts.update(2, QStringLiteral("1"), QStringLiteral("المخازن")), AssetRefusal);
    depts.update(2, QStringLiteral("7"), QStringLiteral("المستودع"));
    const std::vector<Department> rows = depts.list();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].deptId, 7);
    EXPECT_EQ(rows[1].deptName, QStringLiteral("المستودع"));
    depts.remove(7);
    EXPECT_EQ(count(QStringLiteral("depts")), 1);
}

TEST_F(AssetRegisterTest, OlderCompanyWithDuplicatesGetsNoticesNotAFailure)
{
    conn().execute(QStringLiteral("DROP INDEX ux_percentage_accno ON percentage"));
    conn().execute(QStringLiteral("DROP INDEX ux_depts_deptid ON depts"));
    Seed_Rate(conn(), QStringLiteral("1201"), QStringLiteral("10"));
    Seed_Rate(conn(), QStringLiteral("1201"), QStringLiteral("12"));
    conn().execute(QStringLiteral("insert into depts (deptid, deptname) values (4, 'a'), (4, 'b')"));

    QStringList notices;
    ASSERT_NO_THROW(notices = CompanySchema::upgrade(conn()).problems);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("1201")));
    EXPECT_TRUE(notices[1].contains(QStringLiteral("4")));
    EXPECT_EQ(count(QStringLiteral("percentage")), 2);

    // Once put right, the next sign-in adds the keys.
    conn().execute(QStringLiteral("delete from percentage where percentage= 12"));
    conn().execute(QStringLiteral("delete from depts where deptname= 'b'"));
    EXPECT_TRUE(CompanySchema::upgrade(conn()).problems.isEmpty());
    EXPECT_ANY_THROW(Seed_Rate(conn(), QStringLiteral("1201"), QStringLiteral("5")));
}

} // namespace
