/*
 * Checks the period lock, a date through which no write path may add, change, move or remove
 * ledger lines. Each write path is tried on dates before, on and after the lock. Further tests
 * check how the lock is set, raised, lowered and removed, with confirmation and audit rows, which
 * operator level may move it, how it orders against a registration on another connection, and how
 * a stored date outside the calendar is judged. PeriodLockTest gives LedgerTest its tables,
 * snapshots with books() everything a refused write must leave alone, and offers helpers that
 * compose or seed a balanced entry. refusal() runs a call and yields either "<accepted>" or the
 * refusal text, and results are compared against that.
 */
#include "entries/core/adjustingentry.h"
#include "entries/core/entrydeletion.h"
#include "entries/core/entryimport.h"
#include "entries/core/entrymodification.h"
#include "books/core/entrynumbering.h"
#include "entries/core/entryregistration.h"
#include "books/core/periodlock.h"
#include "statements/core/closingstock.h"
#include "statements/core/closingstockremoval.h"
#include "statements/core/statementtransfer.h"
#include "store/actingoperator.h"
#include "store/inputerror.h"
#include "store/transaction.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/importrows.h"
#include "tests/entries/ledgerseed.h"
#include "tests/entries/ledgertest.h"
#include "tests/support/lockwait.h"

#include <functional>
#include <thread>

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

class PeriodLockTest : public LedgerTest
{
public:
    // The table list handed to LedgerTest: the entry tables plus audittrail, periodlock, madeen
    // and daeen.
    PeriodLockTest()
        : LedgerTest(entryTables() << QStringLiteral("audittrail") << QStringLiteral("periodlock")
                                   << QStringLiteral("madeen") << QStringLiteral("daeen"))
    {
    }

    // Everything a refused write must leave as it was.
    QStringList books()
    {
        // Details lines, entry descriptions, the balance copy's row count and audit actions. Audit
        // rows written by the lock itself are left out, so a refused write must add no other audit
        // row.
        return Rows_Of(conn(), QStringLiteral("select entityno, mon, yr, xdate, accno, madeen, daeen from details order by sn"))
               + Rows_Of(conn(), QStringLiteral("select entityno, entitymonth, entityyear, entitydesc from entitydesc "
                                                "order by entityyear, entitymonth, entityno"))
               + Rows_Of(conn(), QStringLiteral("select count(*) from balancesheet"))
               + Rows_Of(conn(), QStringLiteral("select action from audittrail where action <> 'periodlock' order by sn"));
    }

    // Filled by the import path's prepare step and consumed by its write step, because the check
    // has to run before the lock exists.
    std::vector<EntryImport::Entry> checkedImport;

    void compose(EntryRegistration &reg, const QDate &date)
    {
        // A balanced 10/10 pair on 111 and 411 in the New buffer, dated as asked.
        reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("9", date, QStringLiteral("111"), "10"));
        reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("9", date, QStringLiteral("411"), "10"));
    }

    void seed(int number, const QDate &date)
    {
        // Seeds a registered entry of 40 on each side, used by the paths that change, move, delete
        // or renumber an existing entry.
        Seed_Entry(conn(), number, date, {{"111", "40", "0"}, {"411", "0", "40"}}, QStringLiteral("مسجل"));
    }

    // Locked through and including 15 March 2019: a line dated on the lock date is refused.
    const QDate lockDate = d(2019, 3, 15);
};

// What each write path is asked to do with a line dated `date`; anything it needs in the books
// before the lock is set goes in `prepare`.
struct WritePath
{
    const char *name;
    // May be empty; left so for paths that need nothing in the books first.
    std::function<void(PeriodLockTest &, const QDate &)> prepare;
    std::function<void(PeriodLockTest &, const QDate &)> write;
};

