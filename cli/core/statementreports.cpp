/*
 * Builds the command-line report commands for the trial balances and the final statements. Each
 * entry pairs a command name, its help line, the option forms it accepts and a function that reads
 * the options, computes the figures and returns a ReportOutput. The table rows are filled at once,
 * but the PDF layout is put off: printed() attaches a writePdf closure that holds a copy of the
 * computed result and builds the layout definition and rows only when it is called with a path.
 * statement() makes one such function per StatementKind and chooses the printed layout by kind.
 */
#include "cli/core/statementreports.h"

#include "cli/core/reportcommand.h"
#include "reports/core/renderpdf.h"
#include "statements/layouts/balancesheetreport.h"
#include "statements/layouts/periodtrialbalancereport.h"
#include "statements/layouts/sidebysidestatementreport.h"
#include "statements/layouts/statementlistreport.h"
#include "statements/layouts/trialbalancereport.h"
#include "statements/core/finalstatement.h"
#include "statements/core/periodtrialbalance.h"
#include "statements/core/statementcolumns.h"
#include "statements/core/trialbalance.h"
#include "store/bookcalendar.h"
#include "store/connection.h"

#include <functional>
#include <tuple>

namespace {

// The calendar's year bounds limit every --year, --from, --to and --date option read in this file.
constexpr int kFirstYear = BookCalendar::kFirstYear;
constexpr int kLastYear = BookCalendar::kLastYear;

// Account number and name come first. The previous debit and credit follow only when previous is
// set. Debit, credit, balance debit and balance credit come last. The caller passes the header
// that matches this choice: six columns without the previous columns, eight with them.
ReportOutput sheetTable(const QStringList &header, const std::vector<SheetLine> &lines, bool previous)
{
    ReportOutput t;
    t.header = header;
    for (const SheetLine &l : lines) {
        std::vector<SpreadsheetCell> row{l.accNo, l.accName};
        if (previous) {
            row.emplace_back(l.prevDebit);
            row.emplace_back(l.prevCredit);
        }
        for (const Amount &a : {l.debit, l.credit, l.balanceDebit, l.balanceCredit})
            row.emplace_back(a);
        t.rows.push_back(std::move(row));
    }
    return t;
}

// Debit lines are written before credit lines. Each row holds its amount in one of the last two
// columns and an empty Amount in the other. The first column carries the letter shown for each
// side.
ReportOutput statementTable(const FinalStatement::Result &r)
{
    ReportOutput t;
    t.header = StatementColumns::statementLines();
    for (const auto &l : r.debitLines)
        t.rows.push_back({QStringLiteral("M"), l.accNo, l.accName, l.amount, Amount()});
    for (const auto &l : r.creditLines)
        t.rows.push_back({QStringLiteral("D"), l.accNo, l.accName, Amount(), l.amount});
    return t;
}

// The printed report is laid out only for a PDF: a CSV of every leaf need not lay them out.
template <typename Layout>
ReportOutput printed(ReportOutput output, Layout layout)
{
    // The closure captures layout by value, so the result it holds lives as long as the returned
    // output, and the PDF can be written after this call returns.
    output.writePdf = [layout](const QString &path) {
        const auto [definition, rows] = layout();
        return Render_Pdf(definition, rows, path);
    };
    return output;
}

// --level is read within 1 to 5, with 1 passed as the fallback. Unless --all-dates is given, the
// balance is by date and --from and --to are read as one range within the calendar years. With
// --all-dates, from and to are left as Inputs has them.
ReportOutput trialBalance(Connection &company, const CliOptions &o, const ReportHeadingText &heading)
{
    TrialBalance::Inputs in;
    in.level = o.integer(QStringLiteral("--level"), 1, 5, 1);
    in.byDate = !o.has(QStringLiteral("--all-dates"));
    if (in.byDate)
        std::tie(in.from, in.to) = o.dateRange(QStringLiteral("--from"), QStringLiteral("--to"), kFirstYear, kLastYear);
    const TrialBalance::Result r = TrialBalance::compute(company, in);
    ReportOutput out = printed(sheetTable(StatementColumns::trialBalance(), r.rows, true),
                               [name = heading.companyName, r] {
                                   return std::pair{TrialBalanceReport::definition(name, r), TrialBalanceReport::rows(r)};
                               });
    // The computation's leftOut is passed on as the output's notice.
    out.notice = r.leftOut;
    return out;
}

ReportOutput periodTrialBalance(Connection &company, const CliOptions &o, const ReportHeadingText &heading)
{
    // Both options are required by the tb-period form. The date is read within the same year
    // bounds as --year.
    const PeriodTrialBalance::Inputs in{o.integer(QStringLiteral("--year"), kFirstYear, kLastYear),
                                        o.date(QStringLiteral("--date"), kFirstYear, kLastYear)};
    const PeriodTrialBalance::Result r = PeriodTrialBalance::compute(company, in);
    // This table has no previous-balance columns.
    ReportOutput out = printed(sheetTable(StatementColumns::periodTrialBalance(), r.rows, false),
                               [name = heading.companyName, r] {
                                   return std::pair{PeriodTrialBalanceReport::definition(name, r), PeriodTrialBalanceReport::rows(r)};
                               });
    out.notice = r.leftOut;
    return out;
}

// A final statement of a year, or of a month where the statement is monthly, laid out as its
// kind is printed.
std::function<ReportOutput(Connection &, const CliOptions &, const ReportHeadingText &)> statement(StatementKind kind)
{
    // kind is captured by value, so each command entry keeps its own statement kind.
    return [kind](Connection &company, const CliOptions &o, const ReportHeadingText &heading) {
        FinalStatement::Inputs in;
        in.kind = kind;
        in.period.year = o.integer(QStringLiteral("--year"), kFirstYear, kLastYear);
        // --month is read only for kinds whose traits mark them monthly. For the yearly kinds the
        // period's month is left as Inputs sets it.
        if (StatementTraits::of(in.kind).monthly)
            in.period.month = o.integer(QStringLiteral("--month"), 1, 12);
        const FinalStatement::Result r = FinalStatement::compute(company, in);
        const SideBySideStatementReport::Header header{heading.companyName, QString(), heading.footer};
        // Trading and operating cost print side by side, and the balance sheet has its own layout.
        // Every other kind falls to the list layout, which takes only the company name; here that
        // means revenues-expenses and profit-loss.
        switch (in.kind) {
        case StatementKind::Trading:
        case StatementKind::OperatingCost:
            return printed(statementTable(r), [header, r] {
                return std::pair{SideBySideStatementReport::definition(header, r), SideBySideStatementReport::rows(r)};
            });
        case StatementKind::BalanceSheet:
            return printed(statementTable(r), [header, r] {
                return std::pair{BalanceSheetReport::definition(header, r), BalanceSheetReport::rows(r)};
            });
        default:
            return printed(statementTable(r), [name = heading.companyName, r] {
                return std::pair{StatementListReport::definition(name, r), StatementListReport::rows(r)};
            });
        }
    };
}

} // namespace

