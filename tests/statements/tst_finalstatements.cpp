/*
 * Tests the final statements core. StatementAssignment fills the debit and credit lists of a named
 * statement. FinalStatement::compute sums the assigned accounts' lines for a year, or for one
 * month, and derives the totals and the result. StatementTransfer::prepare checks a computed
 * result against its inputs and plans a dated, numbered entry on a chosen account, which transfer
 * then books. Each test seeds the same books, assigns lists and compares lines, totals and written
 * rows as text. Transfers on two connections at once must still end with distinct entry numbers.
 */
#include "statements/core/finalstatement.h"
#include "statements/core/statementassignment.h"
#include "statements/core/statementtransfer.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "tests/statements/statementstest.h"

#include <thread>

namespace {

using Side = StatementAssignment::Side;

QDate d(int y, int m, int day) { return QDate(y, m, day); }

class FinalStatementTest : public StatementsTest
{
protected:
    // One assignment object adds every debit account and then every credit account; an InputError
    // from add reaches the test unchanged.
    void assign(const char *code, std::initializer_list<const char *> debit, std::initializer_list<const char *> credit)
    {
        StatementAssignment a(conn(), QLatin1String(code));
        for (const char *acc : debit)
            a.add(Side::Debit, QLatin1String(acc));
        for (const char *acc : credit)
            a.add(Side::Credit, QLatin1String(acc));
    }

    // Purchases and sales in May 2024 (a gross profit), purchases only in June 2024 and a
    // losing 2025; a sale of 2023 that no 2024 statement may count.
    void seedBooks()
    {
        // Entry numbers repeat across periods: 1 and 2 in May 2024, and 1 again in June 2024, 2023
        // and 2025.
        Seed_Entry(conn(), 1, d(2024, 5, 10), {{"31", "600", "0"}, {"121", "0", "600"}}, QStringLiteral("شراء"));
        // The sale of 1000.005 keeps a third decimal, so results such as 320.005 would show any
        // loss of it.
        Seed_Entry(conn(), 2, d(2024, 5, 20), {{"121", "1000.005", "0"}, {"41", "0", "1000.005"}}, QStringLiteral("بيع"));
        Seed_Entry(conn(), 1, d(2024, 6, 15), {{"31", "80", "0"}, {"121", "0", "80"}}, QStringLiteral("شراء"));
        Seed_Entry(conn(), 1, d(2023, 8, 1), {{"121", "77", "0"}, {"41", "0", "77"}}, QStringLiteral("بيع قديم"));
        Seed_Entry(conn(), 1, d(2025, 2, 1), {{"31", "900", "0"}, {"121", "0", "900"}}, QStringLiteral("شراء"));
        Seed_Entry(conn(), 2, d(2025, 2, 2), {{"121", "100.5", "0"}, {"41", "0", "100.5"}}, QStringLiteral("بيع"));
    }

    static QStringList linesText(const std::vector<FinalStatement::Line> &lines)
    {
        QStringList out;
        for (const auto &l : lines)
            out.append(l.accNo + QLatin1Char('|') + Amount_To_Text(l.amount));
        return out;
    }

    QStringList rows(const QString &sql) { return Rows_Of(conn(), sql); }
};

TEST_F(FinalStatementTest, AssignmentKeepsOneAccountPerSideAndNeverTouchesTheLedger)
{
    seedBooks();
    StatementAssignment trading(conn(), QStringLiteral("MOTAJ"));
    EXPECT_EQ(trading.title(), QStringLiteral("ضبط حساب المتاجرة"));
    trading.add(Side::Debit, QStringLiteral("31"));
    try {
        // Adding the same account twice to one side is refused with the duplicate message.
        trading.add(Side::Debit, QStringLiteral("31"));
        ADD_FAILURE() << "second add accepted";
    } catch (const InputError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("هذا الحساب موجود سابقاً"));
    }
    try {
        trading.add(Side::Credit, QStringLiteral("777"));
        ADD_FAILURE() << "unknown account accepted";
    } catch (const InputError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("يجب تحديد رقم واسم الحساب"));
    }
    trading.add(Side::Credit, QStringLiteral("31"));   // the other side takes it
    // Another list may hold the same account on its own debit side.
    StatementAssignment(conn(), QStringLiteral("ARBAH")).add(Side::Debit, QStringLiteral("31"));
    // An unknown list code is refused already by the constructor.
    EXPECT_THROW(StatementAssignment(conn(), QStringLiteral("NOPE")), InputError);

    // Snapshot of details taken before the remove, to prove that changing lists leaves ledger rows
    // as they were.
    const QStringList ledger = rows(QStringLiteral("select sn, accno, madeen, daeen from details order by sn"));
    trading.remove(Side::Debit, QStringLiteral("31"));
    EXPECT_TRUE(trading.list(Side::Debit).empty());
    EXPECT_EQ(trading.list(Side::Credit).size(), 1u);
    // Removing 31 from this list leaves ARBAH's debit entry in place.
    EXPECT_EQ(StatementAssignment(conn(), QStringLiteral("ARBAH")).list(Side::Debit).size(), 1u);
    EXPECT_EQ(rows(QStringLiteral("select sn, accno, madeen, daeen from details order by sn")), ledger);
}

