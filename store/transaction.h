#pragma once

#include <QStringList>

class Connection;

// Begins on construction; rolls back on destruction unless commit() ran, so an exception
// anywhere in between leaves nothing half-written. Inside another transaction on the same
// connection it joins the outer one, which alone commits or rolls back.
//
// A cluster node aborts a transaction when another node's commit wins over it, and what the
// session sends next may then run in a transaction of its own without the session being told,
// whether it is sent one statement at a time or in batches. So the transaction proves at its
// commit that it is still the one it began as: autocommit is off from its first statement to
// its end (nothing after an abort commits by itself), its first exchange sets a savepoint that
// nothing sets again, and the commit's own exchange releases that savepoint before COMMIT.
// After an abort anywhere in between the savepoint is gone, the server runs no COMMIT, and
// commit() reports a conflict (RetryingTransaction::kConflict): nothing is written, and the
// whole transaction runs again.
class Transaction
{
public:
    // `Snapshot`: every read sees the books as they stood when the transaction began.
    // `WithCallersStatement`: the caller sends beginning() itself, at the head of a batch of
    // statements, saving the exchange; only when this is the outermost transaction.
    enum class Start { Now, Snapshot, WithCallersStatement };
    explicit Transaction(Connection &connection, Start start = Start::Now);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // The statements that begin a transaction, with `settings` (an isolation level) before its
    // start, for the caller of Start::WithCallersStatement.
    static QStringList beginning(const QStringList &settings = {});

    // Throws DbError: kConflict when the transaction was not whole.
    void commit();
    // Whether the last commit() got as far as the server's COMMIT: only such a commit can have
    // been completed by a cluster node that reported a conflict for it.
    bool commitSent() const { return m_commitSent; }
    // Before the caller reports a refusal or an error it met inside the transaction: throws the
    // conflict instead when the transaction is no longer the one it began as, for then what the
    // refusal rests on was read outside it, and the whole transaction should run again. Spends
    // the proof, so the transaction can only be rolled back after it. Inside a nested
    // transaction it does nothing: the outermost one decides.
    void checkRefusal();

private:
    Connection &m_connection;
    bool m_done = false;
    bool m_outermost = false;
    bool m_proofSpent = false;
    bool m_commitSent = false;
};
