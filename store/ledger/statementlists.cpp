/*
 * Tests and removes an account's entry for one statement code in the Madeen or Daeen table. The
 * public functions differ only in which table name they pass to two shared helpers, and the
 * account and code go in as bound values.
 */
#include "store/ledger/statementlists.h"

#include "store/inputerror.h"
#include "store/query.h"

namespace {

// Only whether some row exists matters, so duplicate rows for the same account and code give the
// same true.
bool isInList(Connection &conn, const QString &list, const QString &accNo, const QString &code)
{
    Query q(conn);
    q.add(QStringLiteral("Select AccNo From %1 where Rep= :X1 and AccNo= :X2").arg(list));
    q.bindText(QStringLiteral("X1"), code);
    q.bindText(QStringLiteral("X2"), accNo);
    q.open();
    return !q.isEmpty();
}

// Removes every row that matches both the account and the code, duplicates included. A pair with
// no row is no error: nothing is deleted.
void deleteFromList(Connection &conn, const QString &list, const QString &accNo, const QString &code)
{
    Query q(conn);
    q.add(QStringLiteral("Delete From %1 where AccNo= :X1 and Rep= :X2").arg(list));
    q.bindText(QStringLiteral("X1"), accNo);
    q.bindText(QStringLiteral("X2"), code);
    q.exec();
}

} // namespace

bool Is_In_Madeen_List(Connection &conn, const QString &accNo, const QString &code)
{
    return isInList(conn, QStringLiteral("Madeen"), accNo, code);
}

bool Is_In_Daeen_List(Connection &conn, const QString &accNo, const QString &code)
{
    return isInList(conn, QStringLiteral("Daeen"), accNo, code);
}

void Delete_Madeen_Account(Connection &conn, const QString &accNo, const QString &code)
{
    deleteFromList(conn, QStringLiteral("Madeen"), accNo, code);
}

void Delete_Daeen_Account(Connection &conn, const QString &accNo, const QString &code)
{
    deleteFromList(conn, QStringLiteral("Daeen"), accNo, code);
}
