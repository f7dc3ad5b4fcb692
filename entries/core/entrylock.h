#pragma once

#include "store/retryingtransaction.h"

#include <QString>

#include <functional>

class Connection;

// The company-wide entries lock: the counter row of `entrylock`, raised as the first statement
// of every transaction that registers, replaces, removes or renumbers entries or rebuilds the
// balance copy. Its row lock makes workstations wait for each other; raising it rather than
// only reading it lets a cluster's certification see two such transactions as a conflict.
class EntryLock
{
public:
    // Runs `step` as one transaction that takes the lock first. A deadlock or a lock wait that
    // timed out runs the whole step again, a few times, and then gives up with DbError
    // (kBusy). Inside a transaction already open on the connection it only takes the lock and
    // runs the step, so the outermost caller decides about retrying.
    static void run(Connection &company, const std::function<void()> &step);
    // Raises the counter; the caller's transaction holds the lock until it ends.
    static void take(Connection &company);

    static const QString kBusy;
    static constexpr int kAttempts = RetryingTransaction::kAttempts;
    static constexpr int kDeadlockAttempts = RetryingTransaction::kDeadlockAttempts;
};
