/*
 * Reads the description of one entry by its number, month and year, giving empty text when no row
 * matches.
 */
#include "store/ledger/entitydesc.h"

#include "store/query.h"

QString Get_EntityDesc(Connection &conn, int entityNo, int month, int year)
{
    Query q(conn);
    q.add(QStringLiteral("Select EntityDesc From  EntityDesc Where EntityNo= :X1 AND  EntityMonth= :X2 AND EntityYear= :X3"));
    q.bindInt(QStringLiteral("X1"), entityNo);
    q.bindInt(QStringLiteral("X2"), month);
    q.bindInt(QStringLiteral("X3"), year);
    q.open();
    // Only the first matching row is read.
    return q.eof() ? QString() : q.field(QStringLiteral("EntityDesc")).toString();
}
