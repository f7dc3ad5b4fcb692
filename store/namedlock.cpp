/*
 * Takes a server-side GET_LOCK in the constructor and releases it in the destructor on the same
 * connection.
 */
#include "store/namedlock.h"

#include "store/dberror.h"
#include "store/query.h"

NamedLock::NamedLock(Connection &connection, const QString &name, int timeoutSeconds)
    : m_connection(connection), m_name(name.left(64))
{
    Query q(m_connection);
    q.add(QStringLiteral("SELECT GET_LOCK(:X1, :X2) AS got"));
    q.bindText(QStringLiteral("X1"), m_name).bindInt(QStringLiteral("X2"), timeoutSeconds);
    q.open();
    // GET_LOCK gives 1 when granted, 0 on timeout and NULL on error. NULL reads as 0, so only 1
    // lets construction finish.
    if (q.field(QStringLiteral("got")).toInt() != 1)
        throw DbError(QStringLiteral("مستخدم آخر يسجل قيوداً في نفس الفترة الآن، يرجى المحاولة بعد لحظات"));
}

NamedLock::~NamedLock()
{
    // Failures here are swallowed, because a destructor that throws during unwinding ends the
    // program.
    try {
        Query q(m_connection);
        q.add(QStringLiteral("SELECT RELEASE_LOCK(:X1) AS released"));
        q.bindText(QStringLiteral("X1"), m_name);
        q.open();
    } catch (...) {
        // A lost connection releases the lock on the server anyway.
    }
}
