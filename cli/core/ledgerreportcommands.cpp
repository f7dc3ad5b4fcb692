/*
 * Provides the ledger report commands for the command line. Ledger_Report_Commands lists each
 * command's name, help text, option forms and handler. Each handler reads its options, runs one
 * ledger query over the Connection and returns a ReportOutput. The output holds a spreadsheet
 * header and typed rows, plus a writePdf callback that captures the query result and heading by
 * value and renders the matching layout only when called. Where the query reports leftOut, that is
 * set as the notice. The analytical handler streams rows through eachRow page by page instead of
 * filling rows.
 */
#include "cli/core/ledgerreportcommands.h"

#include "ledgers/core/accountmovement.h"
#include "ledgers/core/accountstatement.h"
#include "ledgers/core/analyticalledger.h"
#include "ledgers/core/balancesummary.h"
#include "ledgers/core/ledgerinput.h"
#include "ledgers/core/monthlyjournal.h"
#include "ledgers/core/trialbalanceatdate.h"
#include "ledgers/core/yearjournal.h"
#include "reports/core/renderpdf.h"
#include "ledgers/layouts/accountmovementreport.h"
#include "ledgers/layouts/accountstatementreport.h"
#include "ledgers/layouts/analyticallinesreport.h"
#include "ledgers/layouts/balancesummaryreport.h"
#include "ledgers/layouts/monthlyjournalreport.h"
#include "ledgers/layouts/runningbalancereport.h"
#include "ledgers/layouts/trialbalanceatdatereport.h"
#include "ledgers/layouts/yearjournalreport.h"
#include "store/inputerror.h"

#include <tuple>

