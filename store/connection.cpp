#include "store/connection.h"

#include "store/dberror.h"
#include "store/identifier.h"
#include "store/serverkind.h"
#include "store/textcodec.h"

#include <mysql.h>

Connection::Connection(const ConnectionSettings &settings)
    : m_settings(settings)
{
}

Connection::~Connection()
{
    close();
}

const char *Connection::sessionSqlMode()
{
    return "STRICT_ALL_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE,ERROR_FOR_DIVISION_BY_ZERO,"
           "NO_ENGINE_SUBSTITUTION,NO_AUTO_CREATE_USER";
}

void Connection::open()
{
    if (m_handle)
        return;
    MYSQL *h = mysql_init(nullptr);
    if (!h)
        throw DbError(QStringLiteral("تعذر تهيئة الاتصال بقاعدة البيانات"));
    const unsigned int timeout = 10;
    mysql_optionsv(h, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(h, MYSQL_SET_CHARSET_NAME, "latin1");
    // The library reads this option as an unsigned int: a one-byte flag left the other bytes
    // to chance and LOAD DATA LOCAL on, so the console could read the workstation's files.
    const unsigned int noLocalInfile = 0;
    mysql_optionsv(h, MYSQL_OPT_LOCAL_INFILE, &noLocalInfile);

    const QByteArray host = m_settings.host.toUtf8();
    const QByteArray user = TextCodec::encode(m_settings.user);
    const QByteArray password = TextCodec::encode(m_settings.password);
    const QByteArray db = m_settings.database.toUtf8();
    const QByteArray socket = m_settings.socket.toUtf8();
    if (!mysql_real_connect(h, host.isEmpty() ? nullptr : host.constData(), user.constData(),
                            password.constData(), db.isEmpty() ? nullptr : db.constData(),
                            m_settings.port, socket.isEmpty() ? nullptr : socket.constData(), 0)) {
        const QString text = TextCodec::decode(QByteArray(mysql_error(h)));
        const unsigned int code = mysql_errno(h);
        const QString state = QString::fromLatin1(mysql_sqlstate(h));
        mysql_close(h);
        throw DbError(text, code, state);
    }
    const QString server = QString::fromLatin1(mysql_get_server_info(h));
    if (!Is_MariaDb_Server(server)) {
        // The session's settings and several statements are MariaDB's own; MySQL would fail
        // later and less clearly.
        mysql_close(h);
        throw DbError(QStringLiteral("يتطلب البرنامج خادم MariaDB، والخادم المتصل به هو ") + server);
    }
    m_handle = h;
    execute(QStringLiteral("SET SESSION sql_mode='%1'").arg(QLatin1String(sessionSqlMode())));
    m_clusterNode = isClusterNode();
    if (m_clusterNode) {
        // A node applies other nodes' commits a moment after they are made, and certification
        // compares writes only: a "number already used" check could read a ledger without the
        // entry another node has just committed. Causal reads wait until it is applied.
        execute(QStringLiteral("SET SESSION wsrep_sync_wait=7"));
    }
}

bool Connection::isClusterNode()
{
    // A server built without Galera has no such variable; it is no cluster node either.
    if (mysql_query(m_handle, "SELECT @@wsrep_on") != 0)
        return false;
    MYSQL_RES *result = mysql_store_result(m_handle);
    if (!result)
        return false;
    MYSQL_ROW row = mysql_fetch_row(result);
    const bool on = row && row[0] && qstrcmp(row[0], "1") == 0;
    mysql_free_result(result);
    return on;
}

void Connection::close()
{
    if (m_handle) {
        mysql_close(m_handle);
        m_handle = nullptr;
    }
    m_multiStatements = false;
    m_autocommitOff = false;
}

void Connection::restoreAutocommit() noexcept
{
    if (!m_autocommitOff)
        return;
    m_autocommitOff = false;
    // Left off, every later statement would open a transaction that nobody commits.
    if (m_handle && mysql_autocommit(m_handle, 1) != 0)
        close();
}

void Connection::allowMultiStatements()
{
    if (m_multiStatements)
        return;
    if (mysql_set_server_option(handle(), MYSQL_OPTION_MULTI_STATEMENTS_ON) != 0)
        throwError();
    m_multiStatements = true;
}

st_mysql *Connection::handle()
{
    open();
    return m_handle;
}

DbError Connection::lastError(const QString &context) const
{
    QString text = TextCodec::decode(QByteArray(mysql_error(m_handle)));
    if (!context.isEmpty())
        text = context + QStringLiteral(": ") + text;
    return DbError(text, mysql_errno(m_handle), QString::fromLatin1(mysql_sqlstate(m_handle)));
}

void Connection::throwError(const QString &context)
{
    throw lastError(context);
}

void Connection::useDatabase(const QString &name)
{
    Checked_Identifier(name);
    if (m_handle) {
        const QByteArray db = name.toUtf8();
        if (mysql_select_db(m_handle, db.constData()) != 0)
            throwError();
    }
    m_settings.database = name;
}

quint64 Connection::execute(const QString &sql)
{
    return executeBytes(TextCodec::encode(sql));
}

quint64 Connection::executeBytes(const QByteArray &bytes)
{
    MYSQL *h = handle();
    if (mysql_real_query(h, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0)
        throwError();
    // Drain a result a caller did not ask for, so the session stays usable.
    if (MYSQL_RES *res = mysql_store_result(h))
        mysql_free_result(res);
    const my_ulonglong n = mysql_affected_rows(h);
    return n == static_cast<my_ulonglong>(-1) ? 0 : n;
}

QString Connection::serverVersion() const
{
    return m_handle ? QString::fromLatin1(mysql_get_server_info(m_handle)) : QString();
}