TEST_F(PeriodLockTest, EveryWritePathRefusesALineOnOrBeforeTheLockDateAndWritesNothing)
{
    // A date after the lock, the date an entry moves from or to in the modification and adjusting
    // paths.
    const QDate open = d(2019, 3, 25);
    const WritePath paths[] = {
        {"registration", {},
         [](PeriodLockTest &t, const QDate &date) {
             EntryRegistration reg(t.conn(), QStringLiteral("علي"));
             t.compose(reg, date);
             reg.registerNew(QStringLiteral("1"), date, QStringLiteral("جديد"));
         }},
        {"registration of given lines", {},
         [](PeriodLockTest &t, const QDate &date) {
             EntryRegistration reg(t.conn(), QStringLiteral("علي"));
             Transaction tx(t.conn());
             // Runs inside a transaction the path commits itself.
             reg.registerLines(QStringLiteral("1"), date, QStringLiteral("افتتاحي"),
                               {{true, Amount::parse(QStringLiteral("5")), QStringLiteral("111"), {}, {}},
                                {false, Amount::parse(QStringLiteral("5")), QStringLiteral("411"), {}, {}}});
             tx.commit();
         }},
        // The file is checked before the lock is set (its check names the locked row itself):
        // the writer refuses on its own.
        {"import",
         [](PeriodLockTest &t, const QDate &date) {
             Seed_Import_Accounts(t.conn());
             std::vector<QStringList> rows = Import_Rows();
             // Entry "b" stays after the lock: one entry inside refuses the whole file.
             for (int r = 1; r <= 3; ++r)
                 rows[static_cast<size_t>(r)][1] = date.toString(Qt::ISODate);
             t.checkedImport = EntryImport(t.conn(), QStringLiteral("علي")).check(rows);
         },
         [](PeriodLockTest &t, const QDate &) { EntryImport(t.conn(), QStringLiteral("علي")).registerAll(t.checkedImport); }},
        {"modification of an entry dated so",
         [](PeriodLockTest &t, const QDate &date) { t.seed(1, date); },
         [open](PeriodLockTest &t, const QDate &date) {
             // Loads the entry in its locked month and tries to move it to the open date; the date
             // it leaves is what gets refused.
             EntryModification mod(t.conn(), QStringLiteral("علي"));
             ASSERT_TRUE(mod.load(QStringLiteral("1"), date.month(), date.year()));
             mod.save(open, QStringLiteral("معدل"));
         }},
        {"modification moving an open entry to that date",
         [open](PeriodLockTest &t, const QDate &) { t.seed(1, open); },
         [open](PeriodLockTest &t, const QDate &date) {
             // The entry starts open on 25 March and is moved onto the tested date.
             EntryModification mod(t.conn(), QStringLiteral("علي"));
             ASSERT_TRUE(mod.load(QStringLiteral("1"), open.month(), open.year()));
             mod.save(date, QStringLiteral("منقول"));
         }},
        {"adjusting entry", {},
         [](PeriodLockTest &t, const QDate &date) {
             AdjustingEntry adj(t.conn(), QStringLiteral("علي"));
             adj.addLine(true, QStringLiteral("5"), Entry_Line("1", date, QStringLiteral("111"), "5"));
             adj.addLine(false, QStringLiteral("5"), Entry_Line("1", date, QStringLiteral("411"), "5"));
             adj.save(QStringLiteral("1"), date, QStringLiteral("استدراك"));
         }},
        {"adjusting entry after the lock moving up the number of an entry dated so",
         [](PeriodLockTest &t, const QDate &date) { t.seed(1, date); },
         [open](PeriodLockTest &t, const QDate &) {
             AdjustingEntry adj(t.conn(), QStringLiteral("علي"));
             adj.addLine(true, QStringLiteral("5"), Entry_Line("1", open, QStringLiteral("111"), "5"));
             adj.addLine(false, QStringLiteral("5"), Entry_Line("1", open, QStringLiteral("411"), "5"));
             adj.save(QStringLiteral("1"), open, QStringLiteral("استدراك"));
         }},
        {"deletion",
         [](PeriodLockTest &t, const QDate &date) { t.seed(1, date); },
         [](PeriodLockTest &t, const QDate &date) {
             EntryDeletion(t.conn(), QStringLiteral("علي")).remove(QStringLiteral("1"), date.month(), date.year());
         }},
        {"renumbering",
         [](PeriodLockTest &t, const QDate &date) { t.seed(7, date); },
         [](PeriodLockTest &t, const QDate &date) {
             EntryNumbering::renumber(t.conn(), EntryNumbering::kPerMonth, date.month(), date.year(), true,
                                      QStringLiteral("علي"));
         }},
        {"transfer", {},
         [](PeriodLockTest &t, const QDate &date) {
             StatementTransfer::Plan plan;
             plan.accNo = QStringLiteral("411");
             plan.accName = QStringLiteral("مبيعات");
             plan.date = date;
             plan.debitLine = true;
             plan.amount = Amount::parse(QStringLiteral("12"));
             plan.listCode = QStringLiteral("ARBAH");
             StatementTransfer::transfer(t.conn(), plan, QStringLiteral("علي"));
         }},
        {"closing stock", {},
         [](PeriodLockTest &t, const QDate &date) {
             ClosingStock::save(t.conn(), ClosingStock::prepare(t.conn(), QStringLiteral("111"),
                                                                Amount::parse(QStringLiteral("30")), date));
         }},
        {"closing stock removal",
         [](PeriodLockTest &t, const QDate &date) {
             ClosingStock::save(t.conn(), ClosingStock::prepare(t.conn(), QStringLiteral("111"),
                                                                Amount::parse(QStringLiteral("30")), date));
         },
         [](PeriodLockTest &t, const QDate &) {
             ClosingStockRemoval::remove(t.conn(), ClosingStockRemoval::list(t.conn(), QStringLiteral("111")));
         }},
    };
    const struct {
        QDate date;
        bool refused;
    } dates[] = {{d(2019, 3, 10), true}, {lockDate, true}, {d(2019, 3, 16), false}};

    for (const WritePath &path : paths) {
        for (const auto &at : dates) {
            SCOPED_TRACE(std::string(path.name) + " " + at.date.toString(Qt::ISODate).toStdString());
            // Setup runs again for every path and date, so each combination starts from the books
            // the fixture builds.
            SetUp();
            if (path.prepare)
                path.prepare(*this, at.date);
            // The lock is set after prepare, so prepare's own writes are never refused.
            PeriodLock::set(conn(), lockDate, false);
            // The snapshot is taken after the lock is set, so the lock's own change is not counted
            // against the write.
            const QStringList before = books();
            const QString outcome = refusal([&] { path.write(*this, at.date); });
            if (at.refused) {
                // The refusal names both the lock date and the line's date, and nothing in the
                // books moves.
                EXPECT_EQ(outcome, PeriodLock::refusal(lockDate, at.date));
                EXPECT_EQ(books(), before);
            } else {
                EXPECT_EQ(outcome, QStringLiteral("<accepted>"));
                // An accepted write must show up somewhere in the snapshot.
                EXPECT_NE(books(), before);
            }
        }
    }
}

