/*
 * Deletes a registered entry after showing it, and refuses if the entry changed in between. show
 * reads the lines, totals, description and a fingerprint in one transaction. remove reads the
 * fingerprint again under the entry lock and deletes only on a match. It then clears the lines,
 * the description and the balance copy and records the deletion in the audit trail.
 */
#include "entries/core/entrydeletion.h"

#include "books/core/audittrail.h"
#include "books/core/entrylock.h"
#include "books/core/entryperiod.h"
#include "books/core/periodlock.h"
#include "entries/core/entryfingerprint.h"
#include "entries/core/operatorbuffers.h"
#include "store/bookcalendar.h"
#include "store/connection.h"
#include "store/inputerror.h"
#include "store/ledger/entitydesc.h"
#include "store/ledger/ledgerline.h"
#include "store/ledger/ledgerlines.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "store/transaction.h"

const QString EntryDeletion::kChangedSinceShown =
    QStringLiteral("تم تغيير هذا القيد او حذفه او اعادة ترقيمه بعد عرضه، ولم يتم حذفه. يرجى عرض القيد مرة اخرى");

EntryDeletion::EntryDeletion(Connection &company, const QString &operatorName)
    : m_company(company), m_operator(operatorName)
{
}

// Any single line in Details for that number, month and year counts; Checked_Integer and
// EntryPeriod::check refuse a bad number or period before the query runs.
bool EntryDeletion::exists(const QString &entityNo, int month, int year)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(month, year);
    Query q(m_company);
    q.add(QStringLiteral("Select EntityNo From Details Where EntityNo= :X1 and Mon= :X2 and Yr= :X3 limit 1"));
    q.bindInt(QStringLiteral("X1"), number);
    q.bindText(QStringLiteral("X2"), BookCalendar::monthCode(month));
    q.bindText(QStringLiteral("X3"), BookCalendar::yearText(year));
    q.open();
    return !q.isEmpty();
}

void EntryDeletion::checkUnlocked(const QString &entityNo, int month, int year)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(month, year);
    PeriodLock::checkLines(m_company, QStringLiteral("EntityNo= :X1 and Mon= :X2 and Yr= :X3"), [&](Query &q) {
        q.bindInt(QStringLiteral("X1"), number);
        q.bindText(QStringLiteral("X2"), BookCalendar::monthCode(month));
        q.bindText(QStringLiteral("X3"), BookCalendar::yearText(year));
    });
}

// The month is passed as its code, so the fingerprint covers only that month's lines, and the
// description is read for the first day of that month.
QByteArray EntryDeletion::fingerprint(int number, int month, int year)
{
    return EntryFingerprint::read(m_company, number, BookCalendar::monthCode(month), BookCalendar::yearText(year),
                                  QDate(year, month, 1));
}

EntryDeletion::Shown EntryDeletion::show(const QString &entityNo, int month, int year)
{
    Shown shown;
    shown.number = Checked_Integer(entityNo, IntegerField::EntryNo);
    shown.month = month;
    shown.year = year;
    EntryPeriod::check(month, year);
    // One snapshot: the fingerprint describes exactly the lines shown.
    Transaction t(m_company);
    Query q(m_company);
    q.add(QStringLiteral("Select a.sn, a.Madeen, a.Daeen, a.AccNo, b.Aname, a.MoreDesc, a.DocNo, a.XDate"));
    // A line whose account has left the chart is deleted with the others: it is shown too.
    q.add(QStringLiteral("From Details a Left Join AccList b On a.AccNo=b.Ano"));
    q.add(QStringLiteral("Where a.EntityNo= :X1 and a.Mon= :X2 and a.Yr= :X3 order by a.sn"));
    q.bindInt(QStringLiteral("X1"), shown.number);
    q.bindText(QStringLiteral("X2"), BookCalendar::monthCode(month));
    q.bindText(QStringLiteral("X3"), BookCalendar::yearText(year));
    q.open();
    if (q.isEmpty())
        throw InputError(QStringLiteral("لا يوجد قيد بهذا الرقم "));
    // The screen gets the rows as read, in sn order, and the totals are computed from those same
    // rows.
    shown.lines = q.result();
    shown.totals = OperatorBuffers::totalsOf(shown.lines);
    shown.description = Get_EntityDesc(m_company, shown.number, month, year);
    shown.fingerprint = fingerprint(shown.number, month, year);
    // Nothing in this transaction writes; the commit only ends the snapshot.
    t.commit();
    return shown;
}

void EntryDeletion::remove(const Shown &shown)
{
    // The number goes back through its text form so both paths check it the same way, and the
    // fingerprint taken by show is compared.
    remove(QString::number(shown.number), shown.month, shown.year, &shown.fingerprint);
}

void EntryDeletion::remove(const QString &entityNo, int month, int year)
{
    // A null fingerprint skips the comparison, so this deletes whatever entry holds the number at
    // that moment.
    remove(entityNo, month, year, nullptr);
}

void EntryDeletion::remove(const QString &entityNo, int month, int year, const QByteArray *shownAs)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(month, year);

    EntryLock::run(m_company, [&] {
        // The right is checked inside the lock, in the same transaction as the deletion.
        RightsGate::require(m_company, Right::EntryChanges);
        // Another workstation may have changed, renumbered or deleted the entry since it was
        // shown: the number then names another entry, or none, that the operator never saw.
        if (shownAs && fingerprint(number, month, year) != *shownAs)
            throw InputError(kChangedSinceShown);
        // With a fingerprint, an entry that vanished after it was shown fails the comparison above
        // first and reports kChangedSinceShown; only the unguarded path reaches this refusal.
        if (!exists(entityNo, month, year))
            throw InputError(QStringLiteral("لا يوجد قيد بهذا الرقم "));
        // The lock date is tested after existence and before any delete, so a locked entry is
        // refused with nothing removed.
        checkUnlocked(entityNo, month, year);
        Delete_Entity_In_Month(m_company, QString::number(number), BookCalendar::monthCode(month),
                               BookCalendar::yearText(year));
        Query q(m_company);
        // The description's month and year are numbers ("3", not "03").
        q.add(QStringLiteral("Delete From EntityDesc Where EntityNo= :X1 and EntityMonth= :X2 and EntityYear= :X3"));
        q.bindInt(QStringLiteral("X1"), number).bindInt(QStringLiteral("X2"), month).bindInt(QStringLiteral("X3"), year);
        q.exec();
        Reset_BalanceSheet(m_company);
        AuditTrail::record(m_company, m_operator, AuditTrail::Action::Delete, number, month, year);
    });
}
