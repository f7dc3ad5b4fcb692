#pragma once

#include <QString>

// Whom the program acts for on a connection, so that every governed write can ask whether he
// may. The default is the installation itself (set-up, the schema step, the command line run
// with the server's own accounts), which no operator's rights bound; a workstation's
// connections act for the operator who signed in.
struct ActingOperator
{
    enum class Kind { Installation, Nobody, Operator };

    Kind kind = Kind::Installation;
    QString name;
    int level = 0;
    // An operator added by an older release: without a Rights row he keeps every command.
    // One added by this release has nothing until he is granted.
    bool everyRightWithoutRow = false;
    // The company database whose Rights row counts; empty: the connection's own database.
    QString rightsDatabase;

    static ActingOperator nobody()
    {
        ActingOperator a;
        a.kind = Kind::Nobody;
        return a;
    }
    static ActingOperator signedIn(const QString &name, int level, bool everyRightWithoutRow,
                                   const QString &rightsDatabase)
    {
        ActingOperator a;
        a.kind = Kind::Operator;
        a.name = name;
        a.level = level;
        a.everyRightWithoutRow = everyRightWithoutRow;
        a.rightsDatabase = rightsDatabase;
        return a;
    }
};
