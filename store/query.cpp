/*
 * Builds the statement text from added lines and binds values by lower-cased name. A statement
 * with no markers runs as plain text. Otherwise it runs as a server-side prepared statement, which
 * is kept for reuse while the text stays the same. Both paths fill a ResultSet with each cell's
 * bytes, with NULL kept as no value, and field() and value() read from it. fillBind turns each
 * SqlValue alternative into a MYSQL_BIND backed by a ParamBuffer. Failures become DbError, from
 * the connection or from the statement handle.
 */
#include "store/query.h"

#include "store/connection.h"
#include "store/dberror.h"
#include "store/namedstatement.h"
#include "store/textcodec.h"

#include <mysql.h>

#include <cstring>
#include <memory>

namespace {

// Keeps one parameter's bytes alive for the duration of mysql_stmt_execute.
struct ParamBuffer
{
    QByteArray bytes;
    long long integer = 0;
    double real = 0;
    MYSQL_TIME time{};
    unsigned long length = 0;
    my_bool isNull = 0;
};

void fillBind(MYSQL_BIND &b, ParamBuffer &buf, const SqlValue &value)
{
    // Zeroing leaves is_null and length null, which the client library reads as a non-NULL value
    // of the type's own size for fixed-size types.
    std::memset(&b, 0, sizeof b);
    std::visit(
        [&](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, SqlValue::Null>) {
                b.buffer_type = MYSQL_TYPE_NULL;
            } else if constexpr (std::is_same_v<T, qint64>) {
                buf.integer = v;
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &buf.integer;
            } else if constexpr (std::is_same_v<T, QString>) {
                // The encoded bytes live in buf, which the caller keeps alive until execution, so
                // buffer can point into them.
                buf.bytes = TextCodec::encode(v);
                buf.length = static_cast<unsigned long>(buf.bytes.size());
                b.buffer_type = MYSQL_TYPE_STRING;
                b.buffer = buf.bytes.data();
                b.buffer_length = buf.length;
                b.length = &buf.length;
            } else if constexpr (std::is_same_v<T, double>) {
                buf.real = v;
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = &buf.real;
            } else if constexpr (std::is_same_v<T, SqlValue::Decimal>) {
                // Amounts travel as exact decimal text, not as a double, so no thousandths are
                // rounded away.
                buf.bytes = v.amount.toDecimalText().toLatin1();
                buf.length = static_cast<unsigned long>(buf.bytes.size());
                b.buffer_type = MYSQL_TYPE_NEWDECIMAL;
                b.buffer = buf.bytes.data();
                b.buffer_length = buf.length;
                b.length = &buf.length;
            } else if constexpr (std::is_same_v<T, QDate>) {
                // Only the date parts are set; the rest of the zero-initialised MYSQL_TIME stays
                // 0.
                buf.time.year = static_cast<unsigned>(v.year());
                buf.time.month = static_cast<unsigned>(v.month());
                buf.time.day = static_cast<unsigned>(v.day());
                buf.time.time_type = MYSQL_TIMESTAMP_DATE;
                b.buffer_type = MYSQL_TYPE_DATE;
                b.buffer = &buf.time;
            } else if constexpr (std::is_same_v<T, QTime>) {
                buf.time.hour = static_cast<unsigned>(v.hour());
                buf.time.minute = static_cast<unsigned>(v.minute());
                buf.time.second = static_cast<unsigned>(v.second());
                buf.time.time_type = MYSQL_TIMESTAMP_TIME;
                b.buffer_type = MYSQL_TYPE_TIME;
                b.buffer = &buf.time;
            }
        },
        value.storage());
}

// The server message is decoded with the same codec as the statement text, and the error number
// and SQLSTATE are kept.
DbError statementError(MYSQL_STMT *stmt)
{
    return DbError(TextCodec::decode(QByteArray(mysql_stmt_error(stmt))), mysql_stmt_errno(stmt),
                   QString::fromLatin1(mysql_stmt_sqlstate(stmt)));
}

} // namespace

Query::Query(Connection &connection)
    : m_connection(connection)
{
}

Query::~Query()
{
    releaseStatement();
}

// Besides closing the handle, forgets which text it was prepared for, so the next run prepares
// again.
void Query::releaseStatement()
{
    if (m_stmt) {
        mysql_stmt_close(m_stmt);
        m_stmt = nullptr;
    }
    m_preparedSql.clear();
    m_preparedNames.clear();
}

void Query::close()
{
    m_result.clear();
    // The cursor goes back to the first row, so a later open starts reading at row 0.
    m_row = 0;
    m_open = false;
}