// Each statement with a profit and with a loss: lines by the list the account stands in,
// totals, result, its wording and the text its boxes show.
TEST_F(FinalStatementTest, StatementsWithProfitAndWithLoss)
{
    seedBooks();
    assign("MOTAJ", {"31"}, {"41"});
    // TAKALEEF's credit side holds 13, yet the operating cost case below expects 41, which comes
    // from MOTAJ's credit list.
    assign("TAKALEEF", {"31"}, {"13"});
    assign("ERAD", {"31"}, {"41"});
    assign("ARBAH", {"31"}, {"41"});
    struct Case
    {
        const char *what;
        FinalStatement::Inputs inputs;
        QStringList debit, credit;
        const char *result, *label, *resultText;
    };
    // Worked figures. Trading 2024: 1000.005 - (600 + 80) = 320.005. Trading 2025: 100.5 - 900 =
    // -799.5. Revenues and expenses in May 2024: 1000.005 - 600 = 400.005. In June there is no
    // sale, so the result is -80. The 2023 sale of 77 appears in no case.
    const Case cases[] = {
        {"trading, profit", {StatementKind::Trading, {2024, 0}}, {"31|680.000"}, {"41|1000.005"}, "320.005",
         "مجمل الربح", "320.005"},
        {"trading, loss", {StatementKind::Trading, {2025, 0}}, {"31|900.000"}, {"41|100.500"}, "-799.500",
         "مجمل الخسارة", "-799.500"},
        {"operating cost: the trading credit list, never its own", {StatementKind::OperatingCost, {2025, 0}},
         {"31|900.000"}, {"41|100.500"}, "-799.500", "مجمل الخسارة", "-799.500"},
        {"revenues and expenses, one month's profit", {StatementKind::RevenuesExpenses, {2024, 5}}, {"31|600.000"},
         {"41|1000.005"}, "400.005", "صافي الربح", "400.005"},
        {"revenues and expenses, one month's loss", {StatementKind::RevenuesExpenses, {2024, 6}}, {"31|80.000"}, {},
         "-80.000", "صافي الخسارة", "-80.000"},
        {"profit and loss shows a loss by its size", {StatementKind::ProfitLoss, {2024, 6}}, {"31|80.000"}, {},
         "-80.000", "صافي الخسارة", "80.000"},
        {"no month chosen: nothing", {StatementKind::ProfitLoss, {2024, 0}}, {}, {}, "0.000", "صافي الربح", "0.000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FinalStatement::Result r = FinalStatement::compute(conn(), c.inputs);
        EXPECT_EQ(linesText(r.debitLines), c.debit);
        EXPECT_EQ(linesText(r.creditLines), c.credit);
        // result() and resultText() differ only in the profit and loss loss case, where the text
        // drops the sign.
        EXPECT_EQ(text(r.result()), QLatin1String(c.result));
        EXPECT_EQ(r.resultLabel(), QString::fromUtf8(c.label));
        EXPECT_EQ(r.resultText(), QLatin1String(c.resultText));
    }
}

TEST_F(FinalStatementTest, ListsGoByTheListNotTheSignAndCountSubAccountsInTheirParents)
{
    seedBooks();
    // 121 has a debit balance yet stands on the credit side; 12 and 121 both count 121's lines.
    assign("MEZANIA", {"12", "121", "31"}, {"121", "22"});
    const FinalStatement::Result r = FinalStatement::compute(conn(), {StatementKind::BalanceSheet, {2024, 0}});
    // 121's 2024 balance is 1000.005 - 600 - 80 = 320.005, and 12 repeats it. The debit total is
    // 320.005 + 320.005 + 680 = 1320.010, checked below. 22 has no lines, so it gives no credit
    // line.
    EXPECT_EQ(linesText(r.debitLines), (QStringList{"12|320.005", "121|320.005", "31|680.000"}));
    EXPECT_EQ(linesText(r.creditLines), (QStringList{"121|320.005"}));
    EXPECT_FALSE(r.traits().hasResult());
    // Grouped by thousands, a yearly statement's total as every other figure.
    EXPECT_EQ(r.totalText(r.totalDebit), QStringLiteral("1,320.010"));

    // paired walks both sides row by row: three debit lines against one credit line give three
    // pairs, and only the first has a credit.
    const auto paired = FinalStatement::paired(r);
    ASSERT_EQ(paired.size(), 3u);
    EXPECT_TRUE(paired[0].credit.has_value());
    EXPECT_FALSE(paired[1].credit.has_value());
    EXPECT_EQ(paired[2].debit->accNo, QStringLiteral("31"));

    // Emptying madeen leaves the balance sheet without its debit-side accounts, and compute
    // refuses it with the message checked below.
    conn().execute(QStringLiteral("delete from madeen"));
    try {
        FinalStatement::compute(conn(), {StatementKind::BalanceSheet, {2024, 0}});
        ADD_FAILURE() << "balance sheet without assets computed";
    } catch (const InputError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("لم يتم تحديد بنود الميزانية"));
    }
    // Trading for a single month and trading for a year with no books (2100) are both refused.
    EXPECT_THROW(FinalStatement::compute(conn(), {StatementKind::Trading, {2024, 3}}), InputError);
    EXPECT_THROW(FinalStatement::compute(conn(), {StatementKind::Trading, {2100, 0}}), InputError);
}

