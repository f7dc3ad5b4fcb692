/*
 * Calls a callback whenever a watched screen comes to the front. This happens directly on
 * WindowActivate, or through the aboutToActivate signal of the QMdiSubWindow that holds the
 * screen. Show and ParentChange events re-check that parent, because the screen may be placed in a
 * sub-window after the watcher is made. The m_running flag stops the callback from running inside
 * itself.
 */
#include "app/widgets/activationwatcher.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

ActivationWatcher::ActivationWatcher(QWidget *screen, std::function<void()> onActivated)
    : QObject(screen), m_screen(screen), m_onActivated(std::move(onActivated))
{
    screen->installEventFilter(this);
}

bool ActivationWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_screen) {
        switch (event->type()) {
        case QEvent::WindowActivate:
            activated();
            break;
        case QEvent::Show:
        case QEvent::ParentChange:
            followSubWindow();
            break;
        default:
            break;
        }
    }
    // The event is never consumed, so the screen still handles it.
    return QObject::eventFilter(watched, event);
}

void ActivationWatcher::followSubWindow()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(m_screen->parentWidget());
    // Connecting to the same sub-window again would call the callback twice per activation.
    if (!sub || sub == m_subWindow)
        return;
    if (m_subWindow)
        disconnect(m_subWindow, nullptr, this, nullptr);
    m_subWindow = sub;
    connect(sub, &QMdiSubWindow::aboutToActivate, this, &ActivationWatcher::activated);
}

void ActivationWatcher::activated()
{
    // A message shown by the callback gives the activation back when it closes.
    if (m_running || !m_screen->isVisible())
        return;
    m_running = true;
    m_onActivated();
    m_running = false;
}
