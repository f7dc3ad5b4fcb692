#include "store/connection.h"
#include "store/dberror.h"
#include "store/query.h"
#include "store/retryingtransaction.h"
#include "store/statementbatch.h"
#include "store/transaction.h"
#include "tests/support/companydatabasetest.h"

#include <optional>

namespace {

// A batch whose transaction ends under it (as a cluster node ends one that another node's
// commit aborted; a ROLLBACK among the statements does the same on one server) commits nothing
// of what ran after, and is reported as a conflict to run again; a genuine error stays itself.
// Whatever happened, the session writes with autocommit on again afterwards.
class StatementBatchTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        conn().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS batchprobe (id int primary key) ENGINE=InnoDB"));
        conn().execute(QStringLiteral("DELETE FROM batchprobe"));
        if (!s_other)
            s_other = db().openSecondConnection();
    }

    // The rows another session sees, in order.
    QString seen()
    {
        Query q(*s_other);
        q.add(QStringLiteral("select coalesce(group_concat(id order by id), '') as ids from batchprobe"));
        q.open();
        return q.field(QStringLiteral("ids")).toString();
    }

    // A write outside any transaction is committed at once, as before the batch.
    void expectAutocommitBack()
    {
        Query q(conn());
        q.add(QStringLiteral("select @@autocommit as ac"));
        q.open();
        EXPECT_EQ(q.field(QStringLiteral("ac")).toInt(), 1);
        conn().execute(QStringLiteral("insert into batchprobe (id) values (99)"));
        EXPECT_TRUE(seen().endsWith(QStringLiteral("99")));
        conn().execute(QStringLiteral("delete from batchprobe where id = 99"));
    }

    static inline std::unique_ptr<Connection> s_other;
};

TEST_F(StatementBatchTest, WhatRunsAfterTheTransactionEndedIsNeverCommitted)
{
    const struct {
        const char *what;
        QStringList statements;
        std::optional<unsigned int> error;   // none: the batch ran whole and is committed
        const char *committed;
    } cases[] = {
        {"whole", {QStringLiteral("insert into batchprobe values (1)"), QStringLiteral("insert into batchprobe values (2)")},
         std::nullopt, "1,2"},
        {"genuine error", {QStringLiteral("insert into batchprobe values (1)"), QStringLiteral("insert into batchprobe values (1)"),
                           QStringLiteral("insert into batchprobe values (3)")},
         DbError::kDuplicateKey, ""},
        {"ended, the rest ran", {QStringLiteral("insert into batchprobe values (1)"), QStringLiteral("rollback"),
                                 QStringLiteral("insert into batchprobe values (2)")},
         RetryingTransaction::kConflict, ""},
        // The error says nothing of the end; the batch finds it out.
        {"ended, then an error", {QStringLiteral("insert into batchprobe values (1)"), QStringLiteral("rollback"),
                                  QStringLiteral("insert into batchprobe values (2)"), QStringLiteral("insert into batchprobe values (2)")},
         RetryingTransaction::kConflict, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute(QStringLiteral("DELETE FROM batchprobe"));
        std::optional<unsigned int> error;
        try {
            Transaction t(conn(), Transaction::Start::WithCallersStatement);
            const auto outcomes = StatementBatch::run(conn(), {QStringLiteral("Start Transaction")}, c.statements);
            EXPECT_EQ(outcomes.size(), static_cast<size_t>(c.statements.size()));
            t.commit();
        } catch (const DbError &e) {
            error = e.code();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(seen(), QString::fromLatin1(c.committed));
        expectAutocommitBack();
    }
}

TEST_F(StatementBatchTest, InsideAnOpenTransactionItsEndTakesTheEarlierWritesWithIt)
{
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended);
        conn().execute(QStringLiteral("DELETE FROM batchprobe"));
        std::optional<unsigned int> error;
        try {
            Transaction outer(conn());
            conn().execute(QStringLiteral("insert into batchprobe values (1)"));
            QStringList statements{QStringLiteral("insert into batchprobe values (2)")};
            if (ended)
                statements << QStringLiteral("rollback") << QStringLiteral("insert into batchprobe values (3)");
            StatementBatch::run(conn(), {}, statements);
            conn().execute(QStringLiteral("insert into batchprobe values (4)"));
            outer.commit();
        } catch (const DbError &e) {
            error = e.code();
        }
        EXPECT_EQ(error, ended ? std::optional<unsigned int>(RetryingTransaction::kConflict) : std::nullopt);
        EXPECT_EQ(seen(), ended ? QString() : QStringLiteral("1,2,4"));
        expectAutocommitBack();
    }
}

} // namespace