void Query::clear()
{
    close();
    m_lines.clear();
    m_values.clear();
}

Query &Query::add(const QString &line)
{
    m_lines.append(line);
    return *this;
}

Query &Query::setSql(const QStringList &lines)
{
    clear();
    m_lines = lines;
    return *this;
}

// Keys are lower-cased and lose a leading colon, so bindText("X1") and bindText(":x1") fill the
// entry NamedStatement records for :X1. Binding a name again replaces its value.
Query &Query::bind(const QString &name, SqlValue value)
{
    QString key = name.toLower();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    m_values.insert(key, std::move(value));
    return *this;
}

Query &Query::bindInt(const QString &name, qint64 value) { return bind(name, SqlValue(value)); }
Query &Query::bindText(const QString &name, const QString &value) { return bind(name, SqlValue(value)); }
Query &Query::bindAmount(const QString &name, const Amount &value) { return bind(name, SqlValue(SqlValue::Decimal{value})); }
Query &Query::bindNull(const QString &name) { return bind(name, SqlValue()); }
Query &Query::bindDate(const QString &name, const QDate &value)
{
    return value.isValid() ? bind(name, SqlValue(value)) : bindNull(name);
}
// As with dates, an invalid time binds NULL.
Query &Query::bindTime(const QString &name, const QTime &value)
{
    return value.isValid() ? bind(name, SqlValue(value)) : bindNull(name);
}

quint64 Query::exec()
{
    run(false);
    // For a statement that returns rows, the count reported is 0 on the text path.
    return m_lastAffected;
}

void Query::open()
{
    run(true);
}

void Query::run(bool wantRows)
{
    // The previous result is dropped first, so a failed run leaves no stale rows to read.
    close();
    const QString text = sql();
    // Same text and a live handle: only the values are rebound and the statement is executed
    // again, with no new parse.
    if (m_preparedSql == text && m_stmt) {
        runPrepared(wantRows);
        return;
    }
    const NamedStatement statement(text);
    // No markers: the text is sent as it is, and any bound values are unused.
    if (statement.occurrences().isEmpty()) {
        runText(wantRows);
        return;
    }
    releaseStatement();
    m_stmt = mysql_stmt_init(m_connection.handle());
    if (!m_stmt)
        m_connection.throwError();
    // Prepared and executed in one exchange with the server rather than two; the statement
    // stays prepared for the next run of the same text.
    const QByteArray bytes = TextCodec::encode(statement.positionalSql());
    m_preparedNames = statement.occurrences();
    unsigned int count = static_cast<unsigned int>(m_preparedNames.size());
    // Nothing is prepared yet, so the client is told how many parameters the direct execute
    // carries.
    mysql_stmt_attr_set(m_stmt, STMT_ATTR_PREBIND_PARAMS, &count);
    runPrepared(wantRows, &bytes);
    // Recorded only after the run succeeded, so a run that threw prepares afresh next time.
    m_preparedSql = text;
}

