#include "entries/core/entrylock.h"

#include "store/connection.h"
#include "store/query.h"
#include "store/retryingtransaction.h"

const QString EntryLock::kBusy =
    QStringLiteral("مستخدم آخر يسجل او يعدل القيود الآن ولم يتم حفظ شيء، يرجى المحاولة مرة اخرى بعد لحظات");

void EntryLock::take(Connection &company)
{
    Query q(company);
    // Creates the row on a company whose schema step has not run yet.
    q.add(QStringLiteral("Insert into entrylock (id, v) values (1, 1) On Duplicate Key Update v= v+ 1"));
    q.exec();
}

void EntryLock::run(Connection &company, const std::function<void()> &step)
{
    RetryingTransaction::run(company, [&] {
        take(company);
        step();
    }, kBusy);
}
