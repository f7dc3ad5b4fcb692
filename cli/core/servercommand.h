#pragma once

#include <QStringList>
#include <QTextStream>

// sijallan-cli server status|start|stop: the user's private server, which the program starts on
// its first start and stops when the last program that uses it quits. Returns the exit code;
// refusals arrive as UserError.
int Server_Command(const QStringList &args, QTextStream &out, QTextStream &err);
