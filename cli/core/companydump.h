#pragma once

#include "access/core/companycreation.h"
#include "store/connectionsettings.h"

#include <QString>
#include <QStringList>

#include <functional>

class Connection;

// A company database copied to an SQL file with mariadb-dump (one consistent snapshot while
// others keep working) and read back into a new database. The administrator's password
// reaches the tool through an option file only the user can read, never the command line.
class CompanyDump
{
public:
    // Refuses a database that does not exist. The file is readable by its owner only and is
    // written whole or not at all: an older file of that name stays as it was until the new
    // copy is complete.
    static void backup(const ConnectionSettings &admin, const QString &database, const QString &file);

    struct Restored
    {
        QStringList problems;     // what the schema step could not do, as `schema` prints it
        QString registeredAs;     // the register's name for a database it named already
    };

    // Checks the whole file first (DumpScript), then creates the database, which must not
    // exist, and runs the file's statements there under an account of its own with rights on
    // that database alone, dropped afterwards. The schema step then completes the company,
    // and `registration` grants the workstations' accounts and adds the register row. A
    // failure at any point leaves no database behind.
    static Restored restore(const ConnectionSettings &admin, CompanyCreation &registration,
                            const CompanyCreation::Request &request, const QString &database, const QString &file);

    // Runs `work` on a session of a temporary account that may create, fill and drop tables
    // in `database` and do nothing else; the account is dropped afterwards, whatever happened.
    static void asLoadAccount(Connection &admin, const QString &database, const std::function<void(Connection &)> &work);
};
