/*
 * Drives EntryRegistration against a ledger database. Operators compose lines in a buffer kept per
 * operator name; registerNew writes them to details, analysis, balancesheet and entitydesc, while
 * load with registerModified brings an entry back into a second buffer and writes it again.
 * Refusals raised as InputError and server errors raised as DbError are checked to leave the
 * ledger untouched and the buffer intact. Several tests run two connections on threads, with
 * triggers that sleep or fail on inserts, to pin down interleavings: two workstations racing for
 * one number, the operator's other screen changing the buffer mid-registration, and an account
 * being removed from the chart meanwhile.
 */
#include "accounts/core/accountchart.h"
#include "books/core/entrynumbering.h"
#include "entries/core/entryregistration.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgertest.h"
#include "tests/support/lockwait.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

class EntryRegistrationTest : public LedgerTest
{
protected:
    // The triggers are dropped at the start because a test that fails before its own DROP would
    // leave a sleeping or failing trigger for the next test.
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS fail_balancesheet"));
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS slow_details"));
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS slow_copy"));
    }

    // Row count of a table, read from the first column of the single result row.
    int count(const QString &table) { return Rows_Of(conn(), QStringLiteral("select count(*) from ") + table).first().toInt(); }

    const QDate march15{2019, 3, 15};
    // Ledger rows planted outside registration, which the refusal check adds to the audit trail
    // count it expects to find.
    int existing = 0;
};

TEST_F(EntryRegistrationTest, RegistrationWritesTheLedgerAndItsCopies)
{
    EntryRegistration reg(conn(), QStringLiteral("ali"));
    // Two lines of 100.500 on opposite sides plus a zero debit line keep the totals balanced.
    reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("5", march15, QStringLiteral("111"), "100.500"));
    reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("5", march15, QStringLiteral("12345"), "100.500"));
    reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("5", march15, QStringLiteral("1101"), "0"));
    EXPECT_TRUE(reg.totals(EntryRegistration::Buffer::New).balanced());

    // Every written line takes the entry's number, date and description given here.
    reg.registerNew(QStringLiteral("5"), march15, QStringLiteral("شرح القيد"));

    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, mon, yr, xdate, accno, madeen, daeen, description, moredesc, docno, "
                                             "docxtype, docxprefix, docxno from details order by accno")),
              (QStringList{QStringLiteral("5|03|2019|2019-03-15|111|100.500|0.000|شرح القيد|بيان|م-1|MJ||"),
                           QStringLiteral("5|03|2019|2019-03-15|12345|0.000|100.500|شرح القيد|بيان|م-1|MJ||")}));
    // A three-character account has no analysis copy; the zero line writes nothing anywhere.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, daeen from analysis")), QStringList{QStringLiteral("12345|100.500")});
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen from balancesheet order by accno")),
              (QStringList{QStringLiteral("111|100.500|0.000"), QStringLiteral("12345|0.000|100.500")}));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, entitymonth, entityyear, entitydesc from entitydesc")),
              QStringList{QStringLiteral("5|3|2019|شرح القيد")});
    // Registration empties the operator's buffer, and under per month the next number follows the
    // 5 just written.
    EXPECT_EQ(count(QStringLiteral("tempentity")), 0);
    EXPECT_EQ(reg.nextNumber(march15), QStringLiteral("6"));
}

