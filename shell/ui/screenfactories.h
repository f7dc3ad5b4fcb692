#pragma once

#include <QHash>
#include <QStringList>
#include <QString>

#include <functional>

class MainWindow;
class QWidget;
struct AppContext;

// Makes the screen of a command; nullptr when the command decided to open nothing.
using ScreenFactory = std::function<QWidget *(AppContext &context, MainWindow &window)>;

// Command id → screen; each new screen is one line here.
const QHash<QString, ScreenFactory> &Screen_Factories();
// What does not add up between the map and the screens: an id with a screen but no command
// (mistyped), a command that opens a screen without one. Empty when sound.
QStringList Screen_Table_Faults();
