// The listings of the ledger read back against a company with known lines.
#include "ledgers/core/accountmovement.h"
#include "ledgers/core/accountstatement.h"
#include "ledgers/core/analyticalledger.h"
#include "ledgers/core/balancesummary.h"
#include "ledgers/core/ledgerexport.h"
#include "ledgers/core/monthlyjournal.h"
#include "ledgers/core/trialbalanceatdate.h"
#include "ledgers/core/yearjournal.h"
#include "store/companyschema.h"
#include "store/inputerror.h"
#include "store/ledger/kepttotals.h"
#include "tests/ledgers/ledgerfixture.h"

#include <thread>

namespace {

// Rows as "field=value|field=value" lines, so a failing case shows what it got.
QStringList dump(const LedgerRows &rows, const QStringList &fields)
{
    // Only the values are written, in the order of fields and separated by "|", with no field
    // names.
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (const QString &f : fields)
            cells << rows.text(r, f);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class Ledgers : public LedgerFixture
{
};

TEST_F(Ledgers, AccountMovementByMonth)
{
    struct Case
    {
        const char *name;
        const char *account;
        const char *from;
        const char *to;
        // Each expected row has the five fields dumped below in that order.
        QStringList rows;   // Mon|TotMa|TotDa|BalMa|BalDa
        SidedBalance::Side side;
        const char *general;
    };
    // In the first case, January has the 100 debit on 121. February has the 30.5 credit on 121 and
    // the 50 debit on 129, giving a debit balance of 19.5. The overall total is 100 + 19.5 = 119.5
    // on the debit side.
    const Case cases[] = {
        // The range cuts January and February; the lines on both end days count; the line of
        // account 129, missing from the chart, belongs to prefix 12 all the same.
        {"range cutting months", "12", "2024-01-31", "2024-02-15",
         {"01|100.000|0.000|100.000|0.000", "02|50.000|30.500|19.500|0.000"}, SidedBalance::Side::Debit, "119.500"},
        // January of 2024 and of 2025 make one row; April sums to nothing and has no row.
        {"two years, silent months", "12", "2024-01-01", "2025-12-31",
         {"01|107.000|0.000|107.000|0.000", "02|50.000|30.500|19.500|0.000", "03|12.345|0.000|12.345|0.000",
          "05|3.000|0.000|3.000|0.000", "06|5.000|5.000|0.000|0.000"},
         SidedBalance::Side::Debit, "141.845"},
        {"credit side", "41", "2024-01-01", "2024-03-31",
         {"01|0.000|100.000|0.000|100.000", "02|0.000|50.000|0.000|50.000", "03|0.000|12.345|0.000|12.345"},
         SidedBalance::Side::Credit, "162.345"},
        {"no movement", "11", "2024-01-01", "2024-12-31", {}, SidedBalance::Side::None, "0.000"},
    };
    // One AccountMovement object serves every case, so each result must depend only on its own
    // inputs.
    AccountMovement movement(conn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = movement.show({QString::fromLatin1(c.account), day(c.from), day(c.to)});
        EXPECT_EQ(dump(r.rows, {"Mon", "TotMa", "TotDa", "BalMa", "BalDa"}), c.rows);
        EXPECT_EQ(r.general.side, c.side);
        EXPECT_EQ(r.general.amount, amt(c.general));
        EXPECT_EQ(r.inputs.account, QString::fromLatin1(c.account));
    }
    // An empty account takes every account. Each entry balances, so total debits equal total
    // credits.
    const auto all = movement.show({QString(), day("2024-01-01"), day("2025-12-31")});
    // With every account taken, the 2024 and 2025 lines together still sum to equal sides.
    EXPECT_EQ(all.totMa, all.totDa) << "every account together balances";
    EXPECT_EQ(all.rows.text(0, "AccName"), QStringLiteral("اجمالي شهر  يناير"));
    // monthName maps the two-digit month text to the name the listing prints.
    EXPECT_EQ(AccountMovement::monthName(QStringLiteral("11")), QStringLiteral("نوفمير"));
}

TEST_F(Ledgers, BadInputIsRefusedInArabic)
{
    AccountMovement movement(conn());
    // The first three cases refuse an account with a letter, a start date after the end date, and
    // an account with a "%".
    EXPECT_THROW(movement.show({QStringLiteral("12a"), day("2024-01-01"), day("2024-02-01")}), InputError);
    EXPECT_THROW(movement.show({QStringLiteral("12"), day("2024-03-01"), day("2024-02-01")}), InputError);
    EXPECT_THROW(movement.show({QStringLiteral("12%"), day("2024-01-01"), day("2024-02-01")}), InputError);
    AnalyticalLedger ledger(conn());
    // The sort field must be one the listing knows; free text naming a column plus more is
    // refused.
    EXPECT_THROW(ledger.show(AnalyticalLedger::Listing::Lines, {QStringLiteral("12"), false, {}, {}, QStringLiteral("sn; drop table details")}),
                 InputError);
    // Balance is itself computed in row order, so it is refused as a sort for the running-balance
    // listing.
    EXPECT_THROW(ledger.show(AnalyticalLedger::Listing::RunningBalance, {QStringLiteral("12"), false, {}, {}, QStringLiteral("Balance")}),
                 InputError);
    MonthlyJournal journal(conn());
    // The month must be 1 to 12, and year 1999 is refused.
    EXPECT_THROW(journal.show({13, 2024, {}}), InputError);
    EXPECT_THROW(journal.show({1, 1999, {}}), InputError);
    YearJournal year(conn());
    // 2099 is accepted and 2100 is refused, which fixes the upper bound of the year.
    EXPECT_THROW(year.show({2100}), InputError);
    EXPECT_NO_THROW(year.show({2099}));
}

TEST_F(Ledgers, AnalyticalListings)
{
    using L = AnalyticalLedger::Listing;
    struct Case
    {
        const char *name;
        L listing;
        AnalyticalLedger::Inputs inputs;
        // Running-balance rows add Balance; Lines rows end at Daeen.
        QStringList rows;   // XDate|AccNo|Madeen|Daeen(|Balance)
        const char *debit;
        const char *credit;
    };
    // The second field of the inputs decides whether the dates apply. In the "whole ledger" case,
    // the range January 1 to January 1 holds no line, yet all four lines of 121 in both years are
    // listed. The third case orders by debit (0, 0, 7, 100) and accumulates credit-first: -30.5,
    // -30.5, -23.5, then 76.5.
    const Case cases[] = {
        {"lines on both ends, sub-accounts, not 129", L::RunningBalance,
         {QStringLiteral("12"), true, day("2024-01-31"), day("2024-03-15"), {}},
         {"2024-01-31|121|100.000|0.000|100.000", "2024-02-01|121|0.000|30.500|69.500",
          "2024-03-15|1201|12.345|0.000|81.845"},
         "112.345", "30.500"},
        {"whole ledger, both years", L::RunningBalance, {QStringLiteral("121"), false, day("2024-01-01"), day("2024-01-01"), {}},
         {"2024-01-31|121|100.000|0.000|100.000", "2024-02-01|121|0.000|30.500|69.500",
          "2024-04-10|121|0.000|0.000|69.500", "2025-01-10|121|7.000|0.000|76.500"},
         "107.000", "30.500"},
        {"sorted by debit, balance in that order", L::RunningBalance,
         {QStringLiteral("121"), false, {}, {}, QStringLiteral("madeen")},
         {"2024-02-01|121|0.000|30.500|-30.500", "2024-04-10|121|0.000|0.000|-30.500",
          "2025-01-10|121|7.000|0.000|-23.500", "2024-01-31|121|100.000|0.000|76.500"},
         "107.000", "30.500"},
        {"line listing", L::Lines, {QStringLiteral("12"), true, day("2024-05-01"), day("2024-06-30"), {}},
         {"2024-05-15|12|1.000|0.000", "2024-05-16|12|2.000|0.000", "2024-06-01|122|5.000|0.000",
          "2024-06-02|122|0.000|5.000"},
         "8.000", "5.000"},
        {"whole ledger of a parent, not 129", L::RunningBalance, {QStringLiteral("12"), false, {}, {}, {}},
         {"2024-01-31|121|100.000|0.000|100.000", "2024-02-01|121|0.000|30.500|69.500",
          "2024-03-15|1201|12.345|0.000|81.845", "2024-04-10|121|0.000|0.000|81.845", "2024-05-15|12|1.000|0.000|82.845",
          "2024-05-16|12|2.000|0.000|84.845", "2024-06-01|122|5.000|0.000|89.845", "2024-06-02|122|0.000|5.000|84.845",
          "2025-01-10|121|7.000|0.000|91.845"},
         "127.345", "35.500"},
        {"unknown account lists nothing", L::Lines, {QStringLiteral("77"), false, {}, {}, {}}, {}, "0", "0"},
        {"account missing from the chart lists nothing", L::Lines, {QStringLiteral("129"), false, {}, {}, {}}, {}, "0", "0"},
    };
    // Account 129 is outside the chart, so it is never listed here, unlike in AccountMovement.
    AnalyticalLedger ledger(conn());
    // The whole ledger's totals come from the kept account totals while they are ready, and
    // from the lines once they are not.
    for (const bool kept : {true, false}) {
        // Dropping this trigger is what makes KeptTotals report not ready, so the second pass
        // reads totals from the lines.
        if (!kept)
            conn().execute(QStringLiteral("DROP TRIGGER details_kept_del"));
        // The readiness state is checked before the cases, so each pass really tests the source it
        // claims.
        ASSERT_EQ(KeptTotals::ready(conn()), kept);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(kept ? "kept totals" : "the lines");
            const auto r = ledger.show(c.listing, c.inputs);
            QStringList fields{"XDate", "AccNo", "Madeen", "Daeen"};
            if (c.listing == L::RunningBalance)
                fields << "Balance";
            const LedgerRows rows = r.allRows();
            // Both passes must give identical rows and totals.
            EXPECT_EQ(dump(rows, fields), c.rows);
            EXPECT_EQ(r.rowCount(), c.rows.size());
            EXPECT_EQ(r.totals.debit, amt(c.debit));
            EXPECT_EQ(r.totals.credit, amt(c.credit));
            // accountFound follows whether any row was listed; the unknown 77 and the chart-less
            // 129 give false.
            EXPECT_EQ(r.accountFound, !c.rows.isEmpty());
            // Any page, read first or after another, carries the same balances as the whole listing.
            if (rows.rowCount() >= 3) {
                // page takes a start and a count, like QStringList::mid. Balances carry over, so
                // in the first case page(2,1) shows 81.845, not 12.345.
                EXPECT_EQ(dump(r.page(2, 5), fields), c.rows.mid(2, 5));
                EXPECT_EQ(dump(r.page(0, 2), fields), c.rows.mid(0, 2));
                // This page is read right after page(0,2), so a page read after another must not
                // inherit its running state.
                EXPECT_EQ(dump(r.page(2, 1), fields), c.rows.mid(2, 1));
            }
        }
    }
    // upgrade restores the dropped trigger, which the later tests of this shared suite rely on.
    CompanySchema::upgrade(conn());
    EXPECT_TRUE(KeptTotals::ready(conn()));
}

TEST_F(Ledgers, StatementsByBalance)
{
    BalanceSummary summary(conn());
    // 122 balances out and is hidden but counted; 129 is not in the chart and is not counted.
    const auto s = summary.show({QStringLiteral("12"), day("2024-01-01"), day("2024-12-31")});
    // 12, 1201 and 121 are listed with their 2024 totals; 122's 5 debit and 5 credit cancel, so it
    // has no row.
    EXPECT_EQ(dump(s.rows, {"AccNo", "Madeen", "daeen", "Balance"}),
              QStringList({"12|3.000|0.000|3.000", "1201|12.345|0.000|12.345", "121|100.000|30.500|69.500"}));
    // Debits are 3 + 12.345 + 100 + 5 = 120.345 and credits 30.5 + 5 = 35.5, so 122 is counted
    // even though it is hidden.
    EXPECT_EQ(s.debit, amt("120.345"));
    EXPECT_EQ(s.credit, amt("35.500"));

    AccountStatement statement(conn());
    struct Case
    {
        const char *name;
        AccountStatement::Inputs inputs;
        QStringList rows;   // XDate|Madeen|Daeen
        const char *balance;
    };
    // The statement balance is credit minus debit: account 12's debits of 1 and 2 give -3.000.
    // Account 121 over both years gives 30.5 - 107 = -76.500.
    const Case cases[] = {
        {"exactly the account", {QStringLiteral("12"), true, day("2024-01-01"), day("2024-12-31")},
         {"2024-05-15|1.000|0.000", "2024-05-16|2.000|0.000"}, "-3.000"},
        {"a parent without lines of its own", {QStringLiteral("1"), true, day("2024-01-01"), day("2024-12-31")}, {}, "0"},
        {"without dates: every year", {QStringLiteral("121"), false, day("2024-01-01"), day("2024-01-02")},
         {"2024-01-31|100.000|0.000", "2024-02-01|0.000|30.500", "2024-04-10|0.000|0.000", "2025-01-10|7.000|0.000"},
         "-76.500"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = statement.show(c.inputs);
        EXPECT_EQ(dump(r.rows, {"XDate", "Madeen", "Daeen"}), c.rows);
        // The balance is compared as an Amount, so "-3.000" and "0" are parsed like the listing's
        // own values.
        EXPECT_EQ(r.balance(), amt(c.balance));
    }
}

TEST_F(Ledgers, JournalBooks)
{
    MonthlyJournal month(conn());
    // February 2024: the line of account 129 is not listed but is in the totals.
    const auto feb = month.show({2, 2024, {}});
    EXPECT_EQ(dump(feb.rows, {"EntityNo", "AccNo", "Madeen", "Daeen"}),
              QStringList({"1|121|0.000|30.500", "1|13|30.500|0.000", "2|41|0.000|50.000"}));
    // The totals include the 50 on account 129 even though its line is not listed: 30.5 + 50 =
    // 80.5 on each side.
    EXPECT_EQ(feb.debit, amt("80.500"));
    EXPECT_EQ(feb.credit, amt("80.500"));
    // January of 2024 only, not of 2025.
    const auto jan = month.show({1, 2024, {}});
    // Two rows, January 2024 only; the 2025 January lines are not included.
    EXPECT_EQ(jan.rows.rowCount(), 2);
    EXPECT_EQ(jan.monthName(), QStringLiteral("يناير"));
    const auto sorted = month.show({2, 2024, QStringLiteral("Madeen")});
    // Ordered by debit ascending: 121 and 41 have a debit of 0, and 13 has 30.5.
    EXPECT_EQ(dump(sorted.rows, {"AccNo"}), QStringList({"121", "41", "13"}));

    // Numbered per month, entry 1 of February comes after entry 1 and before entry 2 of January.
    YearJournal year(conn());
    const auto y = year.show({2024});
    // By default, entries are numbered within each month, so rows order by month and then by
    // entry.
    EXPECT_TRUE(y.perMonth);
    EXPECT_EQ(dump(y.rows, {"mon", "EntityNo", "AccNo"}).mid(0, 5),
              QStringList({"01|1|121", "01|1|41", "02|1|121", "02|1|13", "02|2|41"}));
    EXPECT_EQ(y.debit, amt("205.845"));
    EXPECT_EQ(y.debit, y.credit);
    // The debit total is 100 + 30.5 + 50 + 12.345 + 1 + 2 + 5 + 5 = 205.845, which includes the
    // unlisted 129 line.
    EXPECT_EQ(y.rows.rowCount(), 16);   // 17 lines in 2024 less the one of account 129

    // A sermethod row of 1 turns off per-month numbering; it is deleted before any check, so the
    // shared data returns to its earlier state.
    conn().execute(QStringLiteral("INSERT INTO sermethod (SerMethod) VALUES (1)"));
    const auto single = year.show({2024});
    conn().execute(QStringLiteral("DELETE FROM sermethod"));
    EXPECT_FALSE(single.perMonth);
    // Numbered across the year, entry 1 has 11 lines in 2024, so at least the first 8 rows are all
    // entry 1.
    EXPECT_EQ(dump(single.rows, {"EntityNo"}).mid(0, 8).join(QLatin1Char(',')), QStringLiteral("1,1,1,1,1,1,1,1"));
}

TEST_F(Ledgers, TrialBalanceAtDate)
{
    TrialBalanceAtDate tb(conn());
    // Only two-digit accounts are rows, and each sums its sub-accounts up to the date, including
    // 129. Account 12 sums to 100 + 50 + 12.345 + 1 = 163.345 in debits; the May 16 line falls
    // after the date and is left out.
    const auto r = tb.show({day("2024-05-15")});
    // The month columns cover the first of the date's month through the date itself.
    EXPECT_EQ(r.monthStart, day("2024-05-01"));
    // 1, 4 and 100 are not two-digit accounts; 11 has no movement; 41 has none in May.
    EXPECT_EQ(dump(r.rows, {"AccNo", "MonMa", "MonDa", "TotMa", "TotDa", "BalMa", "BalDa"}),
              QStringList({"12|1.000|0.000|163.345|30.500|132.845|0.000", "13|0.000|1.000|30.500|1.000|29.500|0.000",
                           "41|0.000|0.000|0.000|162.345|0.000|162.345"}));
    EXPECT_EQ(r.rows.text(0, "AccName"), QStringLiteral("المتداولة"));
    // Through 2024-05-15, debits total 163.345 + 30.5 = 193.845, the same as credits of 30.5 + 1 +
    // 162.345.
    EXPECT_EQ(r.totMa, r.totDa);
    EXPECT_EQ(r.balMa, r.balDa);
}

// Two workstations computing at the same time each get their own rows: nothing is shared.
TEST_F(Ledgers, TwoConnectionsComputeAtOnce)
{
    // Each thread keeps to one connection: thread a uses the main one, and thread b uses this
    // second one.
    auto second = db().openSecondConnection();
    const auto movementRef = AccountMovement(conn()).show({QStringLiteral("12"), day("2024-01-01"), day("2025-12-31")});
    const auto tbRef = TrialBalanceAtDate(conn()).show({day("2024-05-15")});
    // Each flag is written by one thread only and read after join, so the threads share no written
    // state.
    bool same1 = true;
    bool same2 = true;
    // Twenty repeats each, compared against results taken before either thread started.
    std::thread a([&] {
        for (int i = 0; i < 20; ++i) {
            const auto r = AccountMovement(conn()).show({QStringLiteral("12"), day("2024-01-01"), day("2025-12-31")});
            same1 = same1 && dump(r.rows, {"Mon", "TotMa"}) == dump(movementRef.rows, {"Mon", "TotMa"});
        }
    });
    std::thread b([&] {
        for (int i = 0; i < 20; ++i) {
            // The trial balance runs on the second connection at the same time as the movement
            // listing on the first.
            const auto r = TrialBalanceAtDate(*second).show({day("2024-05-15")});
            same2 = same2 && dump(r.rows, {"AccNo", "TotMa"}) == dump(tbRef.rows, {"AccNo", "TotMa"});
        }
    });
    // Both threads are joined before the flags are read.
    a.join();
    b.join();
    EXPECT_TRUE(same1);
    EXPECT_TRUE(same2);
}

// Every exported field is a column of its listing, so no export writes an empty column.
TEST_F(Ledgers, ExportsNameColumnsTheListingsHave)
{
    using L = AnalyticalLedger::Listing;
    // January 1, 2024 is the shared start of the dated listings below.
    const auto span = day("2024-01-01");
    const std::pair<LedgerExport, LedgerRows> exports[] = {
        {LedgerExport::analyticalLines(), AnalyticalLedger(conn()).show(L::Lines, {QStringLiteral("12"), false, {}, {}, {}}).allRows()},
        {LedgerExport::runningBalance(), AnalyticalLedger(conn()).show(L::RunningBalance, {QStringLiteral("12"), false, {}, {}, {}}).allRows()},
        {LedgerExport::balanceSummary(), BalanceSummary(conn()).show({QStringLiteral("1"), span, day("2024-12-31")}).rows},
        {LedgerExport::accountStatement(), AccountStatement(conn()).show({QStringLiteral("121"), false, {}, {}}).rows},
        {LedgerExport::accountMovement(), AccountMovement(conn()).show({QString(), span, day("2024-12-31")}).rows},
        {LedgerExport::monthlyJournal(), MonthlyJournal(conn()).show({1, 2024, {}}).rows},
        {LedgerExport::yearJournal(), YearJournal(conn()).show({2024}).rows},
        {LedgerExport::trialBalanceAtDate(), TrialBalanceAtDate(conn()).show({day("2024-05-15")}).rows},
    };
    for (const auto &[sheet, rows] : exports) {
        SCOPED_TRACE(sheet.fields.join(QLatin1Char(',')).toStdString());
        // Captions must match the fields one for one, except for an export with no header row.
        EXPECT_TRUE(sheet.headerRow == 0 || sheet.captions.size() == sheet.fields.size());
        // Every listing must have rows, so the checks below run against real data.
        EXPECT_GT(rows.rowCount(), 0);
        // columnIndex gives a negative value for a field the rows lack, which would be an empty
        // export column.
        for (const QString &f : sheet.fields)
            EXPECT_GE(rows.columnIndex(f), 0) << f.toStdString();
    }
}

} // namespace