TEST_F(EntryRegistrationTest, RefusalsWriteNothingAndKeepTheBuffer)
{
    EntryRegistration reg(conn(), QStringLiteral("ali"));
    // Audit rows before any attempt; a refusal must add none.
    const int trail = count(QStringLiteral("audittrail"));
    const auto refused = [&](const QString &no, const QString &message) {
        try {
            reg.registerNew(no, march15, QStringLiteral("x"));
            ADD_FAILURE() << "accepted " << no.toStdString();
        } catch (const InputError &e) {
            EXPECT_EQ(e.message(), message);
        }
        // The lines and their copies are written before the number is checked: a refusal
        // takes every one of them back.
        int rows = 0;
        for (const char *t : {"details", "analysis", "balancesheet", "entitydesc", "audittrail"})
            rows += count(QString::fromLatin1(t));
        EXPECT_EQ(rows, existing + trail);
    };
    existing = 0;
    // An empty buffer is refused before anything else is checked.
    refused(QStringLiteral("1"), QStringLiteral("لم يتم تسجيل اي بيانات بالقيد"));
    reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("1", march15, QStringLiteral("111"), "100"));
    reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("1", march15, QStringLiteral("411"), "90"));
    // A debit of 100 against a credit of 90 is refused as unbalanced even though the number 1 is
    // valid.
    refused(QStringLiteral("1"), QStringLiteral("الجانب الدائن لا يساوي الجانب المدين"));
    // An empty number and a non-numeric one are refused, with the message quoting the typed text;
    // each refusal keeps the two buffered lines.
    refused(QStringLiteral(""), QStringLiteral("رقم القيد يجب ان يكون عدداً صحيحاً: «»"));
    refused(QStringLiteral("x1"), QStringLiteral("رقم القيد يجب ان يكون عدداً صحيحاً: «x1»"));
    EXPECT_EQ(count(QStringLiteral("tempentity")), 2);

    // Entry 7 of March 2019 is planted straight into details, and existing counts it.
    conn().execute(QStringLiteral("insert into details (docxtype, docxprefix, entityno, mon, yr, accno, madeen) "
                                  "values ('MJ', '', 7, '03', '2019', '111', 1)"));
    existing = 1;
    // A credit of 10 brings the buffer to 100 against 100, so the number check is the one that
    // refuses.
    reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("1", march15, QStringLiteral("411"), "10"));
    refused(QStringLiteral("7"), QStringLiteral("يوجد قيد سابق بنفس الرقم"));
    EXPECT_EQ(count(QStringLiteral("tempentity")), 3);
    // An account another workstation removed from the chart after its line was composed.
    conn().execute(QStringLiteral("delete from acclist where ano='411'"));
    // A removed account is refused with its own message, and the buffer still holds three lines.
    refused(QStringLiteral("8"), QStringLiteral("احد حسابات القيد حذف من دليل الحسابات بعد ادخاله، ولم يتم تسجيل القيد"));
    EXPECT_EQ(count(QStringLiteral("tempentity")), 3);
    // Restoring 411 lets the last registration pass, because per month April's 7 is not March's 7.
    conn().execute(QStringLiteral("insert into acclist (ano, aname, acclevel) values ('411', 'x', 5)"));
    // The same number in another month is another entry.
    EXPECT_NO_THROW(reg.registerNew(QStringLiteral("7"), QDate(2019, 4, 1), QStringLiteral("x")));
}

// The number in another month of the year, on an account that has since left the chart: a
// different entry under per-month numbering, the same number under one sequence, whichever
// method the screen read when it opened.
TEST_F(EntryRegistrationTest, TheNumberCheckCountsThePeriodOfTheStoredMethod)
{
    const struct {
        int method;
        const char *refusal;   // empty: registered
    } cases[] = {
        {EntryNumbering::kPerMonth, ""},
        {EntryNumbering::kWholeLedger, "يوجد قيد سابق بنفس الرقم"},
    };
    // Each case starts from empty tables, sermethod included, so readMethod sees the per-month
    // default; the method is stored only afterwards, and the outcome follows that stored value.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        for (const char *t : {"details", "analysis", "balancesheet", "entitydesc", "tempentity", "sermethod"})
            conn().execute(QStringLiteral("delete from ") + QLatin1String(t));
        // The earlier entry 7 sits in March, one month before the new one.
        conn().execute(QStringLiteral("insert into details (docxtype, docxprefix, entityno, mon, yr, accno, madeen) "
                                      "values ('MJ', '', 7, '03', '2019', '999', 1)"));
        EntryRegistration reg(conn(), QStringLiteral("ali"));
        reg.readMethod();
        conn().execute(QStringLiteral("insert into sermethod (sermethod) values (%1)").arg(c.method));
        reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("7", QDate(2019, 4, 1), QStringLiteral("111"), "5"));
        reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("7", QDate(2019, 4, 1), QStringLiteral("411"), "5"));
        QString refusal;
        try {
            reg.registerNew(QStringLiteral("7"), QDate(2019, 4, 1), QStringLiteral("x"));
        } catch (const InputError &e) {
            refusal = e.message();
        }
        EXPECT_EQ(refusal, QString::fromUtf8(c.refusal));
        // A refusal leaves only the planted line; a registration adds the two new lines, making 3.
        EXPECT_EQ(count(QStringLiteral("details")), c.refusal[0] ? 1 : 3);
    }
}

