#pragma once

#include <QHash>
#include <QString>

#include <functional>

class MainWindow;
class QWidget;
struct AppContext;

// Makes the screen of a command; nullptr when the command decided to open nothing.
using ScreenFactory = std::function<QWidget *(AppContext &context, MainWindow &window)>;

// Command id → screen. A command without an entry is shown disabled until its screen exists;
// each new screen is one line here.
const QHash<QString, ScreenFactory> &Screen_Factories();
