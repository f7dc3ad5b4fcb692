#pragma once

#include <QDate>
#include <QString>

#include <functional>

class Connection;
class Query;

// The company's lock date: no line dated on or before it may be written, changed, renumbered
// or removed, nor a line moved onto such a date. One row of `periodlock`, made by the schema
// step. Every writer checks inside its own transaction once the entries lock is held; set()
// takes that lock too, so a registration and a change of the lock never interleave on one
// server and conflict on a cluster.
class PeriodLock
{
public:
    // The lock date; null when the company has none.
    static QDate read(Connection &company);

    // Sets the lock date to `through` (a null date removes it). Only an operator of level 3 or
    // above (the one the connection acts for) may. Lowering it, or removing it, needs
    // `confirmedLowering`; a date after the end of today's year is refused. Inside a
    // transaction already open on the connection it runs there, taking the entries lock,
    // and the caller commits; otherwise it is one transaction of its own. The audit trail gets
    // a row with the old and the new date. Refusals are InputError; nothing is changed then.
    static void set(Connection &company, const QDate &through, bool confirmedLowering);

    // Whether the operator the connection acts for may set the lock date (level 3 and above).
    static bool mayChange(const Connection &company);
    // "قفل الفترة وتغيير تاريخ القفل للمشغل من المستوى 3 فقط"
    static QString levelRefusal();

    // InputError naming the lock date when `date` is on or before it. For a writer inside its
    // transaction, after the entries lock is held: it reads the latest committed lock.
    static void check(Connection &company, const QDate &date);
    // The same for the stored ledger lines (`details`) that `condition` selects: the writer is
    // about to change or remove them. `bind` fills the condition's parameters.
    static void checkLines(Connection &company, const QString &condition, const std::function<void(Query &)> &bind);

    // Whether `date` lies in the locked period of a lock date read before (no database).
    static bool covers(const QDate &lockDate, const QDate &date);

    // "الفترة مقفلة حتى …، لا يمكن تسجيل او تعديل او حذف قيد بتاريخ …"
    static QString refusal(const QDate &lockDate, const QString &dateText);
    static QString refusal(const QDate &lockDate, const QDate &date);
    // Why a screen shows an entry of the locked period without letting it be changed.
    static QString readOnlyNotice(const QDate &lockDate);

    // For a statement sent among others: a scalar subquery giving the lock date when the date
    // `dateExpression` (SQL, no value in it) lies on or before it, else NULL. `locking` reads
    // the latest committed row inside a transaction whose snapshot is older.
    static QString coveringExpression(const QString &dateExpression, bool locking);

    static const QString kTable;
};