TEST_F(EntryRegistrationTest, AServerErrorInTheMiddleLeavesNoLine)
{
    // The trigger fails only the balancesheet insert for 411, part way through the writes; all
    // four tables being empty afterwards shows that none of the earlier writes remain.
    conn().execute(QStringLiteral("CREATE TRIGGER fail_balancesheet BEFORE INSERT ON balancesheet FOR EACH ROW "
                                  "BEGIN IF NEW.accno = '411' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'; END IF; END"));
    EntryRegistration reg(conn(), QStringLiteral("ali"));
    reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("1", march15, QStringLiteral("111"), "50"));
    reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("1", march15, QStringLiteral("411"), "50"));
    EXPECT_THROW(reg.registerNew(QStringLiteral("1"), march15, QStringLiteral("x")), DbError);
    for (const char *t : {"details", "analysis", "balancesheet", "entitydesc"})
        EXPECT_EQ(count(QString::fromLatin1(t)), 0) << t;
    // The server error keeps both buffered lines, so the retry needs no new input.
    EXPECT_EQ(count(QStringLiteral("tempentity")), 2);

    conn().execute(QStringLiteral("DROP TRIGGER fail_balancesheet"));
    reg.registerNew(QStringLiteral("1"), march15, QStringLiteral("x"));   // the retry goes through
    EXPECT_EQ(count(QStringLiteral("details")), 2);
}

TEST_F(EntryRegistrationTest, BuffersAreKeptApartPerOperator)
{
    // Two objects on one connection, told apart only by operator name.
    EntryRegistration ali(conn(), QStringLiteral("ali"));
    EntryRegistration sara(conn(), QStringLiteral("sara"));
    ali.addLine(EntryRegistration::Buffer::New, true, Entry_Line("1", march15, QStringLiteral("111"), "10"));
    ali.addLine(EntryRegistration::Buffer::New, false, Entry_Line("1", march15, QStringLiteral("411"), "10"));
    sara.addLine(EntryRegistration::Buffer::New, true, Entry_Line("2", march15, QStringLiteral("111"), "7"));

    EXPECT_EQ(ali.lines(EntryRegistration::Buffer::New).rowCount(), 2);
    EXPECT_EQ(sara.lines(EntryRegistration::Buffer::New).rowCount(), 1);
    // Sara can neither delete nor discard Ali's lines.
    const ResultSet aliLines = ali.lines(EntryRegistration::Buffer::New);
    // Sara's delete uses the serial from the first column of Ali's first line; it matches no line
    // of hers and removes nothing.
    sara.deleteLine(EntryRegistration::Buffer::New, Field({}, &aliLines.cell(0, 0)).toInt());
    // Discarding clears only Sara's own line.
    sara.discard(EntryRegistration::Buffer::New);
    EXPECT_EQ(ali.lines(EntryRegistration::Buffer::New).rowCount(), 2);

    ali.registerNew(QStringLiteral("1"), march15, QStringLiteral("x"));
    EXPECT_EQ(count(QStringLiteral("details")), 2);
    // Ali's lines survive a restart of his screen; Sara's new line stays hers.
    sara.addLine(EntryRegistration::Buffer::New, true, Entry_Line("2", march15, QStringLiteral("111"), "7"));
    EntryRegistration aliAgain(conn(), QStringLiteral("ali"));
    // A fresh object for ali reads his buffer from the table, which is empty since registration
    // removed it; Sara's new line is not counted as his.
    EXPECT_EQ(aliAgain.lines(EntryRegistration::Buffer::New).rowCount(), 0);
    EXPECT_EQ(EntryRegistration(conn(), QStringLiteral("sara")).lines(EntryRegistration::Buffer::New).rowCount(), 1);
}

