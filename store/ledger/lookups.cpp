/*
 * Reads single values from lookup tables: an account's name, the stored working month and year,
 * and an account's percentage. Each returns a default when no row is found: an empty name, the
 * workstation clock's month or year, or a default-constructed Amount.
 */
#include "store/ledger/lookups.h"

#include "store/query.h"

#include <QDate>

namespace {

// The first row's value, or fallback when there is no row or the value is NULL.
int storedOr(Connection &conn, const QString &sql, const QString &column, int fallback)
{
    Query q(conn);
    q.add(sql);
    q.open();
    // If ThisMonth is empty or holds NULL, the month or year comes from the workstation's current
    // date.
    if (q.eof())
        return fallback;
    const Field value = q.field(column);
    return value.isNull() ? fallback : value.toInt();
}

} // namespace

QString Get_Account_Name(Connection &conn, const QString &accNo)
{
    Query q(conn);
    q.add(QStringLiteral("select aname from acclist where ano= :x1"));
    q.bindText(QStringLiteral("x1"), accNo);
    q.open();
    // An unknown account gives an empty string, which callers cannot tell from an empty name.
    return q.eof() ? QString() : q.field(QStringLiteral("aname")).toString();
}

int Stored_Month(Connection &conn)
{
    return storedOr(conn, QStringLiteral("SELECT XMonth  From ThisMonth"), QStringLiteral("XMonth"),
                    QDate::currentDate().month());
}

int Stored_Year(Connection &conn)
{
    return storedOr(conn, QStringLiteral("SELECT XYear  From ThisMonth"), QStringLiteral("XYear"),
                    QDate::currentDate().year());
}

Amount Get_Percentage(Connection &conn, const QString &accNo)
{
    Query q(conn);
    q.add(QStringLiteral("Select Percentage From Percentage where AccNo= :X1"));
    q.bindText(QStringLiteral("X1"), accNo);
    q.open();
    return q.eof() ? Amount() : q.field(QStringLiteral("Percentage")).toAmount();
}
