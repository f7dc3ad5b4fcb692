#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

// sijallan-cli operator add|remove|password NAME. Passwords come from SIJALLAN_OPERATOR_PASSWORD
// or are asked for without echo, never from the command line. operator list [--company DB]
// shows the active operators, their level and whether the company's rights bind them.
// Returns the exit code.
int Operator_Command(const QStringList &args, QTextStream &out, QTextStream &err,
                     const std::function<QString(const QString &prompt)> &readSecret);