TEST_F(EntryRegistrationTest, TwoWorkstationsRegisteringTheSameNumberGiveOneEntry)
{
    // Slow writes widen the window between the number check and the inserts.
    conn().execute(QStringLiteral("CREATE TRIGGER slow_details BEFORE INSERT ON details FOR EACH ROW SET @pause = SLEEP(0.2)"));
    // The second operator may have typed the company's database name in other letters.
    for (const bool upperCase : {false, true}) {
        SCOPED_TRACE(upperCase);
        // Each pass starts from an empty ledger, so the only entry 9 is the one being raced for.
        emptyLedger();
        ConnectionSettings settings = db().settings();
        // With the database name in upper case, the second connection must still be refused while
        // the first one registers the same number.
        if (upperCase)
            settings.database = settings.database.toUpper();
        auto second = std::make_unique<Connection>(settings);
        second->open();
        EntryRegistration ali(conn(), QStringLiteral("ali"));
        EntryRegistration sara(*second, QStringLiteral("sara"));
        // Both operators buffer the same balanced pair for entry 9 in March.
        for (EntryRegistration *r : {&ali, &sara}) {
            r->addLine(EntryRegistration::Buffer::New, true, Entry_Line("9", march15, QStringLiteral("111"), "5"));
            r->addLine(EntryRegistration::Buffer::New, false, Entry_Line("9", march15, QStringLiteral("411"), "5"));
        }
        // The counters are atomic because both threads update them.
        std::atomic<int> ok{0}, refused{0};
        auto attempt = [&](EntryRegistration &r) {
            try {
                r.registerNew(QStringLiteral("9"), march15, QStringLiteral("x"));
                ++ok;
            } catch (const InputError &) {
                ++refused;
            }
        };
        std::thread a([&] { attempt(ali); });
        std::thread b([&] { attempt(sara); });
        a.join();
        b.join();
        // Exactly one registration succeeds and the other is refused with InputError, leaving one
        // entry of two lines and one description row.
        EXPECT_EQ(ok.load(), 1);
        EXPECT_EQ(refused.load(), 1);
        EXPECT_EQ(count(QStringLiteral("details")), 2);
        EXPECT_EQ(count(QStringLiteral("entitydesc")), 1);
    }
    conn().execute(QStringLiteral("DROP TRIGGER slow_details"));
}

TEST_F(EntryRegistrationTest, LinesChangedOnTheOperatorsOtherScreenMeanwhileAreNeitherLostNorHalfRegistered)
{
    // While registration writes the ledger's copies, before it removes the buffer, the operator's
    // other screen changes the buffer. Replacing a line keeps the number of lines, so only the
    // serials tell the change.
    struct Case
    {
        const char *name;
        bool replaceCredit;
        int bufferAfter;
    };
    // bufferAfter is three lines after a debit of 1 is added, and two after the credit is
    // replaced.
    const Case cases[] = {{"a line added", false, 3}, {"the credit replaced by another amount", true, 2}};
    conn().execute(QStringLiteral("CREATE TRIGGER slow_copy BEFORE INSERT ON balancesheet FOR EACH ROW SET @pause = SLEEP(0.2)"));
    auto second = db().openSecondConnection();
    const qint64 session = Session_Id(conn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute(QStringLiteral("DELETE FROM tempentity"));
        // Two objects for the same operator on two connections stand for one operator's two
        // screens sharing one buffer.
        EntryRegistration here(conn(), QStringLiteral("ali"));
        EntryRegistration there(*second, QStringLiteral("ali"));
        // Discarding empties ali's buffer before the pair is composed.
        here.discard(EntryRegistration::Buffer::New);
        here.addLine(EntryRegistration::Buffer::New, true, Entry_Line("9", march15, QStringLiteral("111"), "5"));
        // addLine returns the serial of the new line, which the other screen uses to delete it.
        const int credit = here.addLine(EntryRegistration::Buffer::New, false, Entry_Line("9", march15, QStringLiteral("411"), "5"));

        std::thread registering([&] {
            EXPECT_EQ(refusal([&] { here.registerNew(QStringLiteral("9"), march15, QStringLiteral("x")); }),
                      QStringLiteral("الجانب الدائن لا يساوي الجانب المدين"));
        });
        // Pauses_In_Trigger confirms from the second connection that registration is sleeping in
        // the balancesheet trigger before the buffer changes.
        EXPECT_TRUE(Pauses_In_Trigger(*second, session));
        // Either change unbalances the buffer, to 5 against 7 or 6 against 5, so registration
        // refuses it with the unbalanced message.
        if (c.replaceCredit) {
            there.deleteLine(EntryRegistration::Buffer::New, credit);
            there.addLine(EntryRegistration::Buffer::New, false, Entry_Line("9", march15, QStringLiteral("411"), "7"));
        } else {
            there.addLine(EntryRegistration::Buffer::New, true, Entry_Line("9", march15, QStringLiteral("111"), "1"));
        }
        registering.join();
        // Registered as first read, the entry would have lost the change with the buffer.
        EXPECT_EQ(count(QStringLiteral("details")), 0);
        // The buffer keeps the changed lines for the operator.
        EXPECT_EQ(count(QStringLiteral("tempentity")), c.bufferAfter);
    }
    conn().execute(QStringLiteral("DROP TRIGGER slow_copy"));
}