// Each entry gives the command name, its help text, its accepted forms and its handler. only()
// builds a single form holding just the required options, with the other four parts empty. tb
// alone has two forms: one requiring --from and --to alongside --level, and one naming --all-dates
// alongside --level with nothing required.
std::vector<ReportCommandEntry> Statement_Report_Commands()
{
    const QString year = QStringLiteral("--year");
    const QString month = QStringLiteral("--month");
    const QString level = QStringLiteral("--level");
    const QString allDates = QStringLiteral("--all-dates");
    const auto only = [](QStringList required) { return std::vector<ReportForm>{{std::move(required), {}, {}, {}, {}}}; };
    return {
        {QStringLiteral("tb"),
         QStringLiteral("the trial balance of one chart level: previous balance, movement and balance (--all-dates: every line)"),
         {{{QStringLiteral("--from"), QStringLiteral("--to")}, {level}, {}, {}, {}},
          {{}, {level}, {allDates}, allDates, {}}},
         trialBalance},
        {QStringLiteral("tb-period"), QStringLiteral("the trial balance of one year up to a date"),
         only({year, QStringLiteral("--date")}), periodTrialBalance},
        {QStringLiteral("trading"), QStringLiteral("the trading account of a year"), only({year}),
         statement(StatementKind::Trading)},
        {QStringLiteral("revenues-expenses"), QStringLiteral("the revenues and expenses account of a month"),
         only({year, month}), statement(StatementKind::RevenuesExpenses)},
        {QStringLiteral("profit-loss"), QStringLiteral("the profit and loss account of a month"), only({year, month}),
         statement(StatementKind::ProfitLoss)},
        {QStringLiteral("operating-cost"), QStringLiteral("the operating cost account of a year"), only({year}),
         statement(StatementKind::OperatingCost)},
        {QStringLiteral("balance-sheet"), QStringLiteral("the balance sheet of a year"), only({year}),
         statement(StatementKind::BalanceSheet)},
    };
}
