#pragma once

#include "store/usererror.h"

// A failure reported by the database server or the client library, with the server's own text.
class DbError : public UserError
{
public:
    DbError(const QString &message, unsigned int code = 0, const QString &sqlState = {})
        : UserError(message), m_code(code), m_sqlState(sqlState) {}

    // The server's code for a row refused by a unique key.
    static constexpr unsigned int kDuplicateKey = 1062;

    unsigned int code() const { return m_code; }
    const QString &sqlState() const { return m_sqlState; }

private:
    unsigned int m_code;
    QString m_sqlState;
};
