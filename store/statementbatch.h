#pragma once

#include "store/resultset.h"

#include <QStringList>

#include <vector>

class Connection;

// Statements without parameters sent as one text and answered in one exchange, run in order
// until one fails (DbError; the rest are not run). Values reach them through session
// variables a prepared statement has set just before, never through the text.
class StatementBatch
{
public:
    struct Outcome
    {
        ResultSet rows;   // no columns for a statement that returns no rows
        quint64 affected = 0;
    };

    static std::vector<Outcome> run(Connection &connection, const QStringList &statements);
};
