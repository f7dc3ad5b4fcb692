#include "store/connection.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/retryingtransaction.h"
#include "store/statementbatch.h"
#include "store/transaction.h"
#include "tests/support/companydatabasetest.h"

#include <functional>
#include <optional>

namespace {

// A transaction that ends under its writer (as a cluster node ends one that another node's
// commit aborted, after which what the session sends runs in a transaction of its own; a
// ROLLBACK the transaction does not know of does the same on one server) commits nothing of
// what ran after, wherever the end fell: among statements sent one by one, between batches,
// inside one, or just before the commit. It is reported as a conflict to run again; a genuine
// error stays itself. Whatever happened, the session writes with autocommit on again afterwards.
class TransactionProofTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        conn().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS proofprobe (id int primary key) ENGINE=InnoDB"));
        conn().execute(QStringLiteral("DELETE FROM proofprobe"));
        if (!s_other)
            s_other = db().openSecondConnection();
    }

    // The rows another session sees, in order.
    QString seen()
    {
        Query q(*s_other);
        q.add(QStringLiteral("select coalesce(group_concat(id order by id), '') as ids from proofprobe"));
        q.open();
        return q.field(QStringLiteral("ids")).toString();
    }

    // A write outside any transaction is committed at once.
    void expectAutocommitBack()
    {
        Query q(conn());
        q.add(QStringLiteral("select @@autocommit as ac"));
        q.open();
        EXPECT_EQ(q.field(QStringLiteral("ac")).toInt(), 1);
        conn().execute(QStringLiteral("insert into proofprobe (id) values (99)"));
        EXPECT_TRUE(seen().endsWith(QStringLiteral("99")));
        conn().execute(QStringLiteral("delete from proofprobe where id = 99"));
    }

    static void insert(int id) { conn().execute(QStringLiteral("insert into proofprobe values (%1)").arg(id)); }
    static void batch(const QStringList &statements) { StatementBatch::run(conn(), {}, statements); }
    // The end of the transaction, unknown to it.
    static void end() { conn().execute(QStringLiteral("rollback")); }

    static inline std::unique_ptr<Connection> s_other;
};

QString insertOf(int id)
{
    return QStringLiteral("insert into proofprobe values (%1)").arg(id);
}

TEST_F(TransactionProofTest, WhatRunsAfterTheTransactionEndedIsNeverCommitted)
{
    const struct {
        const char *what;
        std::function<void()> work;
        std::optional<unsigned int> error;   // none: committed whole
        const char *committed;
    } cases[] = {
        {"whole", [] { insert(1); batch({insertOf(2), insertOf(3)}); insert(4); }, std::nullopt, "1,2,3,4"},
        {"genuine error in a batch", [] { insert(1); batch({insertOf(2), insertOf(2), insertOf(3)}); },
         DbError::kDuplicateKey, ""},
        {"ended among statements sent one by one", [] { insert(1); end(); insert(2); insert(3); },
         RetryingTransaction::kConflict, ""},
        {"ended between two batches", [] { batch({insertOf(1)}); end(); batch({insertOf(2)}); },
         RetryingTransaction::kConflict, ""},
        {"ended inside a batch", [] { batch({insertOf(1), QStringLiteral("rollback"), insertOf(2)}); },
         RetryingTransaction::kConflict, ""},
        {"ended just before the commit", [] { insert(1); batch({insertOf(2)}); end(); },
         RetryingTransaction::kConflict, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute(QStringLiteral("DELETE FROM proofprobe"));
        std::optional<unsigned int> error;
        try {
            Transaction t(conn());
            c.work();
            t.commit();
        } catch (const DbError &e) {
            error = e.code();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(seen(), QString::fromLatin1(c.committed));
        expectAutocommitBack();
    }
}

// A registration begins its transaction with the statements of its first batch.
TEST_F(TransactionProofTest, ATransactionBegunByTheCallersBatchIsProvenAsWell)
{
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended);
        conn().execute(QStringLiteral("DELETE FROM proofprobe"));
        std::optional<unsigned int> error;
        try {
            Transaction t(conn(), Transaction::Start::WithCallersStatement);
            StatementBatch::run(conn(), Transaction::beginning({QStringLiteral("Set Transaction Isolation Level Read Committed")}),
                                {insertOf(1)});
            if (ended)
                end();
            batch({insertOf(2)});
            t.commit();
        } catch (const DbError &e) {
            error = e.code();
        }
        EXPECT_EQ(error, ended ? std::optional<unsigned int>(RetryingTransaction::kConflict) : std::nullopt);
        EXPECT_EQ(seen(), ended ? QString() : QStringLiteral("1,2"));
        expectAutocommitBack();
    }
}

// A refusal or an error the writer meets after its transaction ended rests on what it read
// outside it: the whole transaction runs again. Met in the transaction that began, it stands,
// with nothing written.
TEST_F(TransactionProofTest, ARefusalAfterTheTransactionEndedRunsItAgain)
{
    const auto refused = [] { throw InputError(QStringLiteral("مرفوض")); };
    // Another workstation has the key the writer then inserts.
    const auto keyTaken = [] {
        s_other->execute(QStringLiteral("insert into proofprobe values (5)"));
        insert(5);
    };
    const struct {
        const char *what;
        bool ended;
        std::function<void()> refuse;
        QString outcome;   // the refusal that stands, or empty
        const char *committed;
    } cases[] = {
        {"refused after the end", true, refused, {}, "1"},
        {"key error after the end", true, keyTaken, {}, "1,5"},
        {"refused in the transaction", false, refused, QStringLiteral("مرفوض"), ""},
        {"key error in the transaction", false, keyTaken, QStringLiteral("1062"), "5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute(QStringLiteral("DELETE FROM proofprobe"));
        int round = 0;
        QString outcome;
        try {
            RetryingTransaction::run(conn(), [&] {
                insert(1);
                if (++round > 1)
                    return;
                if (c.ended)
                    end();
                c.refuse();
            });
        } catch (const DbError &e) {
            outcome = QString::number(e.code());
        } catch (const InputError &e) {
            outcome = e.message();
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(seen(), QString::fromLatin1(c.committed));
        expectAutocommitBack();
    }
}

} // namespace
