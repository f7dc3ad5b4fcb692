/*
 * Empties one table by name with an unconditional delete, the name checked before use.
 */
#include "store/ledger/worktables.h"

#include "store/identifier.h"
#include "store/query.h"

void Clear_Table(Connection &conn, const QString &name)
{
    Query q(conn);
    q.add(QStringLiteral("Delete From ") + Checked_Identifier(name));
    q.exec();
}