TEST_F(EntryRegistrationTest, ALineAddedOnTheOtherScreenOnceTheBufferIsTakenWaitsForTheNextEntry)
{
    // The buffer is removed before the ledger lines are written; a line the operator's other
    // screen adds while they are written belongs to no registered entry and stays in the buffer.
    conn().execute(QStringLiteral("DELETE FROM tempentity"));
    conn().execute(QStringLiteral("CREATE TRIGGER slow_details BEFORE INSERT ON details FOR EACH ROW SET @pause = SLEEP(0.2)"));
    auto second = db().openSecondConnection();
    const qint64 session = Session_Id(conn());
    EntryRegistration here(conn(), QStringLiteral("ali"));
    EntryRegistration there(*second, QStringLiteral("ali"));
    here.addLine(EntryRegistration::Buffer::New, true, Entry_Line("9", march15, QStringLiteral("111"), "5"));
    here.addLine(EntryRegistration::Buffer::New, false, Entry_Line("9", march15, QStringLiteral("411"), "5"));
    // This registration is accepted; refusal returns "<accepted>" when no InputError is thrown.
    std::thread registering([&] {
        EXPECT_EQ(refusal([&] { here.registerNew(QStringLiteral("9"), march15, QStringLiteral("x")); }), QStringLiteral("<accepted>"));
    });
    // The pause is in the details insert, so the added line arrives after the buffer was taken.
    EXPECT_TRUE(Pauses_In_Trigger(*second, session));
    there.addLine(EntryRegistration::Buffer::New, true, Entry_Line("10", march15, QStringLiteral("111"), "1"));
    registering.join();
    conn().execute(QStringLiteral("DROP TRIGGER slow_details"));
    // Only the two composed lines reach details, and the added debit of 1 under number 10 is the
    // buffer's one remaining line.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select concat(accno, '|', madeen, '|', daeen) from details order by sn")),
              (QStringList{QStringLiteral("111|5.000|0.000"), QStringLiteral("411|0.000|5.000")}));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select concat(accno, '|', madeen) from tempentity")),
              QStringList{QStringLiteral("111|1.000")});
}

