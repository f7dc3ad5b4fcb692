// Lines an older workstation dated under a lenient mode (a day 0, a month 0, 30 February):
// every listing shows them with their stored text, in the place the server's own comparison
// gives them, and counts them wherever the server's range takes them in.
#include "ledgers/core/accountstatement.h"
#include "ledgers/core/analyticalledger.h"
#include "ledgers/core/monthlyjournal.h"
#include "ledgers/core/yearjournal.h"
#include "ledgers/layouts/monthlyjournalreport.h"
#include "store/query.h"
#include "tests/support/companydatabasetest.h"

#include <functional>

namespace {

// Fixture that seeds, once for the whole suite, a three-level chart (1, 12, 121) and seven journal
// lines on account 121. Four lines carry ordinary dates and three carry day 0, month 0 or 30
// February.
class LegacyDates : public CompanyDatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        CompanyDatabaseTest::SetUpTestSuite();
        Connection &c = conn();
        c.execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES ('1','الاصول',1), ('12','المتداولة',2), "
                                 "('121','الخزينة',3)"));
        // Only under this mode does the server keep 2024-02-30, 2024-03-00 and 2024-00-00 as
        // written, and the insert that follows relies on it.
        c.execute(QStringLiteral("SET SESSION sql_mode='ALLOW_INVALID_DATES'"));
        // entityno, mon, xdate, debit, credit: entries 4 and 5 of March lie in the opposite
        // order by number and by date.
        c.execute(QStringLiteral(
            "INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen, description) VALUES "
            "('MJ', '', 1, '01', '2024', '2024-01-15', '121', 0, 3, 'a'), "
            "('MJ', '', 2, '02', '2024', '2024-02-28', '121', 10, 0, 'b'), "
            "('MJ', '', 3, '02', '2024', '2024-02-30', '121', 20, 0, 'c'), "
            "('MJ', '', 4, '03', '2024', '2024-03-05', '121', 1, 0, 'd'), "
            "('MJ', '', 5, '03', '2024', '2024-03-00', '121', 0, 5, 'e'), "
            "('MJ', '', 6, '01', '2024', '2024-00-00', '121', 100, 0, 'f'), "
            "('MJ', '', 7, '04', '2024', '2024-04-01', '121', 2, 0, 'g')"));
        // Restores the mode the application's connections use, so the tests below read the lines
        // under the normal mode and not under the lenient one that stored them.
        c.execute(QStringLiteral("SET SESSION sql_mode='%1'").arg(QLatin1String(Connection::sessionSqlMode())));
    }

    static QDate day(int y, int m, int d) { return QDate(y, m, d); }

    // Gathers one field's text from each row, in row order, so comparing against a list checks
    // both the values and their order.
    static QStringList column(const LedgerRows &rows, const QString &name)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.text(r, name);
        return out;
    }
};

