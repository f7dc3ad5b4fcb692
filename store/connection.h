#pragma once

#include "store/connectionsettings.h"

#include <QString>

class DbError;
struct st_mysql;

// One session with the server. Text travels as Windows-1256 bytes over a latin1 connection,
// and the session refuses to clip or mangle data silently (strict sql_mode).
class Connection
{
public:
    Connection() = default;
    explicit Connection(const ConnectionSettings &settings);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setSettings(const ConnectionSettings &settings) { m_settings = settings; }
    const ConnectionSettings &settings() const { return m_settings; }
    // Whom the governed writes on this session are made for (RightsGate); no new session.
    void actFor(const ActingOperator &acting) { m_settings.acting = acting; }
    const ActingOperator &acting() const { return m_settings.acting; }

    void open();                      // throws DbError
    void close();
    bool isOpen() const { return m_handle != nullptr; }

    // Switches the default database; the name is checked before it is pasted.
    void useDatabase(const QString &name);
    QString currentDatabase() const { return m_settings.database; }

    // Runs a statement without parameters and without a result; returns affected rows.
    quint64 execute(const QString &sql);
    // The same for text that is bytes already, in the session's character set (a file's own
    // statements, read back unchanged).
    quint64 executeBytes(const QByteArray &sql);

    // Lets one text carry several statements (StatementBatch, Transaction); asked of the server once per
    // session. Values never become part of a statement's text, so this opens no way in.
    void allowMultiStatements();

    QString serverVersion() const;
    // Whether the server is a node of a Galera cluster (known once open).
    bool clusterNode() const { return m_clusterNode; }
    st_mysql *handle();               // opens on first use
    [[noreturn]] void throwError(const QString &context = {});
    // The client library's last error as thrown by throwError().
    DbError lastError(const QString &context = {}) const;

    // The outermost Transaction turns autocommit off from its first statement; its end, commit
    // or rollback, turns it on again with restoreAutocommit(), which never throws: a session it
    // cannot set right is closed, to be opened afresh with autocommit on.
    void noteAutocommitOff() { m_autocommitOff = true; }
    void restoreAutocommit() noexcept;

    static const char *sessionSqlMode();

    // Depth of the Transaction objects alive on this connection; only the outermost one
    // begins and ends the server's transaction.
    int &transactionDepth() { return m_transactionDepth; }

private:
    bool isClusterNode();
    ConnectionSettings m_settings;
    st_mysql *m_handle = nullptr;
    int m_transactionDepth = 0;
    bool m_clusterNode = false;
    bool m_multiStatements = false;
    bool m_autocommitOff = false;
};