TEST_F(FinalStatementTest, TransferIsDatedInItsPeriodNumberedAndMarked)
{
    seedBooks();
    assign("MOTAJ", {"31"}, {"41"});
    const FinalStatement::Inputs inputs{StatementKind::Trading, {2024, 0}};
    // prepare refuses when there is no computed result, when the result was computed for other
    // inputs (2025), and when the account is missing from the chart.
    EXPECT_THROW(StatementTransfer::prepare(conn(), nullptr, inputs, QStringLiteral("22")), InputError);
    const FinalStatement::Result r = FinalStatement::compute(conn(), inputs);
    EXPECT_THROW(StatementTransfer::prepare(conn(), &r, {StatementKind::Trading, {2025, 0}}, QStringLiteral("22")),
                 InputError);
    EXPECT_THROW(StatementTransfer::prepare(conn(), &r, inputs, QStringLiteral("777")), InputError);

    // The 2024 trading profit is planned as a debit line on 22 dated 31 December, aimed at the
    // ARBAH list, with proposed number 1.
    const StatementTransfer::Plan plan = StatementTransfer::prepare(conn(), &r, inputs, QStringLiteral("22"));
    EXPECT_EQ(plan.date, d(2024, 12, 31));
    EXPECT_TRUE(plan.debitLine);
    EXPECT_EQ(plan.listCode, QStringLiteral("ARBAH"));
    EXPECT_EQ(plan.proposedNumber, QStringLiteral("1"));
    EXPECT_TRUE(plan.question().contains(QStringLiteral("31/12/2024")));
    EXPECT_TRUE(plan.earlier.empty());

    EXPECT_EQ(StatementTransfer::transfer(conn(), plan), QStringLiteral("1"));
    // After the first transfer, prepare lists it in earlier and the question says so. Booking
    // still goes ahead as entry 2, with an operator name.
    const StatementTransfer::Plan again = StatementTransfer::prepare(conn(), &r, inputs, QStringLiteral("22"));
    ASSERT_EQ(again.earlier.size(), 1u);
    EXPECT_TRUE(again.question().contains(QStringLiteral("سبق تسجيل")));
    EXPECT_EQ(StatementTransfer::transfer(conn(), again, QStringLiteral("سالم")), QStringLiteral("2"));
    // Each transfer leaves its audit row in the same transaction.
    EXPECT_EQ(rows(QStringLiteral("select entityno, mon, yr, ifnull(opname, '') from audittrail order by entityno")),
              (QStringList{"1|12|2024|", "2|12|2024|سالم"}));

    // Both transfer lines are dated in December 2024 with applyx 1, where closing-stock saves
    // write applyx 2.
    EXPECT_EQ(rows(QStringLiteral("select entityno, mon, yr, xdate, madeen, daeen, applyx, description from details "
                                  "where accno='22' order by sn")),
              (QStringList{"1|12|2024|2024-12-31|320.005|0.000|1|تحويل رصيد حساب المتاجرة الى حساب الارباح والخسائر",
                           "2|12|2024|2024-12-31|320.005|0.000|1|تحويل رصيد حساب المتاجرة الى حساب الارباح والخسائر"}));
    // daeen holds one row for 22 under ARBAH even after two transfers, and madeen holds none.
    EXPECT_EQ(rows(QStringLiteral("select accno, rep from daeen where accno='22'")), QStringList{"22|ARBAH"});
    EXPECT_TRUE(rows(QStringLiteral("select accno from madeen where accno='22'")).isEmpty());

    // The profit and loss account of that month carries both, under the account's whole name.
    const FinalStatement::Result pl = FinalStatement::compute(conn(), {StatementKind::ProfitLoss, {2024, 12}});
    ASSERT_EQ(pl.creditLines.size(), 1u);
    EXPECT_EQ(text(pl.creditLines[0].amount), QStringLiteral("640.010"));
    EXPECT_GT(pl.creditLines[0].accName.size(), 50);
}

