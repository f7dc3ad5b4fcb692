/*
 * Checks DepreciationSchedule::compute against straight-line figures. Each parameterised case
 * seeds one rate and one asset of quantity 1, computes the schedule for the asset's account at a
 * calculation date, and compares the current, previous, accumulated and book-value amounts as
 * three-decimal text. It also checks that the schedule totals add up exactly. A separate test
 * checks the newest-first order, that only the asked account is listed, the summed totals and the
 * result for an empty account.
 */
#include "assets/core/depreciationschedule.h"
#include "store/amountformat.h"
#include "tests/assets/assetseed.h"
#include "tests/support/companydatabasetest.h"

#include <gtest/gtest.h>

namespace {

// rateAccount may differ from assetAccount to test where a rate applies. listed says whether the
// asset should appear at all, and the four figures are the expected Amount_To_Text outputs, empty
// when the asset is not listed.
struct ScheduleCase
{
    const char *label;
    const char *rateAccount;
    const char *rate;
    const char *assetAccount;
    const char *value;
    QDate purchase;
    QDate calculation;
    bool listed;
    const char *current;
    const char *previous;
    const char *accumulated;
    const char *bookValue;
};

// Lets googletest name a failing case by its label.
void PrintTo(const ScheduleCase &c, std::ostream *os) { *os << c.label; }

class ScheduleTest : public CompanyDatabaseTest, public ::testing::WithParamInterface<ScheduleCase>
{
protected:
    // Only these two tables are emptied; each case then seeds exactly one rate and one asset whose
    // total equals its value.
    void SetUp() override { db().empty({QStringLiteral("asset"), QStringLiteral("percentage")}); }
};

// In the fully depreciated case, 184 days of 2017 plus all of 2018 at 40 % of 1000 give 201.644 +
// 400 = 601.644 previous. The current year is capped at the rest, 398.356, so the book value ends
// at 0.000.
TEST_P(ScheduleTest, FiguresAreExactRoundedOnceAndAddUp)
{
    const ScheduleCase &c = GetParam();
    Seed_Rate(conn(), QString::fromUtf8(c.rateAccount), QString::fromUtf8(c.rate));
    Seed_Asset(conn(), QStringLiteral("سيارة"), QString::fromUtf8(c.assetAccount), c.purchase, QStringLiteral("1"),
               QString::fromUtf8(c.value), QString::fromUtf8(c.value));

    const Schedule s = DepreciationSchedule(conn()).compute(QString::fromUtf8(c.assetAccount), c.calculation);
    // An asset bought after the calculation date yields no row and a zero total.
    ASSERT_EQ(s.rows.size(), c.listed ? 1u : 0u);
    if (!c.listed) {
        EXPECT_EQ(Amount_To_Text(s.total), QStringLiteral("0.000"));
        return;
    }
    const ScheduleRow &r = s.rows.front();
    EXPECT_EQ(Amount_To_Text(r.interset), QString::fromUtf8(c.current));
    EXPECT_EQ(Amount_To_Text(r.previnterset), QString::fromUtf8(c.previous));
    EXPECT_EQ(Amount_To_Text(r.totinterset), QString::fromUtf8(c.accumulated));
    EXPECT_EQ(Amount_To_Text(r.balance), QString::fromUtf8(c.bookValue));
    // Compared as amounts, not text: the totals are sums of the rounded row figures, so these
    // identities hold exactly.
    EXPECT_EQ(s.totinterset, s.interset + s.previnterset);
    EXPECT_EQ(s.balance, s.total - s.totinterset);
}

// Days count inclusively and divide by 365 even in a leap year: one day of 10000 at 10 % is
// 2.7397, shown 2.740, and all 366 days of 2020 give 1002.740. In the exact-half case, 130 days at
// 25 % of 9469.633 is 843.1865, which rounds to 843.187. A rate on the parent account 11 does not
// reach 111, so every figure there is zero.
INSTANTIATE_TEST_SUITE_P(
    StraightLine, ScheduleTest,
    ::testing::Values(
        ScheduleCase{"worked example", "111", "10", "111", "10000.000", QDate(2018, 7, 1), QDate(2019, 12, 31), true,
                     "1000.000", "504.110", "1504.110", "8495.890"},
        ScheduleCase{"bought on the calculation date", "111", "10", "111", "10000.000", QDate(2019, 5, 10), QDate(2019, 5, 10), true,
                     "2.740", "0.000", "2.740", "9997.260"},
        ScheduleCase{"calculated on 1 January", "111", "10", "111", "10000.000", QDate(2018, 7, 1), QDate(2019, 1, 1), true,
                     "2.740", "504.110", "506.850", "9493.150"},
        ScheduleCase{"previous already reaches the value", "111", "50", "111", "1000.000", QDate(2010, 1, 1), QDate(2019, 6, 30), true,
                     "0.000", "1000.000", "1000.000", "0.000"},
        ScheduleCase{"fully depreciated within the year", "111", "40", "111", "1000.000", QDate(2017, 7, 1), QDate(2019, 12, 31), true,
                     "398.356", "601.644", "1000.000", "0.000"},
        ScheduleCase{"bought after the calculation date", "111", "10", "111", "10000.000", QDate(2020, 1, 2), QDate(2020, 1, 1), false,
                     "", "", "", ""},
        ScheduleCase{"rate on the parent account only", "11", "10", "111", "10000.000", QDate(2018, 7, 1), QDate(2019, 12, 31), true,
                     "0.000", "0.000", "0.000", "10000.000"},
        ScheduleCase{"a leap year counts over 365 days", "111", "10", "111", "10000.000", QDate(2020, 1, 1), QDate(2020, 12, 31), true,
                     "1002.740", "0.000", "1002.740", "8997.260"},
        ScheduleCase{"an exact half rounds away from zero", "111", "25", "111", "9469.633", QDate(2021, 1, 1), QDate(2021, 5, 10), true,
                     "843.187", "0.000", "843.187", "8626.446"},
        // 700.0035 rounds up; the rest of the value is taken from the rounded figure, so the two
        // never come to more than the value (rounding each alone would give 1000.006).
        ScheduleCase{"capped rest beside a rounded-up previous", "111", "50", "111", "1000.005", QDate(2017, 8, 8), QDate(2019, 10, 27), true,
                     "300.001", "700.004", "1000.005", "0.000"}));

// The asset on 1202 must be left out, and the rows come newest purchase first.
TEST_F(CompanyDatabaseTest, ScheduleListsNewestFirstAndSumsTheRoundedFigures)
{
    db().empty({QStringLiteral("asset"), QStringLiteral("percentage"), QStringLiteral("acclist")});
    conn().execute(QStringLiteral("insert into AccList (ano, aname, acclevel) values ('1201', 'الآلات', 3)"));
    Seed_Rate(conn(), QStringLiteral("1201"), QStringLiteral("10"));
    Seed_Asset(conn(), QStringLiteral("مخرطة"), QStringLiteral("1201"), QDate(2018, 7, 1), QStringLiteral("2"), QStringLiteral("5000"), QStringLiteral("10000"));
    Seed_Asset(conn(), QStringLiteral("مثقب"), QStringLiteral("1201"), QDate(2019, 3, 1), QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("1000"));
    Seed_Asset(conn(), QStringLiteral("حساب آخر"), QStringLiteral("1202"), QDate(2019, 3, 1), QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("1000"));

    const Schedule s = DepreciationSchedule(conn()).compute(QStringLiteral("1201"), QDate(2019, 12, 31));
    EXPECT_EQ(s.accName, QStringLiteral("الآلات"));
    EXPECT_EQ(s.calcDate, QDate(2019, 12, 31));
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[0].name, QStringLiteral("مثقب"));
    // 306 days of 1000 at 10 %: 83.835616...
    EXPECT_EQ(Amount_To_Text(s.rows[0].interset), QStringLiteral("83.836"));
    // A full year's 1000 on the 10000 asset, plus 83.836.
    EXPECT_EQ(Amount_To_Text(s.interset), QStringLiteral("1083.836"));
    EXPECT_EQ(Amount_To_Text(s.total), QStringLiteral("11000.000"));
    // 11000 − 1083.836 − 504.110 previous (184 days of 2018 on 10000) = 9412.054.
    EXPECT_EQ(Amount_To_Text(s.balance), QStringLiteral("9412.054"));

    // An empty account gives no rows and a zero total.
    const Schedule none = DepreciationSchedule(conn()).compute(QString(), QDate(2019, 12, 31));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(Amount_To_Text(none.total), QStringLiteral("0.000"));
}

} // namespace
