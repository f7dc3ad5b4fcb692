/*
 * Wraps entry-changing work in RetryingTransaction with the entrylock counter raised first, giving
 * kBusy as the message when retries run out.
 */
#include "books/core/entrylock.h"

#include "store/connection.h"
#include "store/query.h"
#include "store/retryingtransaction.h"

const QString EntryLock::kBusy =
    QStringLiteral("مستخدم آخر يسجل او يعدل القيود الآن ولم يتم حفظ شيء، يرجى المحاولة مرة اخرى بعد لحظات");

// Upsert on id 1: the first call inserts v = 1, each later one adds 1 to v.
QString EntryLock::takeStatement()
{
    // Creates the row on a company whose schema step has not run yet.
    return QStringLiteral("Insert into entrylock (id, v) values (1, 1) On Duplicate Key Update v= v+ 1");
}

void EntryLock::take(Connection &company)
{
    Query q(company);
    q.add(takeStatement());
    q.exec();
}

void EntryLock::run(Connection &company, const std::function<void()> &step, const std::function<bool()> &committedAfterAll)
{
    RetryingTransaction::run(company, [&] {
        take(company);
        step();
    }, kBusy, committedAfterAll);
}

void EntryLock::retry(const std::function<void()> &attempt)
{
    RetryingTransaction::retry(attempt, kBusy);
}