TEST_F(PeriodLockTest, SettingRaisingLoweringAndRemovingTheLockDate)
{
    // A lock may reach the end of the current year but not go past it.
    const int thisYear = QDate::currentDate().year();
    const struct {
        const char *name;
        QDate through;
        bool confirmed;
        // Each step gives the new date (an empty QDate removes the lock), whether a lowering was
        // confirmed, the expected refusal prefix and the lock expected afterwards.
        const char *refusal;   // nullptr: accepted
        QDate after;
    } steps[] = {
        {"first lock", d(2019, 3, 15), false, nullptr, d(2019, 3, 15)},
        {"raised", d(2019, 6, 30), false, nullptr, d(2019, 6, 30)},
        {"lowered unconfirmed", d(2019, 1, 31), false,
         "تاريخ القفل الجديد 31/01/2019 يسبق تاريخ القفل الحالي 30/06/2019، ويفتح قيود الفترة بينهما للتعديل. "
         "يجب تأكيد تخفيض تاريخ القفل",
         d(2019, 6, 30)},
        {"lowered confirmed", d(2019, 1, 31), true, nullptr, d(2019, 1, 31)},
        {"removed unconfirmed", QDate(), false,
         "تاريخ القفل الجديد بلا قفل يسبق تاريخ القفل الحالي 31/01/2019، ويفتح قيود الفترة بينهما للتعديل. "
         "يجب تأكيد تخفيض تاريخ القفل",
         d(2019, 1, 31)},
        {"beyond this year", d(thisYear + 1, 1, 1), false, "لا يمكن قفل فترة بعد نهاية السنة الحالية", d(2019, 1, 31)},
        {"end of this year", d(thisYear, 12, 31), false, nullptr, d(thisYear, 12, 31)},
        {"removed confirmed", QDate(), true, nullptr, QDate()},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        const QString outcome = refusal([&] { PeriodLock::set(conn(), s.through, s.confirmed); });
        // Only the start of the message is compared, so any text that follows it does not matter.
        if (s.refusal)
            EXPECT_TRUE(outcome.startsWith(QString::fromUtf8(s.refusal))) << outcome.toStdString();
        else
            EXPECT_EQ(outcome, QStringLiteral("<accepted>"));
        EXPECT_EQ(PeriodLock::read(conn()), s.after);
    }
    // One audit row per change, naming the old and the new date; none for a refusal.
    const QString end = d(thisYear, 12, 31).toString(QStringLiteral("dd/MM/yyyy"));
    // Five accepted changes give five rows, from first lock to removal; the refused lowering,
    // removal and beyond-the-year steps leave none.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select action, yr, detail from audittrail order by sn")),
              (QStringList{QStringLiteral("periodlock|2019|من بلا قفل الى 15/03/2019"),
                           QStringLiteral("periodlock|2019|من 15/03/2019 الى 30/06/2019"),
                           QStringLiteral("periodlock|2019|من 30/06/2019 الى 31/01/2019"),
                           QStringLiteral("periodlock|%1|من 31/01/2019 الى %2").arg(thisYear).arg(end),
                           QStringLiteral("periodlock|%1|من %2 الى بلا قفل").arg(thisYear).arg(end)}));
}