TEST_F(EntryRegistrationTest, TheBufferAsItIsNotAsThisScreenComposedItIsRegistered)
{
    // This screen composes 111 debit 5 and 411 credit 5 (or less); then something else changes
    // the buffer.
    struct Case
    {
        const char *name;
        const char *credit;
        std::function<void(EntryRegistration &other, int credit)> change;
        QStringList ledger;   // accno|madeen|daeen, or empty when refused
        const char *refusal;
    };
    // Outcomes follow the buffer's content at registration: an added balanced pair or a completing
    // credit is registered along with this screen's lines, while a removed credit or an amount
    // changed in place unbalances the entry and is refused.
    const Case cases[] = {
        {"the operator's other screen adds a line", "5",
         [](EntryRegistration &other, int) {
             other.addLine(EntryRegistration::Buffer::New, true, Entry_Line("9", {2019, 3, 15}, QStringLiteral("1101"), "2"));
             other.addLine(EntryRegistration::Buffer::New, false, Entry_Line("9", {2019, 3, 15}, QStringLiteral("411"), "2"));
         },
         {QStringLiteral("111|5.000|0.000"), QStringLiteral("411|0.000|5.000"), QStringLiteral("1101|2.000|0.000"),
          QStringLiteral("411|0.000|2.000")},
         ""},
        {"the other screen completes what this one left unbalanced", "3",
         [](EntryRegistration &other, int) {
             other.addLine(EntryRegistration::Buffer::New, false, Entry_Line("9", {2019, 3, 15}, QStringLiteral("1101"), "2"));
         },
         {QStringLiteral("111|5.000|0.000"), QStringLiteral("411|0.000|3.000"), QStringLiteral("1101|0.000|2.000")}, ""},
        {"the other screen removes the credit", "5",
         [](EntryRegistration &other, int credit) { other.deleteLine(EntryRegistration::Buffer::New, credit); },
         {}, "الجانب الدائن لا يساوي الجانب المدين"},
        {"an older program changes the credit in place", "5",
         [this](EntryRegistration &, int credit) {
             // Updates the buffer row directly by serial, bypassing EntryRegistration, so only the
             // buffer table shows the change.
             conn().execute(QStringLiteral("UPDATE tempentity SET daeen = 7 WHERE sn = %1").arg(credit));
         },
         {}, "الجانب الدائن لا يساوي الجانب المدين"},
        {"an older program changes an account in place", "5",
         [this](EntryRegistration &, int credit) {
             // An account changed in place keeps the totals at 5 and 5, so the entry is registered
             // on 1101.
             conn().execute(QStringLiteral("UPDATE tempentity SET accno = '1101' WHERE sn = %1").arg(credit));
         },
         {QStringLiteral("111|5.000|0.000"), QStringLiteral("1101|0.000|5.000")}, ""},
    };
    // One second connection serves every case as the operator's other screen.
    auto second = db().openSecondConnection();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        emptyLedger();
        conn().execute(QStringLiteral("DELETE FROM tempentity"));
        EntryRegistration here(conn(), QStringLiteral("ali"));
        EntryRegistration other(*second, QStringLiteral("ali"));
        // From an empty buffer this screen knows its lines without reading them back.
        here.discard(EntryRegistration::Buffer::New);
        here.addLine(EntryRegistration::Buffer::New, true, Entry_Line("9", march15, QStringLiteral("111"), "5"));
        const int credit = here.addLine(EntryRegistration::Buffer::New, false,
                                        Entry_Line("9", march15, QStringLiteral("411"), c.credit));
        // The change happens before registerNew starts, unlike the tests above that change the
        // buffer during registration.
        c.change(other, credit);
        // Buffer size after the change; a refusal must leave exactly this many lines.
        const int buffered = count(QStringLiteral("tempentity"));

        EXPECT_EQ(refusal([&] { here.registerNew(QStringLiteral("9"), march15, QStringLiteral("x")); }),
                  c.ledger.isEmpty() ? QString::fromUtf8(c.refusal) : QStringLiteral("<accepted>"));
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen from details order by sn")), c.ledger);
        // An accepted registration empties the buffer.
        EXPECT_EQ(count(QStringLiteral("tempentity")), c.ledger.isEmpty() ? buffered : 0);
    }
}

