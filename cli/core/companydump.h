#pragma once

#include "access/core/companycreation.h"
#include "store/connectionsettings.h"

#include <QString>
#include <QStringList>

#include <functional>

class Connection;

// A company database copied to an SQL file with mariadb-dump (one consistent snapshot while
// others keep working) and read back into a new database. The administrator's password
// reaches the tool through an option file that lives in memory only, never the command line
// or a disk. Both first remove what an earlier backup or restore stopped part way left
// (DumpLeftovers) and return one line for each thing removed.
class CompanyDump
{
public:
    // Refuses a database that does not exist. The file is readable by its owner only and is
    // written whole or not at all: an older file of that name stays as it was until the new
    // copy is complete, and a backup stopped part way leaves no file.
    static QStringList backup(const ConnectionSettings &admin, const QString &database, const QString &file);

    struct Restored
    {
        QStringList problems;     // what the schema step could not do, as `schema` prints it
        QString registeredAs;     // the register's name for a database it named already
        QStringList removed;      // leftovers of earlier restores and backups
    };

    // Checks the whole file first (DumpScript), then creates the database, which must not
    // exist, and runs the file's statements there under an account of its own with rights on
    // that database alone, dropped afterwards. The schema step then completes the company,
    // and `registration` grants the workstations' accounts and adds the register row. A
    // failure at any point leaves no database behind; a restore stopped part way leaves one
    // marked for the next restore, backup or init to remove.
    static Restored restore(const ConnectionSettings &admin, CompanyCreation &registration,
                            const CompanyCreation::Request &request, const QString &database, const QString &file);

    // Runs `work` on a session of a temporary account that may create, fill and drop tables
    // in `database` (that one name, never a pattern) and do nothing else; the account is
    // dropped afterwards, whatever happened. The database is marked as being restored.
    static void asLoadAccount(Connection &admin, const QString &database, const std::function<void(Connection &)> &work);
};
