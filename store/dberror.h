#pragma once

#include <QString>
#include <stdexcept>

// A failure reported by the database server or the client library, with the server's own text.
class DbError : public std::runtime_error
{
public:
    DbError(const QString &message, unsigned int code = 0, const QString &sqlState = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_sqlState(sqlState) {}

    const QString &message() const { return m_message; }
    unsigned int code() const { return m_code; }
    const QString &sqlState() const { return m_sqlState; }

private:
    QString m_message;
    unsigned int m_code;
    QString m_sqlState;
};