void Query::runText(bool wantRows)
{
    MYSQL *h = m_connection.handle();
    const QByteArray bytes = TextCodec::encode(sql());
    if (mysql_real_query(h, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0)
        m_connection.throwError();
    MYSQL_RES *res = mysql_store_result(h);
    // mysql_store_result returns null both for statements without rows and on failure; a nonzero
    // field count marks the failure.
    if (!res && mysql_field_count(h) != 0)
        m_connection.throwError();
    m_lastAffected = res ? 0 : mysql_affected_rows(h);
    m_lastInsertId = mysql_insert_id(h);
    if (!res)
        return;
    std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> guard(res, mysql_free_result);
    m_result.readAll(res);
    // Rows are kept after exec() too; m_open only records whether open() asked for them.
    m_open = wantRows;
}

void Query::runPrepared(bool wantRows, const QByteArray *direct)
{
    // Each marker occurrence gets its own bind, in marker order, so a name used twice is bound
    // twice with one value. A marker with no bound value throws before anything is sent.
    const int count = static_cast<int>(m_preparedNames.size());
    std::vector<MYSQL_BIND> binds(count);
    std::vector<ParamBuffer> buffers(count);
    for (int i = 0; i < count; ++i) {
        const auto it = m_values.constFind(m_preparedNames.at(i));
        if (it == m_values.cend())
            throw DbError(QStringLiteral("لم تحدد قيمة المعامل :%1").arg(m_preparedNames.at(i)));
        fillBind(binds[i], buffers[i], *it);
    }
    if (count && mysql_stmt_bind_param(m_stmt, binds.data()) != 0)
        throw statementError(m_stmt);

    auto fail = [this]() {
        const DbError error = statementError(m_stmt);
        // A failed statement may leave the handle unusable; prepare afresh next time.
        releaseStatement();
        throw error;
    };

    // The first run sends the text and the values together; later runs execute the handle prepared
    // then.
    if (direct) {
        if (mariadb_stmt_execute_direct(m_stmt, direct->constData(), static_cast<size_t>(direct->size())) != 0)
            fail();
    } else if (mysql_stmt_execute(m_stmt) != 0) {
        fail();
    }
    m_lastAffected = mysql_stmt_affected_rows(m_stmt);
    m_lastInsertId = mysql_stmt_insert_id(m_stmt);

    // No result metadata means the statement returns no rows.
    MYSQL_RES *meta = mysql_stmt_result_metadata(m_stmt);
    if (!meta)
        return;
    std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> metaGuard(meta, mysql_free_result);
    // Asking for max_length before storing lets each column buffer be sized from this result's
    // longest value.
    const my_bool updateMax = 1;
    mysql_stmt_attr_set(m_stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMax);
    if (mysql_stmt_store_result(m_stmt) != 0)
        fail();

    const unsigned int columns = mysql_num_fields(meta);
    MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    QStringList names;
    std::vector<MYSQL_BIND> out(columns);
    std::vector<QByteArray> cells(columns);
    std::vector<unsigned long> lengths(columns);
    std::vector<my_bool> nulls(columns), errors(columns);
    for (unsigned int c = 0; c < columns; ++c) {
        names.append(TextCodec::decode(fields[c].name, fields[c].name_length));
        // For example, a longest value of 10 bytes gives max(10, 64) + 1 = 65 bytes. Buffers are
        // capped at 1 MiB, and longer cells are fetched again below.
        const unsigned long size = std::max<unsigned long>({fields[c].max_length, 64ul}) + 1;
        cells[c].resize(static_cast<qsizetype>(std::min<unsigned long>(size, 1ul << 20)));
        std::memset(&out[c], 0, sizeof(MYSQL_BIND));
        // Every column is fetched as text, so cells hold the same form as the rows runText stores.
        out[c].buffer_type = MYSQL_TYPE_STRING;
        out[c].buffer = cells[c].data();
        out[c].buffer_length = static_cast<unsigned long>(cells[c].size());
        out[c].length = &lengths[c];
        out[c].is_null = &nulls[c];
        out[c].error = &errors[c];
    }
    m_result.setColumns(names);
    if (mysql_stmt_bind_result(m_stmt, out.data()) != 0)
        fail();
    for (;;) {
        // MYSQL_DATA_TRUNCATED matches neither test, so a truncated row still reaches the per-cell
        // length check.
        const int rc = mysql_stmt_fetch(m_stmt);
        if (rc == MYSQL_NO_DATA)
            break;
        if (rc == 1)
            fail();
        std::vector<std::optional<QByteArray>> row(columns);
        for (unsigned int c = 0; c < columns; ++c) {
            // A NULL cell stays an empty optional.
            if (nulls[c])
                continue;
            // lengths holds each value's full length even when the buffer took only part of it.
            if (lengths[c] > out[c].buffer_length) {
                // Longer than the buffer: fetch this cell again at its full length.
                QByteArray whole(static_cast<qsizetype>(lengths[c]), Qt::Uninitialized);
                MYSQL_BIND one;
                std::memset(&one, 0, sizeof one);
                unsigned long len = 0;
                one.buffer_type = MYSQL_TYPE_STRING;
                one.buffer = whole.data();
                one.buffer_length = lengths[c];
                one.length = &len;
                if (mysql_stmt_fetch_column(m_stmt, &one, c, 0) != 0)
                    fail();
                row[c] = whole;
            } else {
                row[c] = QByteArray(cells[c].constData(), static_cast<qsizetype>(lengths[c]));
            }
        }
        m_result.appendRow(std::move(row));
    }
    // Frees only the stored rows; the prepared statement stays for the next run of the same text.
    mysql_stmt_free_result(m_stmt);
    m_open = wantRows;
}

Field Query::field(const QString &name) const
{
    // The column is checked first, so an unknown name throws even past the last row. At eof, a
    // known name gives a Field with no cell.
    const int column = m_result.requiredColumn(name);
    if (eof())
        return Field(name, nullptr);
    return Field(name, &m_result.cell(m_row, column));
}

Field Query::value(int row, int column) const
{
    return Field(m_result.columnNames().value(column), &m_result.cell(row, column));
}
