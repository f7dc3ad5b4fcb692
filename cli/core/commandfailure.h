#pragma once

#include "store/inputerror.h"

#include <QString>
#include <QTextStream>

#include <functional>

// A command line that does not say what to do (an unknown or missing option, a value of the
// wrong form): its message, and exit code 2.
class UsageError : public InputError
{
public:
    using InputError::InputError;
};

// The tool's one catch point: runs a command and gives its exit code. Nothing escapes it: a
// usage error prints its message and gives 2, any other failure (a refusal, the server's own
// error, a fault of the program) prints one line and gives `refusalCode`.
int Run_Command(QTextStream &err, const std::function<int()> &command, int refusalCode = 1);

// A message as one line: the line breaks a server's text may hold become spaces.
QString One_Line(const QString &message);
