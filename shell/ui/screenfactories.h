#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QString>

#include <functional>

class MainWindow;
class QWidget;
struct AppContext;

// Makes the screen of a command; nullptr when the command decided to open nothing.
using ScreenFactory = std::function<QWidget *(AppContext &context, MainWindow &window)>;

// Command id → screen. A command without an entry is shown disabled until its screen exists;
// each new screen is one line here, and its id leaves Unbuilt_Commands().
const QHash<QString, ScreenFactory> &Screen_Factories();
// The commands of the map knowingly without a screen yet.
const QSet<QString> &Unbuilt_Commands();
// What does not add up between the map, the screens and the unbuilt list: an id with a screen
// but no command (mistyped), a command neither built nor listed unbuilt, one both. Empty when sound.
QStringList Screen_Table_Faults();
