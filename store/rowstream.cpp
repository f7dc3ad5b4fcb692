/*
 * Wraps one unbuffered client result. start sends the text and either keeps the result open for
 * fetch or records the affected-row count. fetch pulls rows one at a time into a ResultSet and
 * frees the result when it runs out. close and the destructor release whatever is left.
 */
#include "store/rowstream.h"

#include "store/connection.h"
#include "store/textcodec.h"

#include <mysql.h>

RowStream::RowStream(Connection &connection)
    : m_connection(connection)
{
}

RowStream::~RowStream()
{
    close();
}

void RowStream::close()
{
    if (m_result) {
        // The client reads what is left of the result, so the session is usable again.
        mysql_free_result(m_result);
        m_result = nullptr;
    }
    m_columns.clear();
    m_affected = 0;
}

void RowStream::start(const QString &sql)
{
    // A result still open from an earlier start is freed before the new query goes out.
    close();
    MYSQL *h = m_connection.handle();
    const QByteArray bytes = TextCodec::encode(sql);
    if (mysql_real_query(h, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0)
        m_connection.throwError();
    MYSQL_RES *res = mysql_use_result(h);
    // A null result with a non-zero field count means the result could not be read; zero means a
    // statement that returns no rows.
    if (!res) {
        if (mysql_field_count(h) != 0)
            m_connection.throwError();
        m_affected = mysql_affected_rows(h);
        return;
    }
    m_result = res;
    m_columns = ResultSet::columnsOf(res);
}

int RowStream::fetch(int count, ResultSet &into)
{
    if (!m_result)
        return 0;
    // Columns are set only on an empty ResultSet, so later pages append to the same one.
    if (into.columnCount() == 0)
        into.setColumns(m_columns);
    int read = 0;
    while (read < count) {
        MYSQL_ROW r = mysql_fetch_row(m_result);
        if (!r) {
            // A null row means either the end or a failure, and errno tells which. The result is
            // freed before throwing, so atEnd() holds either way.
            const bool failed = mysql_errno(m_connection.handle()) != 0;
            mysql_free_result(m_result);
            m_result = nullptr;
            if (failed)
                m_connection.throwError();
            break;
        }
        into.appendRow(m_result, r);
        ++read;
    }
    return read;
}
