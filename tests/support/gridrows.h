#pragma once

#include "app/widgets/resulttablemodel.h"

#include <QString>
#include <QStringList>

// A grid's rows as its cells read on the screen, joined by "|".
inline QStringList Grid_Rows(const ResultTableModel &model)
{
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells.append(model.displayText(r, c));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}
