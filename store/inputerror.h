#pragma once

#include <QString>
#include <stdexcept>

// Bad input caught before any statement runs; the message is shown to the operator as it is.
class InputError : public std::runtime_error
{
public:
    explicit InputError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
