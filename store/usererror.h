#pragma once

#include <QString>
#include <stdexcept>

// Every failure the operator is told about: the text is Arabic (or the server's own words) and
// is shown as it stands, so a screen catches this one type whatever went wrong below it.
class UserError : public std::runtime_error
{
public:
    explicit UserError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString &message() const { return m_message; }

private:
    QString m_message;
};
