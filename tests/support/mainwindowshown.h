#pragma once

#include "app/core/appcontext.h"
#include "shell/ui/mainwindow.h"

#include <QApplication>

#include <memory>

// The main window as a user first sees it, active, on the smallest screen the program supports.
inline std::unique_ptr<MainWindow> Show_Main_Window(AppContext &context)
{
    auto window = std::make_unique<MainWindow>(context);
    window->resize(1366, 768);
    window->show();
    QApplication::setActiveWindow(window.get());
    return window;
}
