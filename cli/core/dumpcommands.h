#pragma once

#include <QStringList>
#include <QTextStream>

// `backup` and `restore`. Both reach the server as the administrator: the account of the
// admin_user= setting with the group's stored password, as company creation does, unless
// --admin-user, --admin-socket or --admin-password-env name another. Throw UserError on a
// refusal; return the exit code otherwise.
int Backup_Command(const QStringList &args, QTextStream &out, QTextStream &err);
int Restore_Command(const QStringList &args, QTextStream &out, QTextStream &err);
