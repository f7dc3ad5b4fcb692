#pragma once

#include <QString>

class Connection;

// A server-side named lock held for the object's lifetime. Workstations that take the same
// name wait for each other, so a check and the writes it guards run as one step.
class NamedLock
{
public:
    // Throws DbError when the lock is not granted within the timeout.
    NamedLock(Connection &connection, const QString &name, int timeoutSeconds = 15);
    ~NamedLock();
    NamedLock(const NamedLock &) = delete;
    NamedLock &operator=(const NamedLock &) = delete;

private:
    Connection &m_connection;
    QString m_name;
};