TEST_F(EntryRegistrationTest, AnAccountRemovedOnAnotherWorkstationWhileTheEntryIsRegisteredIsNeverPosted)
{
    // Whichever gets in first, the removal or the registration, holds up the other for a moment.
    struct Case
    {
        const char *name;
        const char *slowTable;
        const char *slowEvent;
        bool registrationFirst;
    };
    // In the first case registration sleeps in its details insert while the account is removed; in
    // the second the removal sleeps in its acclist delete while registration starts.
    const Case cases[] = {{"removed while the lines are written", "details", "INSERT", true},
                          {"registered while the account is deleted", "acclist", "DELETE", false}};
    auto second = db().openSecondConnection();
    const qint64 registering = Session_Id(conn());
    const qint64 removing = Session_Id(*second);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute(QStringLiteral("DELETE FROM tempentity"));
        // INSERT IGNORE puts 411 back for the next case without failing when it is still there.
        conn().execute(QStringLiteral("INSERT IGNORE INTO acclist (ano, aname, acclevel) VALUES ('411', 'x', 5)"));
        EntryRegistration reg(conn(), QStringLiteral("ali"));
        reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("9", march15, QStringLiteral("111"), "5"));
        reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("9", march15, QStringLiteral("411"), "5"));
        // The slow trigger is created after the lines are buffered and dropped once both sides
        // finish, so only the raced step is slowed.
        conn().execute(QStringLiteral("CREATE TRIGGER slow_step BEFORE %1 ON %2 FOR EACH ROW SET @pause = SLEEP(0.3)")
                           .arg(QLatin1String(c.slowEvent), QLatin1String(c.slowTable)));

        QString refusalMessage;
        const auto registerEntry = [&] {
            refusalMessage = refusal([&] { reg.registerNew(QStringLiteral("9"), march15, QStringLiteral("x")); });
        };
        // Removes 411 through the second connection, the other workstation.
        const auto removeAccount = [&] { AccountChart(*second).remove(QStringLiteral("411"), 3); };
        if (c.registrationFirst) {
            std::thread t(registerEntry);
            // Each pause is observed from the connection that is not sleeping: the second one
            // while registration sleeps, the first one while the removal sleeps.
            EXPECT_TRUE(Pauses_In_Trigger(*second, registering));
            removeAccount();
            t.join();
        } else {
            std::thread t(removeAccount);
            EXPECT_TRUE(Pauses_In_Trigger(conn(), removing));
            registerEntry();
            t.join();
        }
        conn().execute(QStringLiteral("DROP TRIGGER slow_step"));

        // Both orders end the same way: the removal goes through, registration is refused with the
        // removed-account message, nothing is posted and the two lines stay buffered.
        EXPECT_EQ(refusalMessage, QStringLiteral("احد حسابات القيد حذف من دليل الحسابات بعد ادخاله، ولم يتم تسجيل القيد"));
        EXPECT_EQ(count(QStringLiteral("details")), 0);
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from acclist where ano = '411'")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(count(QStringLiteral("tempentity")), 2);
    }
}

TEST_F(EntryRegistrationTest, LoadChangeAndRegisterAgainUnderBothMethods)
{
    // Each method starts from an empty ledger with that method saved.
    for (const int method : {EntryNumbering::kPerMonth, EntryNumbering::kWholeLedger}) {
        SCOPED_TRACE(method);
        emptyLedger();
        EntryNumbering::saveMethod(conn(), method);
        EntryRegistration reg(conn(), QStringLiteral("ali"));
        reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("3", march15, QStringLiteral("12345"), "40"));
        reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("3", march15, QStringLiteral("111"), "40"));
        reg.registerNew(QStringLiteral("3"), march15, QStringLiteral("الاول"));

        // Per month the date must lie in the entry's month; under one sequence any date of the year finds it.
        const QDate lookUp = method == EntryNumbering::kPerMonth ? QDate(2019, 3, 1) : QDate(2019, 8, 1);
        // load returns the stored date, description and totals, and fills the Loaded buffer with
        // the entry's lines.
        const EntryRegistration::LoadedEntry loaded = reg.load(QStringLiteral("3"), lookUp);
        EXPECT_EQ(loaded.date, march15);
        EXPECT_EQ(loaded.description, QStringLiteral("الاول"));
        EXPECT_EQ(loaded.totals.debit, Amount::fromDinars(40));
        if (method == EntryNumbering::kPerMonth) {
            // Per month, an April date looks in the wrong month and is refused.
            EXPECT_THROW(reg.load(QStringLiteral("3"), QDate(2019, 4, 1)), InputError);
        }

        // Change one line: remove the debit line and add it at a new amount on both sides.
        const ResultSet lines = reg.lines(EntryRegistration::Buffer::Loaded);
        // Every loaded line is deleted by the serial in its first column, so the buffer is rebuilt
        // from the two lines below.
        for (int r = 0; r < lines.rowCount(); ++r)
            reg.deleteLine(EntryRegistration::Buffer::Loaded, Field({}, &lines.cell(r, 0)).toInt());
        reg.addLine(EntryRegistration::Buffer::Loaded, true, Entry_Line("3", march15, QStringLiteral("12345"), "60"));
        reg.addLine(EntryRegistration::Buffer::Loaded, false, Entry_Line("3", march15, QStringLiteral("111"), "60"));
        // registerModified takes the number, the old and new dates and the old and new
        // descriptions; here the date stays and only the description changes.
        reg.registerModified(QStringLiteral("3"), loaded.date, march15, loaded.description, QStringLiteral("الثاني"));

        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen, description from details order by accno")),
                  (QStringList{QStringLiteral("111|0.000|60.000|الثاني"), QStringLiteral("12345|60.000|0.000|الثاني")}));
        // The old lines are replaced rather than added to: two balancesheet rows and one
        // description row remain.
        EXPECT_EQ(count(QStringLiteral("balancesheet")), 2);
        // Five characters are needed for the analysis copy when an entry is registered again.
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno from analysis")), QStringList{QStringLiteral("12345")});
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entitydesc from entitydesc")), QStringList{QStringLiteral("الثاني")});
        // tempentity2 holds no rows after registering again.
        EXPECT_EQ(count(QStringLiteral("tempentity2")), 0);
    }
}

