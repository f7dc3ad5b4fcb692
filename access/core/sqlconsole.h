#pragma once

#include "store/connection.h"
#include "store/resultset.h"
#include "store/rowstream.h"

#include <QString>

struct AppContext;

// Runs the statements an operator types against the company database, on a session of its
// own: a USE, a session setting or a temporary table typed here never reaches the connection
// the screens share. Rows are read a page at a time.
class SqlConsole
{
public:
    static constexpr int kPageRows = 500;

    explicit SqlConsole(const ConnectionSettings &company);

    // Its command's right, and without a rights row of his own only an operator of level 3 or more.
    static bool mayUse(const AppContext &context);

    // Returns true when the statement returns rows. Throws DbError with the server's text.
    bool run(const QString &sql);
    const QStringList &columns() const { return m_stream.columns(); }
    bool atEnd() const { return m_stream.atEnd(); }
    // The next page of the result, appended to `into`.
    int fetchPage(ResultSet &into, int rows = kPageRows);
    Connection &connection() { return m_connection; }

private:
    Connection m_connection;
    RowStream m_stream;
};
