#pragma once

#include <QApplication>

// Widget tests run under gtest's own main; the application object is made on first use.
inline QApplication &Gui_Application()
{
    static int argc = 1;
    static char name[] = "sijallan-tests";
    static char *argv[] = {name, nullptr};
    if (auto *existing = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return *existing;
    static QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    return app;
}
