#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QInputDevice>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

// Key events register the primary keyboard in a device list that Qt builds on first use. Built
// after the test application (a function-local static), the list is gone at exit before the
// application deletes the keyboard, which then crashes; touching it first, once in every
// program that includes this, keeps the order right.
inline const bool kDeviceListFirst = (QInputDevice::devices(), true);

// Enter pressed in a field, as the operator presses it.
inline void Press_Enter(QWidget *w)
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

// Lets closed windows go and queued work (activation, layout) finish before a screen is looked at.
inline void Settle_Events()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A control of a screen by its objectName; a missing one fails the test where it is asked for.
template <typename W>
W *Screen_Child(QWidget *screen, const char *name)
{
    W *w = screen->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Opens a command of the main window as the operator would; a command without a screen fails.
template <typename Window>
QWidget *Open_Command(Window &window, const char *id)
{
    QWidget *screen = window.openCommand(QString::fromLatin1(id));
    EXPECT_NE(screen, nullptr) << id;
    Settle_Events();
    return screen;
}

// Closes every screen first, so each goes with its own rows before the window does.
template <typename Window>
void Close_Main_Window(std::unique_ptr<Window> &window)
{
    if (window)
        window->background()->closeAllSubWindows();
    Settle_Events();
    window.reset();
}
