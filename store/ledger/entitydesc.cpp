#include "store/ledger/entitydesc.h"

#include "store/query.h"

void Insert_EntityDesc(Connection &conn, int entityNo, int month, int year, const QString &description)
{
    Query q(conn);
    q.add(QStringLiteral("Insert into EntityDesc (EntityNo, EntityDesc, EntityMonth, EntityYear) Values (:X1, :X2, :X3, :X4) "));
    q.bindInt(QStringLiteral("X1"), entityNo);
    q.bindText(QStringLiteral("X2"), description);
    q.bindInt(QStringLiteral("X3"), month);
    q.bindInt(QStringLiteral("X4"), year);
    q.exec();
}

QString Get_EntityDesc(Connection &conn, int entityNo, int month, int year)
{
    Query q(conn);
    q.add(QStringLiteral("Select EntityDesc From  EntityDesc Where EntityNo= :X1 AND  EntityMonth= :X2 AND EntityYear= :X3"));
    q.bindInt(QStringLiteral("X1"), entityNo);
    q.bindInt(QStringLiteral("X2"), month);
    q.bindInt(QStringLiteral("X3"), year);
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("EntityDesc")).toString();
}
