#include "entries/core/entrylock.h"

#include "store/connection.h"
#include "store/dberror.h"
#include "store/query.h"
#include "store/transaction.h"

#include <QRandomGenerator>
#include <QThread>

namespace {

constexpr unsigned int kLockWaitTimeout = 1205;

} // namespace

const QString EntryLock::kBusy =
    QStringLiteral("مستخدم آخر يسجل او يعدل القيود الآن ولم يتم حفظ شيء، يرجى المحاولة مرة اخرى بعد لحظات");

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

void EntryLock::run(Connection &company, const std::function<void()> &step)
{
    if (company.transactionDepth() > 0) {
        take(company);
        step();
        return;
    }
    retry([&] {
        Transaction t(company);
        take(company);
        step();
        t.commit();
    });
}

void EntryLock::retry(const std::function<void()> &attempt)
{
    for (int round = 1;; ++round) {
        try {
            attempt();
            return;
        } catch (const DbError &e) {
            if (e.code() != kConflict && e.code() != kLockWaitTimeout)
                throw;
            // A deadlock (on a cluster: a lost certification) is over at once and cheap to try
            // again; a lock wait that timed out has already cost the operator the whole wait.
            const int attempts = e.code() == kConflict ? kDeadlockAttempts : kAttempts;
            if (round >= attempts)
                throw DbError(kBusy, e.code(), e.sqlState());
        }
        // Spread out, so workstations that collided do not collide again in step.
        QThread::msleep(20 * round + QRandomGenerator::global()->bounded(30));
    }
}
