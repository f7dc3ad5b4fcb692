#include "store/retryingtransaction.h"

#include "store/connection.h"
#include "store/dberror.h"
#include "store/transaction.h"

#include <QRandomGenerator>
#include <QThread>

namespace {

constexpr unsigned int kDeadlock = RetryingTransaction::kConflict;
constexpr unsigned int kLockWaitTimeout = 1205;

} // namespace

const QString RetryingTransaction::kBusy =
    QStringLiteral("مستخدم آخر يعدل هذه البيانات الآن ولم يتم حفظ شيء، يرجى المحاولة مرة اخرى بعد لحظات");

void RetryingTransaction::run(Connection &connection, const std::function<void()> &step, const QString &busyMessage,
                              const std::function<bool()> &committedAfterAll)
{
    if (connection.transactionDepth() > 0) {
        step();
        return;
    }
    retry(
        [&] {
            Transaction t(connection);
            try {
                step();
            } catch (...) {
                t.checkRefusal();
                throw;
            }
            try {
                t.commit();
            } catch (const DbError &e) {
                if (e.code() != kDeadlock || !t.commitSent() || !committedAfterAll || !committedAfterAll())
                    throw;
            }
        },
        busyMessage);
}

void RetryingTransaction::retry(const std::function<void()> &attempt, const QString &busyMessage)
{
    for (int round = 1;; ++round) {
        try {
            attempt();
            return;
        } catch (const DbError &e) {
            if (e.code() != kDeadlock && e.code() != kLockWaitTimeout)
                throw;
            // A deadlock is over at once and cheap to try again; a lock wait that timed out has
            // already cost the operator the whole wait.
            const int attempts = e.code() == kDeadlock ? kDeadlockAttempts : kAttempts;
            if (round >= attempts)
                throw DbError(busyMessage, e.code(), e.sqlState());
        }
        // Spread out, so workstations that collided do not collide again in step.
        QThread::msleep(20 * round + QRandomGenerator::global()->bounded(30));
    }
}
