#pragma once

#include <QApplication>

// Widget tests run under gtest's own main; the application object is made on first use and
// deliberately never destroyed: tearing it down among other statics at exit crashes Qt.
inline QApplication &Gui_Application()
{
    if (auto *existing = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "sijallan-tests";
    static char *argv[] = {name, nullptr};
    auto *app = new QApplication(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    return *app;
}
