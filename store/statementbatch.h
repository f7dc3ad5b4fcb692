#pragma once

#include "store/resultset.h"

#include <QStringList>

#include <vector>

class Connection;

// Statements without parameters sent as one text and answered in one exchange, inside the
// transaction of a Transaction object on the connection, run in order until one fails. Values
// reach them through session variables a prepared statement has set just before, never
// through the text.
//
// A cluster node whose transaction another node's commit aborts while the batch runs goes on
// with the rest of the batch outside that transaction, and may report nothing, or an error that
// says nothing of the abort. So the batch turns autocommit off until the transaction ends: what
// runs after an abort lands in a transaction of its own, which is never committed. And it
// proves at its end that the transaction is still the one it began in. When it is not, or a
// statement failed and the transaction is gone, it throws DbError(RetryingTransaction::kConflict):
// the caller rolls back and runs the whole transaction again.
class StatementBatch
{
public:
    struct Outcome
    {
        ResultSet rows;   // no columns for a statement that returns no rows
        quint64 affected = 0;
        quint64 insertId = 0;   // the first serial an insert generated
    };

    // `opening`: the statements that begin the transaction when the batch begins it (the
    // Transaction made with Start::WithCallersStatement); empty in a transaction already open.
    // One outcome per statement of `statements`. Throws DbError.
    static std::vector<Outcome> run(Connection &connection, const QStringList &opening, const QStringList &statements);
};
