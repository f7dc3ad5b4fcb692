#pragma once

#include "store/retryingtransaction.h"

#include <QString>

#include <functional>

class Connection;

// The company-wide entries lock: the counter row of `entrylock`, raised in every transaction
// that registers, replaces, removes or renumbers entries or rebuilds the balance copy: first of
// all, except that registering a new entry writes its lines first and raises it just before
// checking the number. Its row lock makes workstations wait for each other; raising it rather
// than only reading it lets a cluster's certification see two such transactions as a conflict.
class EntryLock
{
public:
    // Runs `step` as one transaction that takes the lock first. A deadlock or a lock wait that
    // timed out runs the whole step again, a few times, and then gives up with DbError
    // (kBusy). Inside a transaction already open on the connection it only takes the lock and
    // runs the step, so the outermost caller decides about retrying.
    // `committedAfterAll` as RetryingTransaction::run takes it.
    static void run(Connection &company, const std::function<void()> &step,
                    const std::function<bool()> &committedAfterAll = {});
    // Raises the counter; the caller's transaction holds the lock until it ends.
    static void take(Connection &company);
    // The statement take() runs, for a caller that sends it among others.
    static QString takeStatement();
    // Runs `attempt`, which opens and ends its transaction itself, again after a deadlock or a
    // lock wait that timed out, as run() does.
    static void retry(const std::function<void()> &attempt);

    static const QString kBusy;
    static constexpr unsigned int kConflict = RetryingTransaction::kConflict;
    static constexpr int kAttempts = RetryingTransaction::kAttempts;
    static constexpr int kDeadlockAttempts = RetryingTransaction::kDeadlockAttempts;
};
