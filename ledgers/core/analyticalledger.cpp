/*
 * Builds the analytical ledger of an account prefix as a paged listing, either of lines or of
 * lines with a running balance. show checks the inputs and builds a fixed order from an optional
 * sort column taken from a fixed list. How many chart accounts fall under the prefix decides
 * between an exact and a prefix match. Totals come from kept chart totals when the whole ledger is
 * asked and they exist, otherwise from a query. Rows are not read here: a LedgerPager gets the
 * statement parts and binding, and Result::page and allRows read through it.
 */
#include "ledgers/core/analyticalledger.h"

#include "books/core/undatedlines.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerinput.h"
#include "statements/core/ledgersums.h"
#include "store/inputerror.h"
#include "store/ledger/lookups.h"
#include "store/query.h"

namespace {

struct SortField
{
    // The name a caller passes as the sort column.
    const char *name;
    // The qualified column put into the ORDER BY in place of the caller's text.
    const char *expression;
};

// The columns a listing may be ordered by, each with its place in the statement.
constexpr SortField kLineFields[] = {
    {"sn", "a.sn"},         {"mon", "a.mon"},         {"yr", "a.yr"},         {"EntityNo", "a.EntityNo"},
    {"XDate", "a.XDate"},   {"AccNo", "a.AccNo"},     {"Madeen", "a.Madeen"}, {"Daeen", "a.Daeen"},
    {"moredesc", "a.moredesc"}, {"docno", "a.docno"}, {"AName", "b.AName"},
};
// The balance listing can sort by Description but not by sn, mon or yr.
constexpr SortField kBalanceFields[] = {
    {"EntityNo", "a.EntityNo"}, {"XDate", "a.XDate"},     {"AccNo", "a.AccNo"},
    {"Madeen", "a.Madeen"},     {"Daeen", "a.Daeen"},     {"Description", "a.Description"},
    {"moredesc", "a.moredesc"}, {"docno", "a.docno"},     {"AName", "b.AName"},
};

template <size_t N>
QString sortExpression(const SortField (&fields)[N], const QString &column)
{
    for (const SortField &f : fields) {
        // Matched case-insensitively, so "xdate" finds XDate; only the listed expressions reach
        // the statement, never the caller's text.
        if (column.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(f.expression);
    }
    // A name in neither list throws InputError quoting it.
    throw InputError(QStringLiteral("لا يمكن الترتيب حسب «%1»").arg(column));
}

template <size_t N>
QStringList names(const SortField (&fields)[N])
{
    QStringList list;
    for (const SortField &f : fields)
        list << QLatin1String(f.name);
    return list;
}

// The chart accounts under the prefix. One account is the busy case: matching it exactly
// lets the server read its lines in order straight from the index.
QStringList chartAccounts(Connection &company, const QString &prefix, int atMost)
{
    Query q(company);
    q.add(QStringLiteral("Select ano From AccList Where ano Like :X1 Order By ano LIMIT :N"));
    q.bindText(QStringLiteral("X1"), prefix + QLatin1Char('%'));
    q.bindInt(QStringLiteral("N"), atMost);
    q.open();
    QStringList list;
    for (q.first(); !q.eof(); q.next())
        list << q.field(QStringLiteral("ano")).toString();
    return list;
}

} // namespace

LedgerRows AnalyticalLedger::Result::page(int offset, int count) const
{
    // With no pager, as when the account was not found, the result is an empty set carrying the
    // listing's columns.
    return pager ? pager->page(offset, count) : LedgerRows(AnalyticalLedger::listedColumns(listing));
}

LedgerRows AnalyticalLedger::Result::allRows() const
{
    return pager ? pager->all() : LedgerRows(AnalyticalLedger::listedColumns(listing));
}

std::vector<LedgerColumn> AnalyticalLedger::listedColumns(Listing listing)
{
    std::vector<LedgerColumn> c = columns(listing);
    // columns() has no Balance column; only the running-balance listing gets it, placed last.
    if (listing == Listing::RunningBalance)
        c.push_back({LedgerColumns::kBalance, LedgerColumn::Kind::Amount});
    return c;
}

QStringList AnalyticalLedger::sortColumns(Listing listing)
{
    return listing == Listing::Lines ? names(kLineFields) : names(kBalanceFields);
}

QStringList AnalyticalLedger::gridColumns(Listing listing)
{
    if (listing == Listing::Lines)
        return {LedgerColumns::kEntityNo, LedgerColumns::kXDate, LedgerColumns::kAccNo, LedgerColumns::kAName,
                LedgerColumns::kMadeen, LedgerColumns::kDaeen, LedgerColumns::kMoreDesc, LedgerColumns::kDocNo};
    return {LedgerColumns::kEntityNo, LedgerColumns::kXDate, LedgerColumns::kMadeen, LedgerColumns::kDaeen,
            LedgerColumns::kBalance, LedgerColumns::kMoreDesc, LedgerColumns::kDocNo};
}

std::vector<LedgerColumn> AnalyticalLedger::columns(Listing listing)
{
    const auto T = LedgerColumn::Kind::Text;
    const auto I = LedgerColumn::Kind::Integer;
    const auto A = LedgerColumn::Kind::Amount;
    const auto D = LedgerColumn::Kind::Date;
    if (listing == Listing::Lines)
        return {{LedgerColumns::kSn, I},       {LedgerColumns::kMon, T},      {LedgerColumns::kYr, T},
                {LedgerColumns::kEntityNo, I}, {LedgerColumns::kXDate, D},    {LedgerColumns::kAccNo, T},
                {LedgerColumns::kMadeen, A},   {LedgerColumns::kDaeen, A},    {LedgerColumns::kMoreDesc, T},
                {LedgerColumns::kDocNo, T},    {LedgerColumns::kAName, T}};
    return {{LedgerColumns::kSn, I},        {LedgerColumns::kMon, T},         {LedgerColumns::kYr, T},
            {LedgerColumns::kEntityNo, I},  {LedgerColumns::kXDate, D},       {LedgerColumns::kAccNo, T},
            {LedgerColumns::kMadeen, A},    {LedgerColumns::kDaeen, A},       {LedgerColumns::kDescription, T},
            {LedgerColumns::kMoreDesc, T},  {LedgerColumns::kDocNo, T},       {LedgerColumns::kAName, T}};
}

AnalyticalLedger::Result AnalyticalLedger::show(Listing listing, const Inputs &inputs)
{
    Result r;
    r.listing = listing;
    r.inputs = inputs;
    r.inputs.account = LedgerInput::account(inputs.account, true);
    if (inputs.byDate)
        LedgerInput::dateRange(inputs.from, inputs.to);
    // Whatever the sort, the order ends with date, entry and line, so it is the same on every run.
    QString order = QStringLiteral("a.XDate, a.EntityNo, a.sn");
    // Example: sortColumn "madeen" in a Lines listing gives "a.Madeen, a.XDate, a.EntityNo, a.sn".
    if (!inputs.sortColumn.isEmpty())
        order.prepend((listing == Listing::Lines ? sortExpression(kLineFields, inputs.sortColumn)
                                                 : sortExpression(kBalanceFields, inputs.sortColumn))
                      + QStringLiteral(", "));

    if (!r.inputs.account.isEmpty())
        r.accountName = Get_Account_Name(m_company, r.inputs.account);
    r.accountFound = !r.accountName.isEmpty();
    if (!r.accountFound)
        return r;

    // At most 2 is enough to tell exactly one account from any other count; any count but one
    // falls back to LIKE.
    const QStringList accounts = chartAccounts(m_company, r.inputs.account, 2);
    const bool single = accounts.size() == 1;
    const QString filter = single ? QStringLiteral("Where a.AccNo= b.ANO and a.AccNo = :X1 ")
                                  : QStringLiteral("Where a.AccNo= b.ANO and a.AccNo Like :X1 ");
    const QString dateLine = inputs.byDate ? QStringLiteral(" AND a.XDATE>= :dd1 AND a.XDATE<= :DD2") : QString();
    const QString pattern = single ? r.inputs.account : r.inputs.account + QLatin1Char('%');
    const QDate from = inputs.from;
    const QDate to = inputs.to;
    const bool byDate = inputs.byDate;
    // Captures by value because the lambda is stored in the pager and outlives this call's locals.
    auto bind = [pattern, from, to, byDate](Query &q) {
        q.bindText(QStringLiteral("X1"), pattern);
        if (byDate) {
            q.bindDate(QStringLiteral("dd1"), from);
            q.bindDate(QStringLiteral("DD2"), to);
        }
    };

    // The whole ledger's totals need not read every line of a busy account.
    const auto kept = inputs.byDate ? std::nullopt : LedgerSums::keptChartTotal(m_company, r.inputs.account, !single);
    // keptChartTotal is asked only for the whole ledger; a dated range or no kept total falls back
    // to the query.
    if (kept) {
        r.totals.debit = kept->debit;
        r.totals.credit = kept->credit;
    } else {
        Query totals(m_company);
        totals.add(QStringLiteral("SELECT Sum(a.Madeen) as TotMadeen, Sum(a.Daeen) as TotDaeen "))
            .add(QStringLiteral("From Details a, AccList b"))
            .add(filter)
            .add(dateLine);
        bind(totals);
        totals.open();
        r.totals.debit = totals.field(QStringLiteral("TotMadeen")).toAmount();
        r.totals.credit = totals.field(QStringLiteral("TotDaeen")).toAmount();
    }

    LedgerPager::Statement s;
    s.select = listing == Listing::Lines
        ? QStringLiteral("SELECT a.sn, a.mon, a.yr, a.EntityNo, a.XDate, a.AccNo, a.Madeen, a.Daeen, a.moredesc, "
                         "a.docno, b.AName ")
        : QStringLiteral("SELECT a.sn, a.mon, a.yr, a.EntityNo, a.XDate, a.AccNo, a.Madeen, a.Daeen, a.Description, "
                         "a.moredesc, a.docno, b.AName ");
    // The pager filters with the same text and parameters as the totals query.
    s.from = QStringLiteral("From Details a, AccList b ") + filter + dateLine;
    // The pager keys on the line's sn; joinBack uses p.k to reach the line and its account name
    // again.
    s.key = QStringLiteral("a.sn");
    s.joinBack = QStringLiteral("Join Details a On a.sn = p.k Join AccList b On b.ANO = a.AccNo");
    s.orderBy = order;
    if (listing == Listing::RunningBalance)
        s.balanceTerm = QStringLiteral("IFNULL(a.Madeen, 0) - IFNULL(a.Daeen, 0)");
    s.bind = bind;
    s.columns = columns(listing);
    r.pager = std::make_shared<LedgerPager>(m_company, std::move(s));
    // Only a dated listing gets the notice of lines left out for their dates.
    if (inputs.byDate)
        r.leftOut = UndatedLines::notice(UndatedLines::count(m_company, {r.inputs.account, !single}));
    return r;
}
