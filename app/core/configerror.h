#pragma once

#include <QString>
#include <stdexcept>

// Start-up cannot go on: the message is shown to the operator and the program ends.
class ConfigError : public std::runtime_error
{
public:
    explicit ConfigError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
