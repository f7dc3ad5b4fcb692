#pragma once

#include "store/resultset.h"

#include <QString>
#include <QStringList>

class Connection;
struct st_mysql_res;

// One typed statement whose rows are read from the server a page at a time, so a result of
// any size reaches the screen without being held whole first. The connection is busy until
// the stream is finished or closed; give it a connection of its own.
class RowStream
{
public:
    explicit RowStream(Connection &connection);
    ~RowStream();
    RowStream(const RowStream &) = delete;
    RowStream &operator=(const RowStream &) = delete;

    // Runs the text as it stands (no parameters). Throws DbError with the server's text.
    void start(const QString &sql);
    void close();

    bool hasRows() const { return m_result != nullptr || !m_columns.isEmpty(); }
    bool atEnd() const { return m_result == nullptr; }
    const QStringList &columns() const { return m_columns; }
    quint64 affectedRows() const { return m_affected; }

    // Up to `count` further rows, appended to `into`; fewer at the end of the result.
    int fetch(int count, ResultSet &into);

private:
    Connection &m_connection;
    st_mysql_res *m_result = nullptr;
    QStringList m_columns;
    quint64 m_affected = 0;
};
