#pragma once

#include <QString>

#include <vector>

// Every command of the main window in menu order: where it sits, its caption and shortcut,
// the stored right that governs it, and how its screen opens. The main window builds its
// menus, toolbar and rights enforcement from this one table; screens attach by id.
struct CommandSpec
{
    enum class Opens { Child, Modal, Action };

    QString id;
    QString menu;
    QString caption;
    QString shortcut;      // portable text ("Ctrl+C", "Esc", "F5")
    QString right;         // "M1" … "M37"; empty: not governed by a stored right
    Opens opens = Opens::Child;
    bool hidden = false;   // reachable only from the toolbar
    bool separatorBefore = false;
};

struct ToolbarSpec
{
    QString caption;
    QString commandId;     // empty: a button without action
    QString hint;
    QString icon;          // name of a built-in drawing
};

class CommandMap
{
public:
    static const std::vector<QString> &menus();
    static const std::vector<CommandSpec> &commands();
    static const std::vector<ToolbarSpec> &toolbar();
    static const CommandSpec *find(const QString &id);
};
