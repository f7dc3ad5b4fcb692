#pragma once

#include <QIcon>
#include <QString>

// Simple drawn pictures for the toolbar, so the program ships no image files.
QIcon toolbarIcon(const QString &name);

// The program's own icon: an open ledger on the program's blue, for every window it shows.
QIcon programIcon();
