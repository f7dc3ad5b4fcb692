/*
 * Tests AssetDisposal, which takes some or all of an asset's stored quantity out of the register,
 * and DisposedAssets, which lists those disposals over a date range. Each test starts from one
 * seeded asset of 5 units at 40, total 200. It checks the register row afterwards through
 * storedQty() and checks the disposal list. The cases cover quantity and reason limits, an asset
 * deleted before disposal, two connections disposing the same asset at once, and the list's range
 * ends, order and totals.
 */
#include "assets/core/assetdisposal.h"
#include "assets/core/assetrefusal.h"
#include "assets/core/disposedassets.h"
#include "store/amountformat.h"
#include "store/query.h"
#include "store/transaction.h"
#include "tests/assets/assetseed.h"
#include "tests/support/companydatabasetest.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using F = AssetRefusal::Field;

class DisposalTest : public CompanyDatabaseTest
{
protected:
    // Only asset and cancelled are cleared, so disposal records from earlier tests never reach the
    // list checks.
    void SetUp() override
    {
        db().empty({QStringLiteral("asset"), QStringLiteral("cancelled")});
        m_sn = Seed_Asset(conn(), QStringLiteral("كرسي"), QStringLiteral("1204"), QDate(2018, 2, 1), QStringLiteral("5"),
                          QStringLiteral("40"), QStringLiteral("200"), 3);
    }

    // Returns the stored quantity as formatted text, or gone when the row no longer exists, so one
    // string comparison covers both partial and full disposal.
    QString storedQty()
    {
        Query q(conn());
        q.add(QStringLiteral("select Qty from Asset where Sn= :X1"));
        q.bindInt(QStringLiteral("X1"), m_sn);
        q.open();
        return q.isEmpty() ? QStringLiteral("gone") : Amount_To_Text(q.field(QStringLiteral("Qty")).toAmount());
    }

    int m_sn = 0;
};

struct DisposalCase
{
    const char *label;
    const char *quantity;
    const char *reason;
    bool accepted;
    const char *remaining;   // stored quantity afterwards, "gone" when removed
    F field;
    const char *message;
};

void PrintTo(const DisposalCase &c, std::ostream *os) { *os << c.label; }

class DisposalLimitTest : public DisposalTest, public ::testing::WithParamInterface<DisposalCase>
{
};

TEST_P(DisposalLimitTest, StoredQuantityDecides)
{
    const DisposalCase &c = GetParam();
    // Every case disposes on 2019-06-30, so the June list holds at most this one record.
    const DisposalInput input{m_sn, QString::fromUtf8(c.quantity), QDate(2019, 6, 30), QString::fromUtf8(c.reason)};
    if (c.accepted) {
        const DisposalOutcome outcome = AssetDisposal(conn()).dispose(input);
        // Only disposing the whole quantity removes the register row, so removed must agree with a
        // remaining text of gone.
        EXPECT_EQ(outcome.removed, QString::fromUtf8(c.remaining) == QLatin1String("gone"));
        const DisposedList list = DisposedAssets(conn()).list(QDate(2019, 6, 1), QDate(2019, 6, 30));
        ASSERT_EQ(list.rows.size(), 1u);
        const DisposalRecord &r = list.rows.front();
        EXPECT_EQ(r.sn, m_sn);
        // The record keeps the quantity and total held before disposal, 5 and 200. cancelQty holds
        // what was taken out.
        EXPECT_EQ(Amount_To_Text(r.qty), QStringLiteral("5.000"));
        EXPECT_EQ(Amount_To_Text(r.total), QStringLiteral("200.000"));
        // Comparing through Amount_To_Text makes 2 and 2.000 equal.
        EXPECT_EQ(Amount_To_Text(r.cancelQty), Amount_To_Text(Amount::parse(QString::fromUtf8(c.quantity))));
        EXPECT_EQ(Amount_To_Text(list.total), QStringLiteral("200.000"));
    } else {
        try {
            AssetDisposal(conn()).dispose(input);
            FAIL() << "accepted";
        } catch (const AssetRefusal &r) {
            EXPECT_EQ(r.field(), c.field);
            EXPECT_EQ(r.message(), QString::fromUtf8(c.message));
        }
        // A refusal must leave no disposal record at any date.
        EXPECT_TRUE(DisposedAssets(conn()).list(QDate(2000, 1, 1), QDate(2100, 1, 1)).rows.empty());
    }
    EXPECT_EQ(storedQty(), QString::fromUtf8(c.remaining));
}

