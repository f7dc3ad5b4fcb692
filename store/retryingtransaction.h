#pragma once

#include <QString>

#include <functional>

class Connection;

// One short transaction that a second workstation may collide with. A deadlock (on a cluster:
// a lost certification, which every node reports as a deadlock) or a lock wait that timed out
// runs the whole step again, a few times, before the operator is told to try again.
class RetryingTransaction
{
public:
    // Runs `step` in a transaction and commits it; gives up with DbError(busyMessage). Inside a
    // transaction already open on the connection it only runs the step, so the outermost
    // caller decides about retrying.
    static void run(Connection &connection, const std::function<void()> &step, const QString &busyMessage = kBusy);

    static const QString kBusy;
    static constexpr int kAttempts = 3;            // lock waits that timed out
    static constexpr int kDeadlockAttempts = 10;   // deadlocks
};
