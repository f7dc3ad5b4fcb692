#include "entries/core/adjustingentry.h"
#include "entries/core/audittrail.h"
#include "entries/core/entrydeletion.h"
#include "entries/core/entrymodification.h"
#include "entries/core/entrynumbering.h"
#include "entries/core/entryregistration.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgerseed.h"
#include "tests/entries/ledgertest.h"

#include <functional>

namespace {

class AuditTrailTest : public LedgerTest
{
public:
    AuditTrailTest() : LedgerTest(entryTables() << QStringLiteral("audittrail")) {}

    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        Stop_Failing(conn());
        Seed_Entry(conn(), 1, march15, {{"111", "50", "0"}, {"411", "0", "50"}}, QStringLiteral("اول"));
        Seed_Entry(conn(), 2, march15, {{"111", "70", "0"}, {"411", "0", "70"}}, QStringLiteral("ثان"));
    }

    QStringList trail()
    {
        return Rows_Of(conn(), QStringLiteral("select action, ifnull(entityno, ''), ifnull(mon, ''), yr, opname, "
                                              "workstation <> '', xtime <= now() from audittrail order by sn"));
    }

    void composeBalanced(EntryRegistration &reg)
    {
        reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("9", march15, QStringLiteral("111"), "10"));
        reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("9", march15, QStringLiteral("411"), "10"));
    }

    const QDate march15{2019, 3, 15};
};

TEST_F(AuditTrailTest, EveryChangeToTheBooksLeavesOneRowNamingWhoWhatAndWhen)
{
    const struct {
        const char *name;
        std::function<void(AuditTrailTest &)> change;
        const char *row;
    } cases[] = {
        {"registration",
         [](AuditTrailTest &t) {
             EntryRegistration reg(t.conn(), QStringLiteral("علي"));
             t.composeBalanced(reg);
             reg.registerNew(QStringLiteral("3"), t.march15, QStringLiteral("ثالث"));
         },
         "register|3|03|2019|علي|1|1"},
        {"modification moving the entry to April",
         [](AuditTrailTest &t) {
             EntryModification mod(t.conn(), QStringLiteral("علي"));
             ASSERT_TRUE(mod.load(QStringLiteral("2"), 3, 2019));
             mod.save(QDate(2019, 4, 2), QStringLiteral("ثان معدل"));
         },
         "modify|2|04|2019|علي|1|1"},
        {"adjusting entry",
         [](AuditTrailTest &t) {
             AdjustingEntry adj(t.conn(), QStringLiteral("علي"));
             adj.addLine(true, QStringLiteral("5"), Entry_Line("1", t.march15, QStringLiteral("111"), "5"));
             adj.addLine(false, QStringLiteral("5"), Entry_Line("1", t.march15, QStringLiteral("411"), "5"));
             adj.save(QStringLiteral("1"), t.march15, QStringLiteral("استدراك"));
         },
         "adjust|1|03|2019|علي|1|1"},
        {"deletion",
         [](AuditTrailTest &t) { EntryDeletion(t.conn(), QStringLiteral("علي")).remove(QStringLiteral("1"), 3, 2019); },
         "delete|1|03|2019|علي|1|1"},
        {"renumbering pass",
         [](AuditTrailTest &t) {
             EntryNumbering::renumber(t.conn(), EntryNumbering::kPerMonth, 3, 2019, false, QStringLiteral("علي"));
         },
         "renumber||03|2019|علي|1|1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.change(*this);
        EXPECT_EQ(trail(), QStringList{QString::fromUtf8(c.row)});
    }
}

TEST_F(AuditTrailTest, AFailedChangeLeavesNoRowAndARefusalNone)
{
    EntryRegistration reg(conn(), QStringLiteral("علي"));
    composeBalanced(reg);
    Fail_On_Account(conn(), QStringLiteral("balancesheet"), QStringLiteral("insert"), QStringLiteral("411"));
    EXPECT_THROW(reg.registerNew(QStringLiteral("3"), march15, QStringLiteral("x")), DbError);
    Stop_Failing(conn());
    EXPECT_THROW(reg.registerNew(QStringLiteral("1"), march15, QStringLiteral("x")), InputError);
    EXPECT_THROW(EntryDeletion(conn(), QStringLiteral("علي")).remove(QStringLiteral("8"), 3, 2019), InputError);
    EXPECT_TRUE(trail().isEmpty());
}

TEST_F(AuditTrailTest, TheListingKeepsToTheDaysAsked)
{
    EntryDeletion(conn(), QStringLiteral("علي")).remove(QStringLiteral("1"), 3, 2019);
    conn().execute(QStringLiteral("insert into audittrail (opname, workstation, action, entityno, mon, yr, xtime) "
                                  "values ('سارة', 'pc2', 'register', 4, '01', '2019', '2019-01-31 23:59:59')"));
    const QDate today = QDate::currentDate();
    const auto count = [&](const QDate &from, const QDate &to) { return AuditTrail::list(conn(), from, to).rowCount(); };
    EXPECT_EQ(count({}, {}), 2);
    EXPECT_EQ(count(QDate(2019, 1, 31), QDate(2019, 1, 31)), 1);
    EXPECT_EQ(count(QDate(2019, 2, 1), {}), 1);
    EXPECT_EQ(count(today.addDays(1), {}), 0);
    EXPECT_EQ(AuditTrail::caption(QStringLiteral("delete")), QStringLiteral("حذف قيد"));
}

} // namespace