TEST_F(PeriodLockTest, OnlyAnOperatorOfLevelThreeMovesTheLock)
{
    const struct {
        const char *name;
        ActingOperator who;
        bool allowed;
    } operators[] = {
        {"level 2, every right", ActingOperator::signedIn(QStringLiteral("سالم"), 2, true, {}), false},
        {"level 1", ActingOperator::signedIn(QStringLiteral("علي"), 1, false, {}), false},
        {"nobody", ActingOperator::nobody(), false},
        {"level 3", ActingOperator::signedIn(QStringLiteral("مدير"), 3, false, {}), true},
    };
    // Advances a day per pass so every attempt is a real change: four passes from 15 March bring
    // the accepted date to 19 March, the date in the single audit row.
    QDate through = lockDate;
    for (const auto &o : operators) {
        SCOPED_TRACE(o.name);
        conn().actFor(o.who);
        through = through.addDays(1);
        EXPECT_EQ(PeriodLock::mayChange(conn()), o.allowed);
        EXPECT_EQ(refusal([&] { PeriodLock::set(conn(), through, true); }),
                  o.allowed ? QStringLiteral("<accepted>") : PeriodLock::levelRefusal());
        // The acting operator is reset before reading, so the read does not depend on the one just
        // tried.
        conn().actFor(ActingOperator());
        // Refused attempts leave no lock at all, because the lock starts unset.
        EXPECT_EQ(PeriodLock::read(conn()), o.allowed ? through : QDate());
    }
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select opname, detail from audittrail where action = 'periodlock'")),
              QStringList{QStringLiteral("مدير|من بلا قفل الى 19/03/2019")});
}

