#pragma once

#include "store/connectionsettings.h"

#include <QString>

// A company database copied to an SQL file with mariadb-dump (one consistent snapshot while
// others keep working) and read back into a new database with the mariadb client. The password
// reaches the tools through an option file only the user can read, never the command line.
class CompanyDump
{
public:
    // Throws InputError when the tool fails, with its own message.
    static void backup(const ConnectionSettings &server, const QString &database, const QString &file);
    // Refuses a database that exists already; a failed restore leaves no database behind.
    static void restore(const ConnectionSettings &server, const QString &database, const QString &file);
};