// Limits are checked against the 5 stored units, so 5.001 is refused and 5 is accepted. 0 and an
// empty text share one message, and a reason of only a space counts as none.
INSTANTIATE_TEST_SUITE_P(
    Limits, DisposalLimitTest,
    ::testing::Values(
        DisposalCase{"part of the quantity", "2", "تلف", true, "3.000", F::None, ""},
        DisposalCase{"the whole quantity", "5", "بيع", true, "gone", F::None, ""},
        DisposalCase{"more than held", "5.001", "بيع", false, "5.000", F::DisposalQuantity, "الكمية المراد استبعادها اكبر من الكمية الكلية للأصل"},
        DisposalCase{"nothing", "0", "بيع", false, "5.000", F::DisposalQuantity, "يجب تحديد الكمية المراد استبعادها"},
        DisposalCase{"empty", "", "بيع", false, "5.000", F::DisposalQuantity, "يجب تحديد الكمية المراد استبعادها"},
        DisposalCase{"negative", "-1", "بيع", false, "5.000", F::DisposalQuantity, "الكمية المستبعدة لا يقبل قيمة سالبة: «-1»"},
        DisposalCase{"no reason", "1", " ", false, "5.000", F::Reason, "يجب تحديد سبب الاستبعاد"}));

TEST_F(DisposalTest, AssetGoneMeanwhileIsRefused)
{
    // The row goes after m_sn was taken, so dispose is given a serial number that no longer
    // exists.
    conn().execute(QStringLiteral("delete from asset"));
    try {
        AssetDisposal(conn()).dispose({m_sn, QStringLiteral("1"), QDate(2019, 6, 30), QStringLiteral("بيع")});
        FAIL() << "accepted";
    } catch (const AssetRefusal &r) {
        EXPECT_EQ(r.message(), QStringLiteral("يجب تحديد الاصل المراد استبعاده"));
    }
    EXPECT_TRUE(DisposedAssets(conn()).list(QDate(2000, 1, 1), QDate(2100, 1, 1)).rows.empty());
}

// Both workstations showed 5 items. The second waits on the first's lock and then sees what is
// left, not what its screen showed.
TEST_F(DisposalTest, SecondWorkstationWaitsAndIsCheckedAgainstWhatIsLeft)
{
    // other opens a transaction and locks the asset row with select ... for update. The lock
    // belongs to that transaction and lasts until it commits, beyond the query's block.
    auto other = db().openSecondConnection();
    std::unique_ptr<Transaction> first = std::make_unique<Transaction>(*other);
    {
        Query lock(*other);
        lock.add(QStringLiteral("select Qty from Asset where Sn= :X1 for update"));
        lock.bindInt(QStringLiteral("X1"), m_sn);
        lock.open();
    }
    QString refusal;
    // This thread disposes 3 through conn() and blocks on the row lock. A refusal is caught so its
    // message can be checked after join.
    std::thread second([&] {
        try {
            AssetDisposal(conn()).dispose({m_sn, QStringLiteral("3"), QDate(2019, 6, 30), QStringLiteral("بيع")});
        } catch (const AssetRefusal &r) {
            refusal = r.message();
        }
    });
    // The pause gives the thread time to reach the lock before other changes the row. It is a
    // delay, not a guarantee.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // other takes 3 of the 5 inside its transaction, then commits and frees the lock. The waiting
    // thread then finds 2 left, and its 3 is refused.
    AssetDisposal(*other).dispose({m_sn, QStringLiteral("3"), QDate(2019, 6, 29), QStringLiteral("تلف")});
    first->commit();
    first.reset();
    second.join();

    EXPECT_EQ(refusal, QStringLiteral("الكمية المراد استبعادها اكبر من الكمية الكلية للأصل"));
    EXPECT_EQ(storedQty(), QStringLiteral("2.000"));
    // Only the first connection's disposal is recorded in June.
    EXPECT_EQ(DisposedAssets(conn()).list(QDate(2019, 6, 1), QDate(2019, 6, 30)).rows.size(), 1u);
}

TEST_F(DisposalTest, ListTakesBothEndsOfTheRangeAndValuesWholeQuantities)
{
    // A second asset, 2 units at 100.5 totalling 201, bought in 2017.
    const int other = Seed_Asset(conn(), QStringLiteral("مكتب"), QStringLiteral("1204"), QDate(2017, 1, 1), QStringLiteral("2"),
                                 QStringLiteral("100.5"), QStringLiteral("201"), 3);
    AssetDisposal disposal(conn());
    // Disposals fall on 2019-01-01, 2019-01-31 and 2019-02-01. A January list takes the first two
    // and not the third.
    disposal.dispose({m_sn, QStringLiteral("1"), QDate(2019, 1, 1), QStringLiteral("بيع")});
    disposal.dispose({other, QStringLiteral("1"), QDate(2019, 1, 31), QStringLiteral("تلف")});
    disposal.dispose({m_sn, QStringLiteral("1"), QDate(2019, 2, 1), QStringLiteral("بيع")});

    const DisposedList list = DisposedAssets(conn()).list(QDate(2019, 1, 1), QDate(2019, 1, 31));
    EXPECT_EQ(list.from, QDate(2019, 1, 1));
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].name, QStringLiteral("مكتب"));   // by purchase date
    EXPECT_EQ(list.rows[1].cancelPurpose, QStringLiteral("بيع"));
    // 401.000 is 200 + 201: each record counts the asset's whole total, not the single unit
    // disposed.
    EXPECT_EQ(Amount_To_Text(list.total), QStringLiteral("401.000"));
}

} // namespace
