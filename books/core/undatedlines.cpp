/*
 * Builds SQL conditions for ledger lines whose date is missing or cannot be placed, counts such
 * lines within a report's scope, and words the notice the report prints. count applies the
 * unaliased condition to details, narrowed by account and by entry year.
 */
#include "books/core/undatedlines.h"

#include "store/query.h"

namespace {

QString column(const QString &alias, const char *name)
{
    return alias.isEmpty() ? QLatin1String(name) : alias + QLatin1Char('.') + QLatin1String(name);
}

} // namespace

QString UndatedLines::condition(const QString &alias)
{
    const QString date = column(alias, "xdate");
    // The year-0 value sorts below '0001-01-01', so this catches it as well as NULL, while a date
    // like 2024-02-30 still passes.
    return QStringLiteral("(%1 is null or %1 < '0001-01-01')").arg(date);
}

QString UndatedLines::invalidCondition(const QString &alias)
{
    // Date arithmetic gives nothing for a date no calendar has.
    const QString date = column(alias, "xdate");
    return QStringLiteral("(%1 is null or %1 + interval 0 day is null)").arg(date);
}

qint64 UndatedLines::count(Connection &company, const Scope &scope)
{
    Query q(company);
    // Few, and found through the index on the date.
    q.add(QStringLiteral("Select Count(*) as n From details Where %1 and accno is not null").arg(condition()));
    if (!scope.account.isEmpty()) {
        // With subAccounts the account is a prefix: 12 matches 12, 1201 and 120105.
        q.add(scope.subAccounts ? QStringLiteral("and accno like :a") : QStringLiteral("and accno = :a"));
        q.bindText(QStringLiteral("a"), scope.subAccounts ? scope.account + QLatin1Char('%') : scope.account);
    }
    if (scope.entryYear) {
        q.add(QStringLiteral("and yr = :y"));
        q.bindText(QStringLiteral("y"), QString::number(*scope.entryYear));
    }
    q.open();
    return q.field(QStringLiteral("n")).toLongLong();
}

QString UndatedLines::notice(qint64 count)
{
    if (count <= 0)
        return {};
    QString lines;
    // The wording differs for one line, for two, for three to ten, and for more than ten.
    if (count == 1)
        lines = QStringLiteral("سطر واحد");
    else if (count == 2)
        lines = QStringLiteral("سطران");
    else if (count <= 10)
        lines = QStringLiteral("%1 سطور").arg(count);
    else
        lines = QStringLiteral("%1 سطراً").arg(count);
    return QStringLiteral("خارج هذا التقرير %1 من دفتر القيود بدون تاريخ صحيح، تظهر في فحص سلامة الدفاتر").arg(lines);
}