namespace {

const QString kAccount = QStringLiteral("--account");
const QString kFrom = QStringLiteral("--from");
const QString kTo = QStringLiteral("--to");

// Row r's cells in the columns given, typed for the spreadsheet; dates as yyyy-mm-dd text.
ReportOutput::Row gridCells(const LedgerRows &rows, int r, const std::vector<int> &index)
{
    ReportOutput::Row cells;
    cells.reserve(index.size());
    for (int c : index) {
        const LedgerValue &v = rows.value(r, c);
        if (const auto *a = std::get_if<Amount>(&v))
            cells.emplace_back(*a);
        else if (const auto *i = std::get_if<qint64>(&v))
            cells.emplace_back(std::int64_t(*i));
        else
            cells.emplace_back(LedgerRows::plainText(v));
    }
    return cells;
}

// Builds an empty LedgerRows over the columns only to use its columnIndex lookup, giving one index
// per grid name in grid order.
std::vector<int> gridIndex(const std::vector<LedgerColumn> &columns, const QStringList &grid)
{
    const LedgerRows empty(columns);
    std::vector<int> index;
    for (const QString &g : grid)
        index.push_back(empty.columnIndex(g));
    return index;
}

// The grid's columns of the rows.
ReportOutput gridOutput(const LedgerRows &rows, const QStringList &grid)
{
    ReportOutput out;
    out.header = grid;
    const std::vector<int> index = gridIndex(rows.columns(), grid);
    // Reserves one row per result row before copying.
    out.rows.reserve(size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r)
        out.rows.push_back(gridCells(rows, r, index));
    return out;
}

// Lines read from the listing a page at a time.
constexpr int kStreamPage = 10000;

// Only the company name and the footer go into the report heading.
LedgerReportParts::Heading headingOf(const ReportHeadingText &h)
{
    return {h.companyName, h.footer};
}

QString accountOption(const CliOptions &o, bool required)
{
    // Takes --account as a required option or an optional one; the flag handed to
    // LedgerInput::account is the inverse of `required`.
    return LedgerInput::account(required ? o.required(kAccount) : o.value(kAccount), !required);
}

// Both dates or neither.
bool datesGiven(const CliOptions &o)
{
    // Exactly one of the two dates is refused; the result is true only when both are given.
    if (o.has(kFrom) != o.has(kTo))
        o.refuse(QStringLiteral("give both --from and --to, or neither"));
    return o.has(kFrom);
}

ReportOutput movement(Connection &c, const CliOptions &o, const ReportHeadingText &h)
{
    // The dates come straight from dateRange, since the movement form makes both of them required.
    const auto [from, to] = o.dateRange(kFrom, kTo);
    const auto r = AccountMovement(c).show({accountOption(o, false), from, to});
    ReportOutput out = gridOutput(r.rows, AccountMovement::gridColumns());
    // The lambda copies the result, so the PDF can still be written after this handler has
    // returned.
    out.writePdf = [r, heading = headingOf(h)](const QString &path) {
        return Render_Pdf(AccountMovementReport::definition(r, heading), AccountMovementReport::rows(r), path);
    };
    out.notice = r.leftOut;
    return out;
}

ReportOutput analytical(Connection &c, const CliOptions &o, const ReportHeadingText &h)
{
    // Defaults to balance; any value other than balance or lines is refused.
    const QString listing = o.value(QStringLiteral("--listing"), QStringLiteral("balance"));
    if (listing != QLatin1String("balance") && listing != QLatin1String("lines"))
        o.refuse(QStringLiteral("--listing takes balance or lines, not %1").arg(listing));
    const auto kind = listing == QLatin1String("lines") ? AnalyticalLedger::Listing::Lines
                                                        : AnalyticalLedger::Listing::RunningBalance;
    AnalyticalLedger::Inputs in;
    in.account = accountOption(o, true);
    in.byDate = datesGiven(o);
    if (in.byDate)
        std::tie(in.from, in.to) = o.dateRange(kFrom, kTo);
    in.sortColumn = o.value(QStringLiteral("--sort"));
    const auto r = AnalyticalLedger(c).show(kind, in);
    // An unknown account ends the command with an InputError instead of printing an empty listing.
    if (!r.accountFound)
        throw InputError(LedgerInput::unknownAccountMessage(in.account));
    ReportOutput out;
    out.header = AnalyticalLedger::gridColumns(kind);
    // An account's lines can run to hundreds of thousands: the file takes them page by page.
    out.eachRow = [r, index = gridIndex(AnalyticalLedger::listedColumns(kind), out.header)](
                      const std::function<void(const ReportOutput::Row &)> &write) {
        for (int offset = 0; offset < r.rowCount(); offset += kStreamPage) {
            const LedgerRows page = r.page(offset, kStreamPage);
            for (int row = 0; row < page.rowCount(); ++row)
                write(gridCells(page, row, index));
            if (page.rowCount() < kStreamPage)
                break;
        }
    };
    out.writePdf = [r, kind, heading = headingOf(h)](const QString &path) {
        // The PDF loads every line at once, unlike the page-by-page file output.
        const LedgerRows rows = r.allRows();
        if (kind == AnalyticalLedger::Listing::Lines)
            return Render_Pdf(AnalyticalLinesReport::definition(r, heading), AnalyticalLinesReport::rows(rows), path);
        return Render_Pdf(RunningBalanceReport::definition(r, heading), RunningBalanceReport::rows(rows), path);
    };
    out.notice = r.leftOut;
    return out;
}

ReportOutput byBalance(Connection &c, const CliOptions &o, const ReportHeadingText &h)
{
    // With --exact the report is one account's statement, with optional dates. Without it, it is a
    // balance summary over the required date range.
    if (o.has(QStringLiteral("--exact"))) {
        AccountStatement::Inputs in;
        in.account = accountOption(o, true);
        in.byDate = datesGiven(o);
        if (in.byDate)
            std::tie(in.from, in.to) = o.dateRange(kFrom, kTo);
        const auto r = AccountStatement(c).show(in);
        if (!r.accountFound)
            throw InputError(LedgerInput::unknownAccountMessage(in.account));
        ReportOutput out = gridOutput(r.rows, AccountStatement::gridColumns());
        out.writePdf = [r, heading = headingOf(h)](const QString &path) {
            return Render_Pdf(AccountStatementReport::definition(r, heading), AccountStatementReport::rows(r), path);
        };
        out.notice = r.leftOut;
    return out;
    }
    const auto [from, to] = o.dateRange(kFrom, kTo);
    const auto r = BalanceSummary(c).show({accountOption(o, false), from, to});
    ReportOutput out = gridOutput(r.rows, BalanceSummary::gridColumns());
    out.writePdf = [r, heading = headingOf(h)](const QString &path) {
        return Render_Pdf(BalanceSummaryReport::definition(r, heading), BalanceSummaryReport::rows(r), path);
    };
    out.notice = r.leftOut;
    return out;
}

ReportOutput journalMonth(Connection &c, const CliOptions &o, const ReportHeadingText &h)
{
    // Month and year are read as integers; --sort may be empty. This report sets no notice.
    const auto r = MonthlyJournal(c).show(
        {o.integer(QStringLiteral("--month")), o.integer(QStringLiteral("--year")), o.value(QStringLiteral("--sort"))});
    ReportOutput out = gridOutput(r.rows, MonthlyJournal::gridColumns());
    out.writePdf = [r, heading = headingOf(h)](const QString &path) {
        return Render_Pdf(MonthlyJournalReport::definition(r, heading), MonthlyJournalReport::rows(r), path);
    };
    return out;
}

ReportOutput journalYear(Connection &c, const CliOptions &o, const ReportHeadingText &h)
{
    // Only the year is read, and no notice is set.
    const auto r = YearJournal(c).show({o.integer(QStringLiteral("--year"))});
    ReportOutput out = gridOutput(r.rows, YearJournal::gridColumns());
    out.writePdf = [r, heading = headingOf(h)](const QString &path) {
        return Render_Pdf(YearJournalReport::definition(r, heading), YearJournalReport::rows(r), path);
    };
    return out;
}

ReportOutput tbAtDate(Connection &c, const CliOptions &o, const ReportHeadingText &h)
{
    // A single date is read for the trial balance.
    const auto r = TrialBalanceAtDate(c).show({o.date(QStringLiteral("--date"))});
    ReportOutput out = gridOutput(r.rows, TrialBalanceAtDate::gridColumns());
    out.writePdf = [r, heading = headingOf(h)](const QString &path) {
        return Render_Pdf(TrialBalanceAtDateReport::definition(r, heading), TrialBalanceAtDateReport::rows(r), path);
    };
    out.notice = r.leftOut;
    return out;
}

} // namespace

