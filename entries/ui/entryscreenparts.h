#pragma once

#include "app/widgets/screenkit.h"

#include <QString>

class QObject;
class QWidget;
class ResultGrid;
class ResultTableModel;

// The screen kit plus the pieces only the entry-maintenance screens share.
class EntryScreenParts : public ScreenKit
{
public:
    // Buffer lines: debit, credit, account number and name; debit rows pink. The search results
    // put the date (and the entry number) first.
    static ResultTableModel *linesModel(QObject *parent, const QString &accountCaption, bool withEntry = false,
                                        bool withNumber = false);
    static ResultGrid *linesGrid(QWidget *parent, const char *name, ResultTableModel *model);
    // Asks before a buffer line of that account leaves the entry.
    static bool confirmLineRemoval(QWidget *screen, const QString &accNo);
};