TEST_F(LegacyDates, ListingsShowThemWhereTheServerComparesThem)
{
    using S = QStringList;
    // The server compares the stored text part by part, so 2024-00-00 sorts before 2024-01-15, and
    // 2024-03-00 falls between 2024-02-30 and 2024-03-05.
    const S wholeYear{"2024-00-00", "2024-01-15", "2024-02-28", "2024-02-30", "2024-03-00", "2024-03-05", "2024-04-01"};
    // The range 2024-02-01 to 2024-03-31 takes in 2024-02-30 and 2024-03-00, because the server
    // compares them as they are stored.
    const S februaryToMarch{"2024-02-28", "2024-02-30", "2024-03-00", "2024-03-05"};
    const struct
    {
        const char *name;
        std::function<LedgerRows()> rows;
        QStringList dates;
        QStringList balances;   // running balance, when the listing has one
    } cases[] = {
        {"running balance, whole ledger",
         [] {
             // The balance adds debit and subtracts credit in date order: f gives 100, a gives 97,
             // b 107, c 127, e 122, d 123 and g 125.
             return AnalyticalLedger(conn())
                 .show(AnalyticalLedger::Listing::RunningBalance, {QStringLiteral("121"), false, {}, {}, {}})
                 .allRows();
         },
         wholeYear,
         {"100.000", "97.000", "107.000", "127.000", "122.000", "123.000", "125.000"}},
        {"running balance, February to March",
         [] {
             // The listing under account 12 shows the lines of 121. Its balance starts from the
             // first line in the range, 10 for b rather than 107 carried from January, then goes
             // to 30, 25 (after e's credit of 5) and 26.
             return AnalyticalLedger(conn())
                 .show(AnalyticalLedger::Listing::RunningBalance, {QStringLiteral("12"), true, day(2024, 2, 1), day(2024, 3, 31), {}})
                 .allRows();
         },
         februaryToMarch,
         {"10.000", "30.000", "25.000", "26.000"}},
        {"line listing sorted by date",
         [] {
             // Sorting by XDate gives the running balance's order. The journals below pick lines
             // by their stored month, so entry 6 (mon 01, date 2024-00-00) sits with January. The
             // year journal orders by month and then by number, which puts 2024-01-15 before
             // 2024-00-00 and entry 4 (03-05) before entry 5 (03-00).
             return AnalyticalLedger(conn())
                 .show(AnalyticalLedger::Listing::Lines,
                       {QStringLiteral("121"), true, day(2024, 2, 1), day(2024, 3, 31), QStringLiteral("XDate")})
                 .allRows();
         },
         februaryToMarch,
         {}},
        {"journal of February", [] { return MonthlyJournal(conn()).show({2, 2024, {}}).rows; }, {"2024-02-28", "2024-02-30"}, {}},
        {"journal of March by date",
         [] { return MonthlyJournal(conn()).show({3, 2024, QStringLiteral("XDate")}).rows; },
         {"2024-03-00", "2024-03-05"},
         {}},
        {"one-account statement, whole ledger",
         [] { return AccountStatement(conn()).show({QStringLiteral("121"), false, {}, {}}).rows; },
         wholeYear,
         {}},
        {"one-account statement, February to March",
         [] { return AccountStatement(conn()).show({QStringLiteral("121"), true, day(2024, 2, 1), day(2024, 3, 31)}).rows; },
         februaryToMarch,
         {}},
        {"year journal by month and number",
         [] { return YearJournal(conn()).show({2024}).rows; },
         {"2024-01-15", "2024-00-00", "2024-02-28", "2024-02-30", "2024-03-05", "2024-03-00", "2024-04-01"},
         {}},
    };
    // Each case runs under its name through SCOPED_TRACE. ASSERT_NO_THROW ends the test at the
    // first listing that throws, since its rows would be empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerRows rows;
        ASSERT_NO_THROW(rows = c.rows());
        EXPECT_EQ(column(rows, QStringLiteral("XDate")), c.dates);
        // Only listings that were given expected balances have their Balance column compared.
        if (!c.balances.isEmpty()) {
            EXPECT_EQ(column(rows, QStringLiteral("Balance")), c.balances);
        }
    }
}

TEST_F(LegacyDates, TotalsCountThemAndThePrintedJournalShowsTheStoredText)
{
    // Debit 31 is 10 + 20 + 1 from b, c and d, and credit 5 is e, so both in-range lines with
    // invalid dates are counted in the totals.
    const auto statement = AccountStatement(conn()).show({QStringLiteral("121"), true, day(2024, 2, 1), day(2024, 3, 31)});
    EXPECT_EQ(statement.debit, Amount::parse(QStringLiteral("31")));
    EXPECT_EQ(statement.credit, Amount::parse(QStringLiteral("5")));

    // The printed February journal shows the valid date as day/month/year, while 2024-02-30 keeps
    // its stored text.
    const auto journal = MonthlyJournal(conn()).show({2, 2024, {}});
    const ReportRows printed = MonthlyJournalReport::rows(journal);
    const int date = printed.columnIndex(QStringLiteral("XDate"));
    // The count is asserted before rows 0 and 1 are read.
    ASSERT_EQ(printed.rowCount(), 2);
    EXPECT_EQ(printed.value(0, date), QStringLiteral("28/02/2024"));
    EXPECT_EQ(printed.value(1, date), QStringLiteral("2024-02-30"));
}

} // namespace
