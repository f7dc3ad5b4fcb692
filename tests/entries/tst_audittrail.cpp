/*
 * Tests the audit trail written by registration, modification, adjusting entries, deletion and
 * renumbering. Each change through those classes must leave exactly one row naming operator,
 * action, entry, month and year, while a failed write or a refusal leaves none. AuditTrail::list
 * is checked against date ranges. After AuditChain::ensure, the chain that BooksCheck verifies
 * must catch rows deleted, changed or inserted by plain SQL, pointing at the first row that no
 * longer follows. Two connections writing at once must still leave a whole chain whose head is the
 * last row's hash.
 */
#include "entries/core/adjustingentry.h"
#include "books/core/audittrail.h"
#include "entries/core/bookscheck.h"
#include "entries/core/entrydeletion.h"
#include "entries/core/entrymodification.h"
#include "books/core/entrynumbering.h"
#include "entries/core/entryregistration.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/ledger/auditchain.h"
#include "store/transaction.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgerseed.h"
#include "tests/entries/ledgertest.h"

#include <functional>
#include <optional>
#include <thread>

namespace {

class AuditTrailTest : public LedgerTest
{
public:
    // audittrail is added to the tables emptied before each test, so every test starts with an
    // empty trail.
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
        // Null entry numbers and months show as empty text, and the last two columns read 1 when
        // the workstation is set and the time is not in the future.
        return Rows_Of(conn(), QStringLiteral("select action, ifnull(entityno, ''), ifnull(mon, ''), yr, opname, "
                                              "workstation <> '', xtime <= now() from audittrail order by sn"));
    }

    void composeBalanced(EntryRegistration &reg)
    {
        reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("9", march15, QStringLiteral("111"), "10"));
        reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("9", march15, QStringLiteral("411"), "10"));
    }

    // The trail as the program writes it: a registration, deletions and a change rolled back (its
    // number is used up, the chain goes on from the row before). Returns the rows' numbers.
    std::vector<qint64> writeTrail()
    {
        EntryRegistration reg(conn(), QStringLiteral("علي"));
        composeBalanced(reg);
        reg.registerNew(QStringLiteral("3"), march15, QStringLiteral("ثالث"));
        {
            // This scope ends without commit; the check at 840 expects the Modify row's number to
            // stay used up and no row to remain.
            Transaction abandoned(conn());
            AuditTrail::record(conn(), QStringLiteral("علي"), AuditTrail::Action::Modify, 3, 3, 2019);
        }
        // Deleting entries 1 and 2 here gives the trail two rows between the registration and the
        // transfer, four rows in all.
        EntryDeletion(conn(), QStringLiteral("سارة")).remove(QStringLiteral("1"), 3, 2019);
        EntryDeletion(conn(), QStringLiteral("سارة")).remove(QStringLiteral("2"), 3, 2019);
        AuditTrail::record(conn(), QStringLiteral("سارة"), AuditTrail::Action::Transfer, 0, 0, 2019, QStringLiteral("ترحيل"));
        std::vector<qint64> sn;
        for (const QString &row : Rows_Of(conn(), QStringLiteral("select sn from audittrail order by sn")))
            sn.push_back(row.toLongLong());
        return sn;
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
        // SetUp runs again for each case, emptying the tables and seeding entries 1 and 2 afresh,
        // so each case sees only its own trail row.
        SetUp();
        c.change(*this);
        // Exactly one row per change; a second row or none fails the case.
        EXPECT_EQ(trail(), QStringList{QString::fromUtf8(c.row)});
    }
}

TEST_F(AuditTrailTest, AFailedChangeLeavesNoRowAndARefusalNone)
{
    EntryRegistration reg(conn(), QStringLiteral("علي"));
    composeBalanced(reg);
    // The registration fails on its balancesheet copy, after earlier parts of the write may have
    // run, yet no trail row may remain.
    Fail_On_Account(conn(), QStringLiteral("balancesheet"), QStringLiteral("insert"), QStringLiteral("411"));
    EXPECT_THROW(reg.registerNew(QStringLiteral("3"), march15, QStringLiteral("x")), DbError);
    Stop_Failing(conn());
    // Entry 1 is already seeded and entry 8 never was; both are refused with InputError, and
    // neither refusal may write a trail row.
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
    // Empty dates set no bound, so both rows count.
    EXPECT_EQ(count({}, {}), 2);
    // A one-day range still takes the row stamped 23:59:59, so the end date covers its whole day.
    EXPECT_EQ(count(QDate(2019, 1, 31), QDate(2019, 1, 31)), 1);
    EXPECT_EQ(count(QDate(2019, 2, 1), {}), 1);
    // Starting tomorrow excludes today's deletion row.
    EXPECT_EQ(count(today.addDays(1), {}), 0);
    EXPECT_EQ(AuditTrail::caption(QStringLiteral("delete")), QStringLiteral("حذف قيد"));
}

std::optional<BooksCheck::Finding> chainFinding(Connection &c)
{
    // Only an audit-chain finding with a non-zero count counts; other kinds of finding are
    // ignored.
    for (const BooksCheck::Finding &f : BooksCheck(c).run())
        if (f.kind == BooksCheck::Kind::AuditChain && f.count > 0)
            return f;
    return std::nullopt;
}

