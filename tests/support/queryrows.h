#pragma once

#include "store/connection.h"
#include "store/query.h"

#include <QList>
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

// Every row of a statement, every column as text, NULL as "<null>": for tests that must tell a
// NULL from empty text.
inline QList<QStringList> Cells_Of(Connection &c, const QString &sql)
{
    Query q(c);
    q.add(sql);
    q.open();
    QList<QStringList> out;
    const int columns = static_cast<int>(q.result().columnNames().size());
    for (int r = 0; r < q.recordCount(); ++r) {
        QStringList row;
        for (int i = 0; i < columns; ++i) {
            const Field f = q.value(r, i);
            row.append(f.isNull() ? QStringLiteral("<null>") : f.toString());
        }
        out.append(row);
    }
    return out;
}
