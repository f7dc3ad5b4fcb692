/*
 * Runs every writer of ledger lines against summary accounts: entry registration, modification,
 * adjusting entries, closing stock and statement transfer. Each writer must throw the
 * PostingAccounts refusal and leave the ledger untouched. The main test loops over a table of
 * cases. Each case re-runs SetUp, applies a seed, snapshots the books with books(), runs the write
 * through refusal(), and compares the message and a second snapshot. bufferLine plants rows
 * directly in the operator's buffer tables. Two further tests check that deepest-level accounts
 * are still written and that BooksCheck lists existing lines on summary accounts.
 */
#include "entries/core/adjustingentry.h"
#include "entries/core/bookscheck.h"
#include "entries/core/entrymodification.h"
#include "entries/core/entryregistration.h"
#include "books/core/postingaccounts.h"
#include "statements/core/closingstock.h"
#include "statements/core/finalstatement.h"
#include "statements/core/statementtransfer.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgerseed.h"
#include "tests/entries/ledgertest.h"

#include <functional>

namespace {

// This is the date of every seeded entry and written line, which puts them all in month 03 of
// 2019.
const QDate kMarch15(2019, 3, 15);

// What a writer leaves behind: the ledger, its copies, the descriptions and the statement lists.
QStringList books(Connection &c)
{
    QStringList out;
    // Ordering by the first column makes two snapshots of the same rows compare equal whatever
    // order the server returns them in.
    for (const char *table : {"details", "analysis", "balancesheet", "entitydesc", "madeen", "daeen"})
        out << Rows_Of(c, QStringLiteral("select * from %1 order by 1").arg(QLatin1String(table)));
    return out;
}

// A line an older release left in the operator's buffer, on whatever account it was typed.
void bufferLine(Connection &c, const char *table, const char *accNo, const char *debit, const char *credit)
{
    Query q(c);
    // The table name goes in through arg() because an identifier cannot be bound. The amounts and
    // account are bound below, and entity 1 on 2019-03-15 matches the entry number and date the
    // cases use.
    q.add(QStringLiteral("Insert into %1 (EntityNo, Mon, Yr, Xdate, Madeen, Daeen, Description, AccNo, Aname, opname)")
              .arg(QLatin1String(table)));
    q.add(QStringLiteral("values (1, '03', '2019', '2019-03-15', :D, :C, 'x', :A, 'اسم', 'ali')"));
    q.bindText(QStringLiteral("A"), QLatin1String(accNo));
    q.bindText(QStringLiteral("D"), QLatin1String(debit)).bindText(QStringLiteral("C"), QLatin1String(credit));
    q.exec();
}

class PostingAccountsTest : public LedgerTest
{
protected:
    // madeen and daeen are passed to the base fixture's table list alongside entryTables(), as
    // books() snapshots them too.
    PostingAccountsTest()
        : LedgerTest(entryTables() + QStringList{QStringLiteral("madeen"), QStringLiteral("daeen")})
    {
    }
};

TEST_F(PostingAccountsTest, EveryWriterOfLedgerLinesRefusesASummaryAccountAndWritesNothing)
{
    using Seed = std::function<void(Connection &)>;
    const Seed nothing = [](Connection &) {};
    const Seed registered = [](Connection &c) {
        Seed_Entry(c, 1, kMarch15, {{"111", "5", "0"}, {"411", "0", "5"}}, QStringLiteral("قيد"));
    };
    // Written before summary accounts were refused.
    const Seed onSummary = [](Connection &c) {
        // Account 12 is a summary, so this seed plants a registered entry that already breaks the
        // rule, for the cases that reload and save it.
        Seed_Entry(c, 1, kMarch15, {{"12", "5", "0"}, {"411", "0", "5"}}, QStringLiteral("قيد"));
    };
    const Seed leftInBuffer = [](Connection &c) {
        // One buffered line sits on summary account 12 and its balancing line on 411, so only the
        // first should trigger the refusal.
        bufferLine(c, "TempEntity", "12", "5", "0");
        bufferLine(c, "TempEntity", "411", "0", "5");
    };
    // Each planted line belongs to entry 1 on kMarch15 for an amount of 5, so only the account
    // differs between cases.
    const auto line = [](const char *accNo) { return Entry_Line("1", kMarch15, QLatin1String(accNo), "5"); };
    const FinalStatement::Inputs trading{StatementKind::Trading, {2019, 0}};

    const struct {
        const char *name;
        Seed seed;
        std::function<void(Connection &)> write;
    } cases[] = {
        {"a journal line", nothing,
         [&](Connection &c) { EntryRegistration(c, QStringLiteral("ali")).addLine(EntryRegistration::Buffer::New, true, line("12")); }},
        {"a new entry with a line left in the buffer", leftInBuffer,
         [](Connection &c) { EntryRegistration(c, QStringLiteral("ali")).registerNew(QStringLiteral("1"), kMarch15, QStringLiteral("x")); }},
        {"a line added to a reloaded entry", registered,
         [&](Connection &c) {
             EntryRegistration reg(c, QStringLiteral("ali"));
             reg.load(QStringLiteral("1"), kMarch15);
             reg.addLine(EntryRegistration::Buffer::Loaded, true, line("12"));
         }},
        {"a reloaded entry registered again with its summary line", onSummary,
         [](Connection &c) {
             EntryRegistration reg(c, QStringLiteral("ali"));
             const auto loaded = reg.load(QStringLiteral("1"), kMarch15);
             reg.registerModified(QStringLiteral("1"), loaded.date, loaded.date, loaded.description, loaded.description);
         }},
        {"a line changed to a summary account", registered,
         [](Connection &c) {
             EntryModification m(c, QStringLiteral("ali"));
             m.load(QStringLiteral("1"), 3, 2019);
             const int sn = Rows_Of(c, QStringLiteral("select min(sn) from tempentity2")).value(0).toInt();
             m.changeLine(sn, QStringLiteral("5"), QStringLiteral("12"), kMarch15, QStringLiteral("قيد"));
         }},
        {"a modified entry saved with its summary line", onSummary,
         [](Connection &c) {
             EntryModification m(c, QStringLiteral("ali"));
             m.load(QStringLiteral("1"), 3, 2019);
             m.save(kMarch15, QStringLiteral("قيد"));
         }},
        {"an adjusting entry's line", nothing,
         [&](Connection &c) { AdjustingEntry(c, QStringLiteral("ali")).addLine(true, QStringLiteral("5"), line("12")); }},
        {"an adjusting entry with a line left in the buffer", leftInBuffer,
         [](Connection &c) { AdjustingEntry(c, QStringLiteral("ali")).save(QStringLiteral("1"), kMarch15, QStringLiteral("x")); }},
        {"a closing stock", nothing,
         [](Connection &c) { ClosingStock::prepare(c, QStringLiteral("12"), Amount::parse(QStringLiteral("5")), kMarch15); }},
        {"a closing stock planned on an account since made a summary", nothing,
         [](Connection &c) {
             // The plan is made while 111 is still a deepest-level account. Raising it to level 4
             // before save shows that save checks the account again rather than trusting the plan.
             ClosingStock::Plan plan = ClosingStock::prepare(c, QStringLiteral("111"), Amount::parse(QStringLiteral("5")), kMarch15);
             c.execute(QStringLiteral("update acclist set acclevel = 4 where ano = '111'"));
             ClosingStock::save(c, plan);
         }},
        {"a statement's transfer", nothing,
         [&](Connection &c) {
             const FinalStatement::Result last = FinalStatement::compute(c, trading);
             StatementTransfer::prepare(c, &last, trading, QStringLiteral("12"));
         }},
        {"a transfer planned on an account since made a summary", nothing,
         [&](Connection &c) {
             const FinalStatement::Result last = FinalStatement::compute(c, trading);
             const StatementTransfer::Plan plan = StatementTransfer::prepare(c, &last, trading, QStringLiteral("111"));
             c.execute(QStringLiteral("update acclist set acclevel = 4 where ano = '111'"));
             StatementTransfer::transfer(c, plan);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Calling SetUp again gives each case freshly cleared tables, so one case's writes cannot
        // feed the next.
        SetUp();
        c.seed(conn());
        const QStringList before = books(conn());
        const QString message = refusal([&] { c.write(conn()); });
        // Either account may be named: 12 in the cases that write on it, and 111 in the two cases
        // where it became a summary after planning.
        EXPECT_TRUE(message == PostingAccounts::refusal(QStringLiteral("12"))
                    || message == PostingAccounts::refusal(QStringLiteral("111")))
            << message.toStdString();
        // An unchanged snapshot of all six tables shows the refusal left no partial write behind.
        EXPECT_EQ(books(conn()), before);
    }
}

TEST_F(PostingAccountsTest, LinesOnTheDeepestLevelAreWrittenAsBefore)
{
    EntryRegistration reg(conn(), QStringLiteral("ali"));
    reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("1", kMarch15, QStringLiteral("111"), "5"));
    reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("1", kMarch15, QStringLiteral("411"), "5"));
    reg.registerNew(QStringLiteral("1"), kMarch15, QStringLiteral("قيد"));
    // This closing stock of 7 on account 110101001 must land in details after the registered
    // entry's two lines, as its debit 7.000.
    ClosingStock::save(conn(), ClosingStock::prepare(conn(), QStringLiteral("110101001"), Amount::parse(QStringLiteral("7")), kMarch15));
    // Amounts come back with three decimals, so 5 is read as 5.000.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen from details order by sn")),
              (QStringList{QStringLiteral("111|5.000|0.000"), QStringLiteral("411|0.000|5.000"),
                           QStringLiteral("110101001|7.000|0.000")}));
}

TEST_F(PostingAccountsTest, TheBooksCheckListsLinesOnSummaryAccounts)
{
    Seed_Entry(conn(), 1, kMarch15, {{"111", "5", "0"}, {"411", "0", "5"}}, QStringLiteral("قيد"));
    Seed_Entry(conn(), 2, kMarch15, {{"12", "7", "0"}, {"411", "0", "7"}}, QStringLiteral("قيد"));
    // An account whose level was never written counts as none of the deepest.
    conn().execute(QStringLiteral("update acclist set acclevel = NULL where ano = '411'"));
    const auto findings = BooksCheck(conn()).run();
    EXPECT_FALSE(BooksCheck::clean(findings));
    for (const BooksCheck::Finding &f : findings) {
        // Only the summary-account finding is examined. Other findings only help make the run fail
        // the clean check.
        if (f.kind != BooksCheck::Kind::SummaryAccounts)
            continue;
        EXPECT_EQ(f.count, 3);
        EXPECT_EQ(f.examples, (QStringList{QStringLiteral("قيد 1 — 03/2019، حساب 411"), QStringLiteral("قيد 2 — 03/2019، حساب 12"),
                                           QStringLiteral("قيد 2 — 03/2019، حساب 411")}));
    }
}

} // namespace
