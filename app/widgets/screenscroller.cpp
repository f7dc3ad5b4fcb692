/*
 * Wraps a screen in a frameless scroll area that resizes it, taking over its direction, title and
 * icon and following its title changes. Closing the scroller first asks the screen to close, and a
 * screen that is destroyed closes and deletes its scroller.
 */
#include "app/widgets/screenscroller.h"

#include <QCloseEvent>

ScreenScroller::ScreenScroller(QWidget *screen, QWidget *parent)
    : QScrollArea(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("ScreenScroller"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setLayoutDirection(screen->layoutDirection());
    setWidget(screen);
    setWindowTitle(screen->windowTitle());
    setWindowIcon(screen->windowIcon());
    connect(screen, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    // A screen closed by its own button takes its holder with it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Queued, so the close runs from the event loop after the screen's destruction has finished;
    // WA_DeleteOnClose then deletes the scroller.
    connect(screen, &QObject::destroyed, this, &QWidget::close, Qt::QueuedConnection);
}

void ScreenScroller::closeEvent(QCloseEvent *event)
{
    // m_screen is a QPointer, so it is null once the screen is gone and the close goes ahead; a
    // screen that refuses to close keeps the scroller open.
    if (m_screen && !m_screen->close()) {
        event->ignore();
        return;
    }
    QScrollArea::closeEvent(event);
}
