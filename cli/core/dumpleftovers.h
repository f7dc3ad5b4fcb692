#pragma once

#include <QString>
#include <QStringList>

class Connection;

// What a restore or a backup stopped part way (killed, a power cut) leaves behind, and its
// removal by the next restore, backup or init. A database being restored carries a marker in
// its comment naming the session that restores it (the server node, when that server
// started, the connection) and its temporary account: once that session has ended, the
// database is a leftover. Only the node that holds the session can tell that it ended, so a
// marker of another cluster node is left to the next command run through that node.
class DumpLeftovers
{
public:
    enum class Phase {
        Loading,       // the rows are being loaded, the company completed; a leftover is dropped
        Registering,   // complete; a leftover the register names is kept, unmarked
    };

    // Marks `database` as being restored by the admin session. `account`: the temporary
    // account the restore loads with ('user'@'host'), named before it is made; `central`: the
    // database whose register the restore adds the company to.
    static void mark(Connection &admin, const QString &database, Phase phase, const QString &account = {},
                     const QString &central = {});
    // The comment CREATE DATABASE gives a database being restored, as mark() would set it;
    // empty where the server keeps no comment for a database.
    static QString marker(Connection &admin, Phase phase, const QString &account = {}, const QString &central = {});
    static void unmark(Connection &admin, const QString &database);

    // Removes the databases and temporary accounts of ended restores (and accounts of this
    // prefix that no restore names), and the option files older releases left in the
    // temporary folder with the administrator's password. One line per thing removed.
    static QStringList remove(Connection &admin);

    // The temporary accounts' user names begin with it.
    static const QString kAccountPrefix;

private:
    static QStringList removeFromServer(Connection &admin);
};