TEST_F(FinalStatementTest, TransferSidesFollowEachStatement)
{
    seedBooks();
    assign("ERAD", {"31"}, {"41"});
    assign("ARBAH", {"31"}, {"41"});
    struct Case
    {
        FinalStatement::Inputs inputs;
        const char *line;   // debit|credit as written
        const char *list;
    };
    // Monthly statements date the line on the month's last day. A revenues-and-expenses loss of 80
    // is written as an 80 debit and put on daeen. A profit-and-loss loss is written as a -80
    // credit and put on madeen, while its May profit of 400.005 becomes a debit.
    const Case cases[] = {
        {{StatementKind::RevenuesExpenses, {2024, 6}}, "80.000|0.000|2024-06-30", "daeen|MEZANIA"},
        {{StatementKind::ProfitLoss, {2024, 6}}, "0.000|-80.000|2024-06-30", "madeen|MEZANIA"},
        {{StatementKind::ProfitLoss, {2024, 5}}, "400.005|0.000|2024-05-31", "daeen|MEZANIA"},
    };
    for (const Case &c : cases) {
        // Clearing 22's lines and list rows between cases keeps each case's checks to its own
        // transfer.
        conn().execute(QStringLiteral("delete from details where accno='22'"));
        conn().execute(QStringLiteral("delete from madeen where accno='22'"));
        conn().execute(QStringLiteral("delete from daeen where accno='22'"));
        const FinalStatement::Result r = FinalStatement::compute(conn(), c.inputs);
        StatementTransfer::transfer(conn(), StatementTransfer::prepare(conn(), &r, c.inputs, QStringLiteral("22")));
        EXPECT_EQ(rows(QStringLiteral("select madeen, daeen, xdate from details where accno='22'")),
                  QStringList{QLatin1String(c.line)});
        QStringList lists = rows(QStringLiteral("select 'madeen', rep from madeen where accno='22' union all "
                                                "select 'daeen', rep from daeen where accno='22'"));
        EXPECT_EQ(lists, QStringList{QLatin1String(c.list)});
    }
}

TEST_F(FinalStatementTest, ServerErrorMidTransferWritesNothing)
{
    seedBooks();
    assign("MOTAJ", {"31"}, {"41"});
    const FinalStatement::Inputs inputs{StatementKind::Trading, {2024, 0}};
    const FinalStatement::Result r = FinalStatement::compute(conn(), inputs);
    const StatementTransfer::Plan plan = StatementTransfer::prepare(conn(), &r, inputs, QStringLiteral("22"));
    // Failing 22's details insert must also leave no daeen row, which shows that the line and its
    // list entry are written together.
    Fail_On_Account(conn(), QStringLiteral("details"), QStringLiteral("insert"), QStringLiteral("22"));
    EXPECT_THROW(StatementTransfer::transfer(conn(), plan), DbError);
    Stop_Failing(conn());
    EXPECT_TRUE(rows(QStringLiteral("select accno from details where accno='22'")).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("select accno from daeen where accno='22'")).isEmpty());
}

TEST_F(FinalStatementTest, TwoWorkstationsTransferingAtOnceGetTheirOwnNumbers)
{
    seedBooks();
    assign("MOTAJ", {"31"}, {"41"});
    auto second = db().openSecondConnection();
    const FinalStatement::Inputs inputs{StatementKind::Trading, {2024, 0}};
    const FinalStatement::Result r1 = FinalStatement::compute(conn(), inputs);
    const FinalStatement::Result r2 = FinalStatement::compute(*second, inputs);
    // Both plans are made before either transfer, so they propose the same number. The second plan
    // targets 15011 so that the two lines land on different accounts.
    const auto p1 = StatementTransfer::prepare(conn(), &r1, inputs, QStringLiteral("22"));
    const auto p2 = StatementTransfer::prepare(*second, &r2, inputs, QStringLiteral("15011"));
    EXPECT_EQ(p1.proposedNumber, p2.proposedNumber);
    QString n2;
    // The two transfers run at once on separate connections. Each must still get its own number,
    // which gives two distinct entries in December 2024.
    std::thread other([&] { n2 = StatementTransfer::transfer(*second, p2); });
    const QString n1 = StatementTransfer::transfer(conn(), p1);
    other.join();
    EXPECT_NE(n1, n2);
    EXPECT_EQ(rows(QStringLiteral("select count(distinct entityno) from details where mon='12' and yr='2024'")),
              QStringList{"2"});
}

} // namespace
