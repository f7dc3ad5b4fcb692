/*
 * Lists one month of journal lines with that month's debit and credit totals. show checks the
 * month and year, then turns an optional sort name into an ORDER BY through the kFields table.
 * Under a StoredDates guard it reads the month's lines, joined to the account list, into
 * LedgerRows, and sums the same month over Details alone. sortColumns offers exactly the names of
 * that same table, so any name it offers resolves in show.
 */
#include "ledgers/core/monthlyjournal.h"

#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerinput.h"
#include "ledgers/core/storeddates.h"
#include "store/bookcalendar.h"
#include "store/inputerror.h"
#include "store/query.h"

namespace {

// Pairs a sort name a caller may pass with the SQL expression it orders by. The alias a is the
// Details table and b the account list, as the query below declares.
struct SortField
{
    const char *name;
    const char *expression;
};

constexpr SortField kFields[] = {
    {"sn", "a.sn"},         {"EntityNo", "a.EntityNo"}, {"XDate", "a.XDate"},       {"AccNo", "a.AccNo"},
    {"Madeen", "a.Madeen"}, {"Daeen", "a.Daeen"},       {"Description", "a.Description"},
    {"AName", "b.AName"},   {"docno", "a.docno"},       {"moredesc", "a.moredesc"},
};

} // namespace


QStringList MonthlyJournal::sortColumns()
{
    QStringList list;
    for (const SortField &f : kFields)
        list << QLatin1String(f.name);
    return list;
}

QStringList MonthlyJournal::gridColumns()
{
    return {LedgerColumns::kEntityNo, LedgerColumns::kXDate,       LedgerColumns::kAccNo,
            LedgerColumns::kAName,    LedgerColumns::kMadeen,      LedgerColumns::kDaeen,
            LedgerColumns::kDescription, LedgerColumns::kDocNo,    LedgerColumns::kMoreDesc};
}

MonthlyJournal::Result MonthlyJournal::show(const Inputs &inputs)
{
    LedgerInput::month(inputs.month);
    LedgerInput::year(inputs.year);
    // Default order is entry, then date, then line.
    QString order = QStringLiteral("a.EntityNo, a.XDate, a.sn");
    if (!inputs.sortColumn.isEmpty()) {
        QString expression;
        // Names match in any letter case, so "aname" selects b.AName.
        for (const SortField &f : kFields) {
            if (inputs.sortColumn.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
                expression = QLatin1String(f.expression);
        }
        // An unknown sort name throws InputError, naming it, before any query runs.
        if (expression.isEmpty())
            throw InputError(QStringLiteral("لا يمكن الترتيب حسب «%1»").arg(inputs.sortColumn));
        // The chosen field leads, and date, entry and line break ties. Sorting by "AName" gives
        // "b.AName, a.XDate, a.EntityNo, a.sn".
        order = expression + QStringLiteral(", a.XDate, a.EntityNo, a.sn");
    }
    Result r;
    r.inputs = inputs;
    // Both queries bind the month as BookCalendar's code and the year as text.
    const QString mon = BookCalendar::monthCode(inputs.month);
    const QString year = QString::number(inputs.year);

    // The guard lives until show returns, so both queries read dates as stored, and the session
    // mode is set back afterwards.
    const StoredDates storedDates(m_company);
    Query q(m_company);
    // The join with AccList drops lines whose account is not in the chart. The totals query below
    // has no join, so its sums can exceed those of the listed rows.
    q.add(QStringLiteral("SELECT a.sn, a.mon, a.yr, a.EntityNo, a.XDate,a.AccNo,a.Madeen,a.Daeen, a.Description, "
                         "b.AName, a.docno, a.moredesc "))
        .add(QStringLiteral("From Details a, AccList b"))
        .add(QStringLiteral("Where a.AccNo= b.ANO and a.MON = :X1 AND a.YR= :X3 "))
        .add(QStringLiteral("Order By ") + order);
    q.bindText(QStringLiteral("X1"), mon);
    q.bindText(QStringLiteral("X3"), year);
    q.open();
    const auto T = LedgerColumn::Kind::Text;
    const auto I = LedgerColumn::Kind::Integer;
    const auto A = LedgerColumn::Kind::Amount;
    const auto D = LedgerColumn::Kind::Date;
    // One column kind per selected field, in the SELECT list's order.
    r.rows = LedgerRows::fromQuery(
        q, {{LedgerColumns::kSn, I},     {LedgerColumns::kMon, T},         {LedgerColumns::kYr, T},
            {LedgerColumns::kEntityNo, I}, {LedgerColumns::kXDate, D},     {LedgerColumns::kAccNo, T},
            {LedgerColumns::kMadeen, A}, {LedgerColumns::kDaeen, A},       {LedgerColumns::kDescription, T},
            {LedgerColumns::kAName, T},  {LedgerColumns::kDocNo, T},       {LedgerColumns::kMoreDesc, T}});

    Query totals(m_company);
    totals.add(QStringLiteral("SELECT Sum(Madeen) as TotMadeen, Sum(Daeen) as TotDaeen "))
        .add(QStringLiteral("From Details a"))
        .add(QStringLiteral("Where a.MON = :X1  AND a.YR= :X3 "));
    totals.bindText(QStringLiteral("X1"), mon);
    totals.bindText(QStringLiteral("X3"), year);
    totals.open();
    r.debit = totals.field(QStringLiteral("TotMadeen")).toAmount();
    r.credit = totals.field(QStringLiteral("TotDaeen")).toAmount();
    return r;
}
