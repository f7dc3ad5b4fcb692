/*
 * Each kind of search runs one query over the ledger joined with the chart of accounts and hands
 * it to fill. fill empties the operator's loaded buffer and copies every found line into it inside
 * one transaction. The EntryRegistration member is only the way to that buffer: lines, totals and
 * deleteLine read or trim what the last search left. byNumber and byDate give every row the
 * searched period. byAccount and byAmount take each line's period from its own date, or from its
 * stored Mon and Yr when that date is not a calendar date.
 */
#include "entries/core/entrysearch.h"

#include "books/core/entryperiod.h"
#include "store/bookcalendar.h"
#include "store/connection.h"
#include "store/ledger/entrybuffer.h"
#include "store/ledger/ledgerline.h"
#include "store/ledger/lookups.h"
#include "store/query.h"
#include "store/transaction.h"

namespace {

// fill reads these columns by name. Aname comes from AccList through the join on the account
// number, so a line whose account is no longer in the chart is not found.
const QString kColumns = QStringLiteral("Select a.AccNo, a.EntityNo, a.Mon, a.Yr, a.Madeen, a.Daeen, a.docno, a.moredesc, "
                                        "a.XDate, a.Description, b.Aname");
// Entries in the order of their numbers within each period, an entry's lines as written.
const QString kEntryOrder = QStringLiteral("Order By a.Yr, a.Mon, a.EntityNo, a.sn");

} // namespace

EntrySearch::EntrySearch(Connection &company, const QString &operatorName)
    : m_company(company), m_operator(operatorName), m_buffer(company, operatorName)
{
}

QDate EntrySearch::storedPeriod()
{
    return QDate(Stored_Year(m_company), Stored_Month(m_company), 1);
}

EntrySearch::Entry EntrySearch::byNumber(const QString &entityNo, int month, int year)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(month, year);
    Query q(m_company);
    q.add(kColumns);
    q.add(QStringLiteral("From Details a,AccList b where a.AccNo=b.Ano and a.EntityNo= :X1 AND a.Yr= :X55 AND a.MON= :X66"));
    q.add(QStringLiteral("Order By a.sn"));
    q.bindInt(QStringLiteral("X1"), number);
    q.bindText(QStringLiteral("X55"), BookCalendar::yearText(year));
    q.bindText(QStringLiteral("X66"), BookCalendar::monthCode(month));
    q.open();
    Entry entry;
    // Every row takes the searched month as its period, whatever its XDate holds, and the entry's
    // description ends as the last found line's.
    entry.lines = fill(q, QDate(year, month, 1), Period::Searched, &entry.description);
    entry.totals = totals();
    return entry;
}

int EntrySearch::byDate(const QDate &date)
{
    EntryPeriod::check(date);
    Query q(m_company);
    q.add(kColumns);
    q.add(QStringLiteral("From Details a, AccList b where a.AccNo=b.Ano and a.XDate= :X1"));
    q.add(kEntryOrder);
    q.bindDate(QStringLiteral("X1"), date);
    q.open();
    return fill(q, date, Period::Searched);
}

int EntrySearch::byAccount(const QString &accNo)
{
    Query q(m_company);
    q.add(kColumns);
    q.add(QStringLiteral("From Details a , AccList b  where a.AccNo=b.Ano and a.AccNo= :X1 "));
    q.add(kEntryOrder);
    q.bindText(QStringLiteral("X1"), accNo.trimmed());
    q.open();
    return fill(q, {}, Period::OfLine);
}

int EntrySearch::byAmount(const QString &amountText)
{
    // Exact thousandths: a typed "12.5" is the stored 12.500, with no floating-point doubt.
    const Amount amount = Amount::parse(amountText.trimmed());
    Query q(m_company);
    q.add(kColumns);
    q.add(QStringLiteral("From Details a, AccList b "));
    // One placeholder on both sides finds the amount whether it was written as a debit or as a
    // credit.
    q.add(QStringLiteral("where a.AccNo=b.Ano and (a.Madeen= :X1 or a.Daeen= :X1)"));
    q.add(kEntryOrder);
    q.bindAmount(QStringLiteral("X1"), amount);
    q.open();
    return fill(q, {}, Period::OfLine);
}

int EntrySearch::fill(Query &found, const QDate &date, Period period, QString *lastDescription)
{
    Transaction t(m_company);
    // The old result is emptied in the same transaction that writes the new rows, so the two are
    // committed together.
    m_buffer.discard(EntryRegistration::Buffer::Loaded);
    int written = 0;
    for (found.first(); !found.eof(); found.next()) {
        const QDate lineDate = found.field(QStringLiteral("XDate")).toDate();
        BufferLine b;
        b.entityNo = found.field(QStringLiteral("EntityNo")).toString();
        if (period == Period::Searched) {
            b.mon = BookCalendar::monthCode(date);
            b.yr = BookCalendar::yearText(date);
        } else if (lineDate.isValid()) {
            b.mon = BookCalendar::monthCode(lineDate);
            b.yr = BookCalendar::yearText(lineDate);
        } else {
            b.mon = found.field(QStringLiteral("Mon")).toString();
            b.yr = found.field(QStringLiteral("Yr")).toString();
        }
        b.date = lineDate;
        b.description = found.field(QStringLiteral("Description")).toString();
        b.moreDesc = found.field(QStringLiteral("moredesc")).toString();
        b.docNo = found.field(QStringLiteral("docno")).toString();
        b.accNo = found.field(QStringLiteral("AccNo")).toString();
        b.aName = found.field(QStringLiteral("Aname")).toString();
        b.opName = m_operator;
        b.owner = m_buffer.owner();
        const Amount debit = found.field(QStringLiteral("Madeen")).toAmount();
        const Amount credit = found.field(QStringLiteral("Daeen")).toAmount();
        // A line with zero on both sides passes both tests, so it gives a credit row and then a
        // debit row, and both are counted in written.
        if (debit.isZero()) {
            b.amount = credit;
            Insert_TempEntity2_Credit(m_company, b);
            ++written;
        }
        if (credit.isZero()) {
            b.amount = debit;
            Insert_TempEntity2_Debit(m_company, b);
            ++written;
        }
        // This is overwritten on each row, so it ends with the description of the last line in the
        // query's order.
        if (lastDescription)
            *lastDescription = b.description;
    }
    t.commit();
    return written;
}

ResultSet EntrySearch::lines()
{
    return m_buffer.lines(EntryRegistration::Buffer::Loaded);
}

EntryTotals EntrySearch::totals()
{
    return m_buffer.totals(EntryRegistration::Buffer::Loaded);
}

void EntrySearch::deleteLine(int sn)
{
    // This removes the row only from the loaded buffer; the search is not run again.
    m_buffer.deleteLine(EntryRegistration::Buffer::Loaded, sn);
}
