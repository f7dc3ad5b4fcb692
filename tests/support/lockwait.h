#pragma once

#include "store/connection.h"
#include "store/query.h"

#include <QThread>

// A second workstation standing in another's way: the tests wait until the other session is
// really blocked on a row lock rather than sleeping for a while and hoping.
inline qint64 Session_Id(Connection &c)
{
    Query q(c);
    q.add(QStringLiteral("select connection_id() as id"));
    q.open();
    return q.field(QStringLiteral("id")).toLongLong();
}

// True once a statement of `session` has been running for half a second, which for these small
// statements means it waits for a lock; false when that did not happen within about eight
// seconds. (The server's lock-wait view is cached and lags behind the waits.)
inline bool Waits_For_Lock(Connection &observer, qint64 session)
{
    for (int i = 0; i < 160; ++i) {
        Query q(observer);
        q.add(QStringLiteral("select count(*) as n from information_schema.processlist "
                             "where id = :X1 and command <> 'Sleep' and time_ms > 500"));
        q.bindInt(QStringLiteral("X1"), session);
        q.open();
        if (q.field(QStringLiteral("n")).toInt() > 0)
            return true;
        QThread::msleep(50);
    }
    return false;
}

// True once `session` sleeps in a test trigger's "SET @pause = SLEEP(…)", the moment a test
// acts in the middle of the other's statement; false when that did not come within three seconds.
inline bool Pauses_In_Trigger(Connection &observer, qint64 session)
{
    for (int i = 0; i < 300; ++i) {
        Query q(observer);
        q.add(QStringLiteral("select count(*) as n from information_schema.processlist "
                             "where id = :X1 and info like 'SET @pause%'"));
        q.bindInt(QStringLiteral("X1"), session);
        q.open();
        if (q.field(QStringLiteral("n")).toInt() > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}
