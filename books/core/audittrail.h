#pragma once

#include "store/resultset.h"

#include <QDate>
#include <QString>

class Connection;
class Query;

// The trail of changes to the books: one row per registration, modification, adjusting entry,
// deletion, renumbering pass, transfer, change of the lock date and opening of the next year,
// and per sign-in and failed sign-in, with who made it, on which workstation and when.
// record() writes into the caller's transaction, so the row exists exactly when the change does.
class AuditTrail
{
public:
    enum class Action { Register, Modify, Adjust, Delete, Renumber, Transfer, SignIn, SignInFailed, PeriodLock, OpenYear };

    // `entityNo` 0 and `month` 0 when the action concerns no single entry or month.
    // A transfer of a statement's result: AuditTrail::record(company, op, AuditTrail::Action::Transfer, no, month, year);
    // The next financial year opened from this company: the year opened and, as detail, the
    // new company's database.
    static void record(Connection &company, const QString &operatorName, Action action, int entityNo, int month,
                       int year, const QString &detail = {});
    // The same row written by a statement sent among others: `variables()` goes into a
    // prepared SET whose parameters `bind()` fills, then `recordFromVariables()` writes the row.
    static QString variables();
    static void bind(Query &q, const QString &operatorName, Action action, int entityNo, int month, int year,
                     const QString &detail = {});
    static QString recordFromVariables();

    // Columns xtime, opname, workstation, action, entityno, mon, yr, detail in the order written;
    // an invalid date leaves that end open.
    static ResultSet list(Connection &company, const QDate &from, const QDate &to);

    static QString code(Action action);
    // The Arabic name of a stored action code.
    static QString caption(const QString &code);
    // This computer's name, as the rows carry it.
    static QString workstation();
};
