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
// A cluster node whose transaction another node's commit aborts while the batch runs may go on
// with the rest of the batch outside that transaction, and report nothing, or an error that
// says nothing of the abort. What the batch answers is therefore proven by the transaction
// alone: its commit refuses when the transaction was not whole, and a caller that refuses on
// what it read asks the transaction first (Transaction::checkRefusal).
class StatementBatch
{
public:
    struct Outcome
    {
        ResultSet rows;   // no columns for a statement that returns no rows
        quint64 affected = 0;
        quint64 insertId = 0;   // the first serial an insert generated
    };

    // `opening`: the statements that begin the transaction when the batch begins it
    // (Transaction::beginning(), for a Transaction made with Start::WithCallersStatement); empty
    // in a transaction already open. One outcome per statement of `statements`. Throws DbError.
    static std::vector<Outcome> run(Connection &connection, const QStringList &opening, const QStringList &statements);
};