TEST_F(EntryRegistrationTest, MovingAnEntryOntoAnotherEntrysNumberIsRefused)
{
    EntryRegistration reg(conn(), QStringLiteral("ali"));
    // Entry 1 is registered in both March and April, which per month allows.
    for (const QDate &d : {march15, QDate(2019, 4, 2)}) {
        reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("1", d, QStringLiteral("111"), "5"));
        reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("1", d, QStringLiteral("411"), "5"));
        reg.registerNew(QStringLiteral("1"), d, QStringLiteral("x"));
    }
    const auto loaded = reg.load(QStringLiteral("1"), march15);
    // Moving March's entry 1 to 20 April would land on April's entry 1, so the move is refused.
    EXPECT_THROW(reg.registerModified(QStringLiteral("1"), loaded.date, QDate(2019, 4, 20), loaded.description,
                                      loaded.description),
                 InputError);
    EXPECT_EQ(count(QStringLiteral("details")), 4);   // nothing deleted, nothing merged
}

TEST_F(EntryRegistrationTest, LinesOfAnAccountMissingFromTheChartAreKeptOnReRegistration)
{
    EntryRegistration reg(conn(), QStringLiteral("ali"));
    reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("1", march15, QStringLiteral("111"), "5"));
    reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("1", march15, QStringLiteral("411"), "5"));
    reg.registerNew(QStringLiteral("1"), march15, QStringLiteral("x"));
    // A new registration refuses an account missing from the chart, but loading and registering
    // again keeps the 411 line.
    conn().execute(QStringLiteral("delete from acclist where ano='411'"));
    const auto loaded = reg.load(QStringLiteral("1"), march15);
    EXPECT_EQ(reg.lines(EntryRegistration::Buffer::Loaded).rowCount(), 2);
    reg.registerModified(QStringLiteral("1"), loaded.date, loaded.date, loaded.description, loaded.description);
    EXPECT_EQ(count(QStringLiteral("details")), 2);
}

} // namespace

namespace {

TEST_F(EntryRegistrationTest, AnEntryMovedToAnotherMonthTakesItsDescriptionAlong)
{
    EntryRegistration reg(conn(), QStringLiteral("ali"));
    reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("4", march15, QStringLiteral("111"), "8"));
    reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("4", march15, QStringLiteral("411"), "8"));
    reg.registerNew(QStringLiteral("4"), march15, QStringLiteral("الوصف"));
    const auto loaded = reg.load(QStringLiteral("4"), march15);
    const QDate may(2019, 5, 2);
    // The entry moves to May with the same number and description.
    reg.registerModified(QStringLiteral("4"), loaded.date, may, loaded.description, loaded.description);

    // All its lines now carry month "05", and the description row moved with them to month 5,
    // where load finds it.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select distinct mon from details")), QStringList{QStringLiteral("05")});
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entitymonth, entitydesc from entitydesc")),
              QStringList{QStringLiteral("5|الوصف")});
    EXPECT_EQ(reg.load(QStringLiteral("4"), may).description, QStringLiteral("الوصف"));
}

} // namespace
