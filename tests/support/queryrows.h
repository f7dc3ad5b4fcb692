#pragma once

#include "store/connection.h"
#include "store/query.h"

#include <QString>
#include <QStringList>

// Rows of a query as "a|b|c" strings, for compact comparisons.
inline QStringList Rows_Of(Connection &c, const QString &sql)
{
    Query q(c);
    q.add(sql);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.result().columnCount(); ++i)
            cells.append(q.value(q.row(), i).toString());
        out.append(cells.join(QLatin1Char('|')));
    }
    return out;
}