// A row deleted, changed or put in by SQL is found, at the first row that no longer follows.
TEST_F(AuditTrailTest, ARowDeletedChangedOrInsertedBySqlIsFoundAtTheFirstBadRow)
{
    const struct {
        const char *name;
        const char *sql;   // %1 … %4: the rows' numbers; %5: the number the rolled-back change used up;
                           // statements apart by ";;"
        int firstBad;      // index of the first bad row; -1: rows removed from the end
    } cases[] = {
        {"a row deleted", "delete from audittrail where sn = %2", 2},
        {"a row changed", "update audittrail set detail = 'مزور' where sn = %3", 2},
        {"a row changed with its hash made again", "update audittrail set detail = 'مزور', "
         "chain = sha2(concat('x', detail), 256) where sn = %2", 1},
        {"a row inserted where a number was free",
         "insert into audittrail (sn, opname, workstation, action, entityno, mon, yr, xtime) "
         "values (%5, 'دخيل', 'pc', 'delete', 9, '03', '2019', now())", -2},
        {"a row written past the trigger",
         "drop trigger audittrail_chain;;"
         "insert into audittrail (opname, workstation, action, yr, xtime) values ('دخيل', 'pc', 'delete', '2019', now())",
         -3},
        {"the last row deleted", "delete from audittrail where sn = %4", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().empty({QStringLiteral("audittrail"), QStringLiteral("details"), QStringLiteral("entitydesc"),
                    QStringLiteral("balancesheet"), QStringLiteral("analysis")});
        Seed_Entry(conn(), 1, march15, {{"111", "50", "0"}, {"411", "0", "50"}}, QStringLiteral("اول"));
        Seed_Entry(conn(), 2, march15, {{"111", "70", "0"}, {"411", "0", "70"}}, QStringLiteral("ثان"));
        QStringList changes, problems;
        // ensure runs before writeTrail so the rows it writes are chained; the changes and
        // problems lists it fills are not checked here.
        AuditChain::ensure(conn(), changes, problems);
        const std::vector<qint64> sn = writeTrail();
        ASSERT_EQ(sn.size(), 4u);
        // sn[0] + 1 is the number the rolled-back change used up, so the %5 case has a free number
        // to insert at.
        ASSERT_EQ(sn[1], sn[0] + 2);   // the rolled-back change's number, free now
        EXPECT_FALSE(chainFinding(conn()).has_value());

        // Statements are split on ";;". "%%1".arg(i + 1) builds the placeholders %1 to %4, which
        // are replaced with the four row numbers, and %5 with sn[0] + 1.
        for (QString sql : QString::fromUtf8(c.sql).split(QStringLiteral(";;"))) {
            for (int i = 0; i < 4; ++i)
                sql.replace(QStringLiteral("%%1").arg(i + 1), QString::number(sn[size_t(i)]));
            conn().execute(sql.replace(QStringLiteral("%5"), QString::number(sn[0] + 1)));
        }
        const std::optional<BooksCheck::Finding> found = chainFinding(conn());
        ASSERT_TRUE(found.has_value());
        ASSERT_EQ(found->examples.size(), 1);
        const QString &example = found->examples.first();
        // For example, deleting sn[1] makes sn[2] the first row that no longer follows; negative
        // values pick a message check instead of a row index.
        if (c.firstBad >= 0)
            EXPECT_TRUE(example.startsWith(QStringLiteral("السطر %1 ").arg(sn[size_t(c.firstBad)]))) << example.toStdString();
        else if (c.firstBad == -2)
            EXPECT_TRUE(example.startsWith(QStringLiteral("السطر %1 ").arg(sn[0] + 1))) << example.toStdString();
        else if (c.firstBad == -3)
            EXPECT_TRUE(example.contains(QStringLiteral("بلا بصمة"))) << example.toStdString();
        else
            EXPECT_TRUE(example.contains(QStringLiteral("بعد السطر %1").arg(sn[2]))) << example.toStdString();
        // The full check must no longer report the books as clean.
        EXPECT_FALSE(BooksCheck::clean(BooksCheck(conn()).run()));
    }
}

// Two workstations writing the trail at once: each row follows the one before it.
TEST_F(AuditTrailTest, TwoWorkstationsWritingAtOnceKeepTheChainWhole)
{
    auto second = db().openSecondConnection();
    const auto write = [](Connection &c, const QString &who) {
        // Each write commits its own transaction, so the two connections' 40 rows interleave as
        // they are committed.
        for (int i = 0; i < 40; ++i) {
            Transaction t(c);
            AuditTrail::record(c, who, AuditTrail::Action::Transfer, i + 1, 3, 2019);
            t.commit();
        }
    };
    std::thread a([&] { write(conn(), QStringLiteral("علي")); });
    std::thread b([&] { write(*second, QStringLiteral("سارة")); });
    a.join();
    b.join();
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from audittrail")), QStringList{QStringLiteral("80")});
    EXPECT_FALSE(chainFinding(conn()).has_value());
    // The chain head kept by AuditChain must equal the hash of the last row by number.
    EXPECT_EQ(AuditChain::head(conn()), Rows_Of(conn(), QStringLiteral("select chain from audittrail order by sn desc limit 1")).first());
}

} // namespace
