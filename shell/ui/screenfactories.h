#pragma once

#include <QHash>
#include <QStringList>
#include <QString>

#include <functional>

class QWidget;
class ScreenHost;
struct AppContext;

// Makes the screen of a command; nullptr when the command decided to open nothing.
// `window` is the screen's parent; `host` answers what the screen asks of the window.
using ScreenFactory = std::function<QWidget *(AppContext &context, ScreenHost &host, QWidget *window)>;

// Command id → screen; each new screen is one line here.
const QHash<QString, ScreenFactory> &Screen_Factories();
// What does not add up between the map and the screens: an id with a screen but no command
// (mistyped), a command that opens a screen without one. Empty when sound.
QStringList Screen_Table_Faults();