// Setting the lock and registering an entry inside it, on two workstations: the entry is either
// in the books before the lock is, or refused.
TEST_F(PeriodLockTest, SettingTheLockAndRegisteringInsideItNeverLetsTheEntryInAfter)
{
    // The count of details lines, as text.
    const auto entries = [&] { return Rows_Of(conn(), QStringLiteral("select count(*) from details")).value(0); };

    // The lock is being set when the entry comes: the entry waits for it and is refused.
    {
        std::unique_ptr<Connection> setter = db().openSecondConnection();
        // The setter's uncommitted transaction holds the lock change open while the registration
        // starts.
        Transaction setting(*setter);
        PeriodLock::set(*setter, lockDate, false);
        QString outcome;
        // The main connection's session id, which Waits_For_Lock uses to see that the registration
        // is blocked behind the setter.
        const qint64 session = Session_Id(conn());
        std::thread saving([&] {
            outcome = refusal([&] {
                EntryRegistration reg(conn(), QStringLiteral("علي"));
                compose(reg, d(2019, 3, 1));
                reg.registerNew(QStringLiteral("1"), d(2019, 3, 1), QStringLiteral("متأخر"));
            });
        });
        // Confirms the registration really waits before the lock is committed; without the wait
        // the test would not prove the ordering.
        EXPECT_TRUE(Waits_For_Lock(*setter, session));
        setting.commit();
        saving.join();
        // Once the lock commits, the waiting registration sees it and is refused, and no line
        // reaches details.
        EXPECT_EQ(outcome, PeriodLock::refusal(lockDate, d(2019, 3, 1)));
        EXPECT_EQ(entries(), QStringLiteral("0"));
    }

    // The entry is being registered when the lock comes: the lock waits, and the entry is in
    // the books before it.
    SetUp();
    {
        std::unique_ptr<Connection> setter = db().openSecondConnection();
        // Here the registration's transaction is the one held open, with its two lines written but
        // not committed.
        Transaction saving(conn());
        EntryRegistration reg(conn(), QStringLiteral("علي"));
        reg.registerLines(QStringLiteral("1"), d(2019, 3, 1), QStringLiteral("سابق"),
                          {{true, Amount::parse(QStringLiteral("5")), QStringLiteral("111"), {}, {}},
                           {false, Amount::parse(QStringLiteral("5")), QStringLiteral("411"), {}, {}}});
        QString outcome;
        const qint64 session = Session_Id(*setter);
        std::thread locking([&] { outcome = refusal([&] { PeriodLock::set(*setter, lockDate, false); }); });
        // The lock change waits on the registration's session.
        EXPECT_TRUE(Waits_For_Lock(conn(), session));
        saving.commit();
        locking.join();
        EXPECT_EQ(outcome, QStringLiteral("<accepted>"));
        // The registration commits first, so its two lines stand even though they are dated inside
        // the lock set after them.
        EXPECT_EQ(entries(), QStringLiteral("2"));
        EXPECT_EQ(PeriodLock::read(conn()), lockDate);
    }
}

TEST_F(PeriodLockTest, AStoredDateOutOfTheCalendarIsLockedWhereTheServerOrdersIt)
{
    // An older workstation's 2019-02-30 lies before a lock of 15 March.
    seed(1, d(2019, 2, 28));
    // Under MySQL's ALLOW_INVALID_DATES mode the server stores a 30 February; the session mode is
    // then set back to its default.
    conn().execute(QStringLiteral("set session sql_mode = 'ALLOW_INVALID_DATES'"));
    conn().execute(QStringLiteral("update details set xdate = '2019-02-30'"));
    conn().execute(QStringLiteral("set session sql_mode = default"));
    PeriodLock::set(conn(), lockDate, false);
    // The February entry is refused as locked, and because the stored date is not a valid QDate
    // the refusal names it as the text 30/02/2019.
    EXPECT_EQ(refusal([&] { EntryDeletion(conn(), QStringLiteral("علي")).remove(QStringLiteral("1"), 2, 2019); }),
              PeriodLock::refusal(lockDate, QStringLiteral("30/02/2019")));
}

} // namespace