std::vector<ReportCommandEntry> Ledger_Report_Commands()
{
    const QString month = QStringLiteral("--month");
    const QString year = QStringLiteral("--year");
    const QString sort = QStringLiteral("--sort");
    const QString exact = QStringLiteral("--exact");
    // Builds a single form from required and optional options, leaving its last three fields
    // empty.
    const auto form = [](QStringList required, QStringList optional = {}) {
        return std::vector<ReportForm>{{std::move(required), std::move(optional), {}, {}, {}}};
    };
    // by-balance is the only command with two forms. The first requires the dates; the second
    // carries --exact in its last fields and requires only the account. They match the two
    // branches of byBalance.
    return {
        {QStringLiteral("movement"), QStringLiteral("an account and its sub-accounts month by month (empty account: all)"),
         form({kFrom, kTo}, {kAccount}), movement},
        {QStringLiteral("analytical"),
         QStringLiteral("every line of an account with the balance after it (--listing lines: the plain listing); "
                        "without dates the whole ledger"),
         form({kAccount}, {kFrom, kTo, QStringLiteral("--listing"), sort}), analytical},
        {QStringLiteral("by-balance"),
         QStringLiteral("each account under a number with its balance (--exact: the lines of exactly one account)"),
         {{{kFrom, kTo}, {kAccount}, {}, {}, QStringLiteral("each account under a number with its balance")},
          {{kAccount}, {kFrom, kTo}, {exact}, exact, QStringLiteral("the lines of exactly one account, without dates all of them")}},
         byBalance},
        {QStringLiteral("journal-month"), QStringLiteral("the journal book of one month"), form({month, year}, {sort}),
         journalMonth},
        {QStringLiteral("journal-year"), QStringLiteral("every entry of one year"), form({year}), journalYear},
        {QStringLiteral("tb-at-date"), QStringLiteral("the general trial balance of the two-digit accounts at a date"),
         form({QStringLiteral("--date")}), tbAtDate},
    };
}
