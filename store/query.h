#pragma once

#include "store/field.h"
#include "store/resultset.h"
#include "store/sqlvalue.h"

#include <QHash>
#include <QString>
#include <QStringList>

class Connection;
struct st_mysql_stmt;

// A statement added line by line, parameters bound by name, then exec() or open().
// Values never become part of the SQL text: statements with parameters run as prepared
// statements, and the same statement executed again reuses its preparation.
class Query
{
public:
    explicit Query(Connection &connection);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Connection &connection() { return m_connection; }

    void close();                             // drops the result, keeps statement and values
    void clear();                             // drops statement, values and result
    Query &add(const QString &line);
    Query &setSql(const QStringList &lines);
    QString sql() const { return m_lines.join(QLatin1Char('\n')); }

    Query &bindInt(const QString &name, qint64 value);
    Query &bindText(const QString &name, const QString &value);
    Query &bindAmount(const QString &name, const Amount &value);
    Query &bindDate(const QString &name, const QDate &value);   // an invalid date binds NULL
    Query &bindTime(const QString &name, const QTime &value);
    Query &bindNull(const QString &name);

    quint64 exec();                           // returns the number of affected rows
    void open();                              // runs a statement that returns rows
    bool isOpen() const { return m_open; }

    int recordCount() const { return m_result.rowCount(); }
    bool isEmpty() const { return m_result.rowCount() == 0; }
    bool eof() const { return m_row >= m_result.rowCount(); }
    void first() { m_row = 0; }
    void next() { if (m_row < m_result.rowCount()) ++m_row; }
    int row() const { return m_row; }
    void seek(int row) { m_row = row; }

    Field field(const QString &name) const;   // the current row; throws DbError for an unknown name
    Field value(int row, int column) const;
    const ResultSet &result() const { return m_result; }
    quint64 lastInsertId() const { return m_lastInsertId; }

private:
    void run(bool wantRows);
    void runText(bool wantRows);
    void runPrepared(bool wantRows, const QByteArray *direct = nullptr);
    void releaseStatement();
    Query &bind(const QString &name, SqlValue value);

    Connection &m_connection;
    QStringList m_lines;
    QHash<QString, SqlValue> m_values;
    ResultSet m_result;
    int m_row = 0;
    bool m_open = false;
    quint64 m_lastInsertId = 0;
    quint64 m_lastAffected = 0;
    st_mysql_stmt *m_stmt = nullptr;
    QString m_preparedSql;
    QStringList m_preparedNames;
};
