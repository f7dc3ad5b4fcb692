#pragma once

#include "store/inputerror.h"

#include <QString>
#include <QTextStream>

#include <functional>

// A command line that does not say what to do (an unknown or missing option, a value of the
// wrong form): its message, and exit code 2. Where the command has a usage text, it follows the
// message, so the operator sees what the command takes.
class UsageError : public InputError
{
public:
    explicit UsageError(const QString &message, const QString &usage = {})
        : InputError(message), m_usage(usage)
    {
    }

    const QString &usage() const { return m_usage; }

private:
    QString m_usage;
};

// The tool's one catch point: runs a command and gives its exit code. Nothing escapes it: a
// usage error prints its message (and the command's usage) and gives 2, any other failure (a
// refusal, the server's own error, a fault of the program) prints one line and gives
// `refusalCode`.
int Run_Command(QTextStream &err, const std::function<int()> &command, int refusalCode = 1);

// A text safe to show on one line, whatever it quotes (a name typed, the server's words about a
// statement): control characters, line breaks and the marks that turn text around become one
// space, and at most `limit` characters are kept.
QString One_Line(const QString &text, int limit = 600);
