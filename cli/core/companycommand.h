#pragma once

#include <QStringList>
#include <QTextStream>

// sijallan-cli company create|list: the group's register and a new company, through the same
// rules as the creation screen. Returns the exit code; refusals arrive as UserError.
int Company_Command(const QStringList &args, QTextStream &out, QTextStream &err);
