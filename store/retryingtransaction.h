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
    // caller decides about retrying. A refusal or an error out of the step runs it again too
    // when the transaction had been aborted under it (Transaction::checkRefusal). A cluster node
    // that had to replay a transaction while committing it can report a conflict for a COMMIT
    // it then completed: `committedAfterAll`, where given, tells such a commit from one that
    // failed, so that it does not run twice.
    static void run(Connection &connection, const std::function<void()> &step, const QString &busyMessage = kBusy,
                    const std::function<bool()> &committedAfterAll = {});

    // Runs `attempt`, which opens and ends its transaction itself, again after a deadlock or
    // a lock wait that timed out, as run() does.
    static void retry(const std::function<void()> &attempt, const QString &busyMessage = kBusy);

    // The server's code for a deadlock (on a cluster: a lost certification); a step may throw
    // it too when it found its own data changed under it and should simply run again.
    static constexpr unsigned int kConflict = 1213;
    static const QString kBusy;
    static constexpr int kAttempts = 3;            // lock waits that timed out
    static constexpr int kDeadlockAttempts = 10;   // deadlocks
};
