#include "entries/core/entrydeletion.h"

#include "books/core/audittrail.h"
#include "books/core/entrylock.h"
#include "books/core/entryperiod.h"
#include "books/core/periodlock.h"
#include "store/bookcalendar.h"
#include "store/connection.h"
#include "store/inputerror.h"
#include "store/ledger/ledgerline.h"
#include "store/ledger/ledgerlines.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "store/transaction.h"

EntryDeletion::EntryDeletion(Connection &company, const QString &operatorName)
    : m_company(company), m_operator(operatorName)
{
}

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

void EntryDeletion::remove(const QString &entityNo, int month, int year)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(month, year);

    EntryLock::run(m_company, [&] {
        RightsGate::require(m_company, Right::EntryChanges);
        if (!exists(entityNo, month, year))
            throw InputError(QStringLiteral("لا يوجد قيد بهذا الرقم "));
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
