/*
 * Keeps the company's lock date in row 1 of periodlock and checks writers against it. readRow is
 * the one reader of that row: with `latest` it adds a share lock, which check and checkLines
 * always ask for, while read() asks for it only inside a transaction. set validates the date
 * first, then inside EntryLock::run checks the operator, re-reads the row, compares the old and
 * new dates, upserts the row and writes an audit row.
 */
#include "books/core/periodlock.h"

#include "books/core/audittrail.h"
#include "books/core/entrylock.h"
#include "books/core/entryperiod.h"
#include "store/connection.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"

const QString PeriodLock::kTable = QStringLiteral("periodlock");

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

QString shown(const QDate &date)
{
    return date.isValid() ? date.toString(kDateFormat) : QStringLiteral("بلا قفل");
}

// A stored line date as the operator reads it; one an older workstation stored out of the
// calendar (2024-02-30) keeps its own digits.
QString storedDateText(const QString &stored)
{
    const QDate d = QDate::fromString(stored.left(10), Qt::ISODate);
    if (d.isValid())
        return d.toString(kDateFormat);
    // A value out of the calendar, such as 2024-02-30, fails to parse; its first ten characters,
    // split on '-', are reversed into 30/02/2024, and text without three parts is returned whole.
    const QStringList parts = stored.left(10).split(QLatin1Char('-'));
    return parts.size() == 3 ? parts.at(2) + QLatin1Char('/') + parts.at(1) + QLatin1Char('/') + parts.at(0) : stored;
}

// Inside a transaction the read locks the row, so it sees the latest committed date rather
// than the transaction's first snapshot, and a change waits for the writer to end.
QDate readRow(Connection &company, bool latest)
{
    Query q(company);
    q.add(QStringLiteral("Select through From periodlock Where id = 1"));
    if (latest)
        q.add(QStringLiteral("Lock In Share Mode"));
    q.open();
    return q.isEmpty() ? QDate() : q.field(QStringLiteral("through")).toDate();
}

} // namespace

QDate PeriodLock::read(Connection &company)
{
    // Outside a transaction a plain read is enough; inside one the share lock keeps the date from
    // being the transaction's older snapshot.
    return readRow(company, company.transactionDepth() > 0);
}

bool PeriodLock::covers(const QDate &lockDate, const QDate &date)
{
    // A null date on either side covers nothing, and the lock date itself is covered: a lock of
    // 31/12/2023 covers a line of 31/12/2023 but not one of 01/01/2024.
    return lockDate.isValid() && date.isValid() && date <= lockDate;
}

QString PeriodLock::refusal(const QDate &lockDate, const QString &dateText)
{
    return QStringLiteral("الفترة مقفلة حتى %1، لا يمكن تسجيل او تعديل او حذف قيد بتاريخ %2")
        .arg(lockDate.toString(kDateFormat), dateText);
}

QString PeriodLock::refusal(const QDate &lockDate, const QDate &date)
{
    return refusal(lockDate, date.toString(kDateFormat));
}

QString PeriodLock::readOnlyNotice(const QDate &lockDate)
{
    return QStringLiteral("القيد في فترة مقفلة حتى %1، يعرض للاطلاع فقط ولا يمكن تعديله او حذفه")
        .arg(lockDate.toString(kDateFormat));
}

bool PeriodLock::mayChange(const Connection &company)
{
    const ActingOperator &who = company.acting();
    return who.kind == ActingOperator::Kind::Installation
           || (who.kind == ActingOperator::Kind::Operator && who.level >= RightsGate::kUnrestrictedLevel);
}

QString PeriodLock::levelRefusal()
{
    return QStringLiteral("قفل الفترة وتغيير تاريخ القفل للمشغل من المستوى 3 فقط");
}

QString PeriodLock::coveringExpression(const QString &dateExpression, bool locking)
{
    // The text is spliced into a larger statement, so dateExpression carries no bound value; the
    // subquery yields NULL when the row is missing or the date lies after the lock.
    return QStringLiteral("(Select through From periodlock Where id = 1 and through >= %1%2)")
        .arg(dateExpression, locking ? QStringLiteral(" Lock In Share Mode") : QString());
}

void PeriodLock::check(Connection &company, const QDate &date)
{
    const QDate lockDate = readRow(company, true);
    if (covers(lockDate, date))
        throw InputError(refusal(lockDate, date));
}

void PeriodLock::checkLines(Connection &company, const QString &condition, const std::function<void(Query &)> &bind)
{
    const QDate lockDate = readRow(company, true);
    if (!lockDate.isValid())
        return;
    // The stored text, so that a date out of the calendar is compared as the server stores it.
    Query q(company);
    // The condition is wrapped in parentheses so an 'or' inside it cannot escape the XDate bound;
    // only the earliest covered line is fetched, to name its date in the refusal.
    q.add(QStringLiteral("Select Cast(XDate as Char) as xd From Details Where XDate <= :LOCKED and (%1)").arg(condition));
    q.add(QStringLiteral("Order By XDate Limit 1"));
    q.bindDate(QStringLiteral("LOCKED"), lockDate);
    if (bind)
        bind(q);
    q.open();
    if (!q.isEmpty())
        throw InputError(refusal(lockDate, storedDateText(q.field(QStringLiteral("xd")).toString())));
}

void PeriodLock::set(Connection &company, const QDate &through, bool confirmedLowering)
{
    if (through.isValid()) {
        EntryPeriod::check(through);
        // The last day of the current year is the latest lock accepted; any date in a later year
        // is refused.
        const QDate yearEnd(QDate::currentDate().year(), 12, 31);
        if (through > yearEnd)
            throw InputError(QStringLiteral("لا يمكن قفل فترة بعد نهاية السنة الحالية (%1)، التاريخ %2 في المستقبل")
                                 .arg(yearEnd.toString(kDateFormat), through.toString(kDateFormat)));
    }
    EntryLock::run(company, [&] {
        // Asked as it writes, whichever screen or command called.
        if (!mayChange(company))
            throw InputError(levelRefusal());
        const QDate old = readRow(company, true);
        // Setting the date already stored writes nothing and records no audit row.
        if (old == through)
            return;
        // Removing the lock counts as lowering, as does any earlier date: old 30/06 and new 31/03
        // is lowering, new 31/12 is not.
        const bool lowering = old.isValid() && (!through.isValid() || through < old);
        if (lowering && !confirmedLowering)
            throw InputError(QStringLiteral("تاريخ القفل الجديد %1 يسبق تاريخ القفل الحالي %2، ويفتح قيود الفترة بينهما "
                                            "للتعديل. يجب تأكيد تخفيض تاريخ القفل")
                                 .arg(shown(through), shown(old)));
        Query q(company);
        q.add(QStringLiteral("Insert Into periodlock (id, through) Values (1, :D) On Duplicate Key Update through = :D"));
        q.bindDate(QStringLiteral("D"), through);
        q.exec();
        // On removal the audit row is filed under the old lock's year, since the null new date has
        // none.
        const QDate named = through.isValid() ? through : old;
        AuditTrail::record(company, company.acting().name, AuditTrail::Action::PeriodLock, 0, 0, named.year(),
                           QStringLiteral("من %1 الى %2").arg(shown(old), shown(through)));
    });
}
