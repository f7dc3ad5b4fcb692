#pragma once

#include <QIcon>
#include <QString>

// Simple drawn pictures for the toolbar, so the program ships no image files.
QIcon toolbarIcon(const QString &name);

// The program's own icon, for every window it shows: the installed one, else the same drawn.
QIcon programIcon();
