/*
 * Writes and reads the audit trail table. A fixed table pairs each action with its stored code and
 * caption. record and the variables/bind/recordFromVariables path both fill their values through
 * bind, so a direct insert and one sent among other statements store the same values; list reads
 * rows back in sn order within an optional date range.
 */
#include "books/core/audittrail.h"

#include "store/bookcalendar.h"
#include "store/query.h"

#include <QSysInfo>

namespace {

struct Name
{
    AuditTrail::Action action;
    const char *code;
    const char *caption;
};

// Lookups scan this array front to back and stop at the first match.
const Name kNames[] = {
    {AuditTrail::Action::Register, "register", "تسجيل قيد"},
    {AuditTrail::Action::Modify, "modify", "تعديل قيد"},
    {AuditTrail::Action::Adjust, "adjust", "قيد استدراكي"},
    {AuditTrail::Action::Delete, "delete", "حذف قيد"},
    {AuditTrail::Action::Renumber, "renumber", "اعادة ترقيم"},
    {AuditTrail::Action::Transfer, "transfer", "ترحيل نتيجة"},
    {AuditTrail::Action::SignIn, "signin", "دخول"},
    {AuditTrail::Action::SignInFailed, "signin-fail", "محاولة دخول فاشلة"},
    {AuditTrail::Action::PeriodLock, "periodlock", "قفل الفترة"},
    {AuditTrail::Action::OpenYear, "openyear", "فتح سنة مالية جديدة"},
};

} // namespace

QString AuditTrail::code(Action action)
{
    for (const Name &n : kNames)
        if (n.action == action)
            return QString::fromLatin1(n.code);
    // An action missing from the table yields an empty code.
    return {};
}

QString AuditTrail::caption(const QString &code)
{
    for (const Name &n : kNames)
        if (code == QLatin1String(n.code))
            return QString::fromUtf8(n.caption);
    // An unknown code is shown as stored rather than dropped.
    return code;
}

QString AuditTrail::workstation()
{
    // Only the first 64 characters of the host name are kept.
    return QSysInfo::machineHostName().left(64);
}

void AuditTrail::record(Connection &company, const QString &operatorName, Action action, int entityNo, int month,
                        int year, const QString &detail)
{
    Query q(company);
    q.add(QStringLiteral("Insert into audittrail (opname, workstation, action, entityno, mon, yr, xtime, detail)"));
    q.add(QStringLiteral("values (:OP, :WS, :AC, :NO, :MO, :YR, Now(), :DT)"));
    bind(q, operatorName, action, entityNo, month, year, detail);
    q.exec();
}

QString AuditTrail::variables()
{
    return QStringLiteral("@audit_op= :OP, @audit_ws= :WS, @audit_ac= :AC, @audit_no= :NO, @audit_mo= :MO, "
                          "@audit_yr= :YR, @audit_dt= :DT");
}

QString AuditTrail::recordFromVariables()
{
    return QStringLiteral("Insert into audittrail (opname, workstation, action, entityno, mon, yr, xtime, detail) "
                          "values (@audit_op, @audit_ws, @audit_ac, @audit_no, @audit_mo, @audit_yr, Now(), @audit_dt)");
}

void AuditTrail::bind(Query &q, const QString &operatorName, Action action, int entityNo, int month, int year,
                      const QString &detail)
{
    // Operator name is cut to 30 characters and detail to 100; a zero or negative entry number or
    // month, and an empty detail, are stored as NULL.
    q.bindText(QStringLiteral("OP"), operatorName.left(30));
    q.bindText(QStringLiteral("WS"), workstation());
    q.bindText(QStringLiteral("AC"), code(action));
    if (entityNo > 0)
        q.bindInt(QStringLiteral("NO"), entityNo);
    else
        q.bindNull(QStringLiteral("NO"));
    if (month > 0)
        q.bindText(QStringLiteral("MO"), BookCalendar::monthCode(month));
    else
        q.bindNull(QStringLiteral("MO"));
    q.bindText(QStringLiteral("YR"), BookCalendar::yearText(year));
    if (detail.isEmpty())
        q.bindNull(QStringLiteral("DT"));
    else
        q.bindText(QStringLiteral("DT"), detail.left(100));
}

ResultSet AuditTrail::list(Connection &company, const QDate &from, const QDate &to)
{
    Query q(company);
    // Where 1=1 lets each optional bound be appended with a plain and.
    q.add(QStringLiteral("Select xtime, opname, workstation, action, entityno, mon, yr, detail From audittrail Where 1=1"));
    if (from.isValid()) {
        q.add(QStringLiteral("and xtime >= :D1"));
        q.bindDate(QStringLiteral("D1"), from);
    }
    if (to.isValid()) {
        // The whole of the last day.
        q.add(QStringLiteral("and xtime < :D2"));
        // Compares against the start of the day after `to`, so rows timed at any hour of that day
        // still count.
        q.bindDate(QStringLiteral("D2"), to.addDays(1));
    }
    q.add(QStringLiteral("order by sn"));
    q.open();
    return q.result();
}
