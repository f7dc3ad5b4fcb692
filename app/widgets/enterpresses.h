#pragma once

#include <QObject>

// Enter on a button the focus has reached presses it, as Space does: a plain button outside a
// dialog would otherwise let the key go by.
class EnterPresses : public QObject
{
public:
    using QObject::QObject;

    // For every push and tool button of the program while `owner` lives (the main window).
    static void everywhere(QObject *owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
