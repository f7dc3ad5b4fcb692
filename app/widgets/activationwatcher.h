#pragma once

#include <QObject>

#include <functional>

// Calls back each time a screen comes to the front again after it was first shown: when its
// window is activated, or when its sub-window is chosen inside the main window. The first
// showing is the screen's own business.
class ActivationWatcher : public QObject
{
public:
    ActivationWatcher(QWidget *screen, std::function<void()> onActivated);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activated();
    void followSubWindow();

    QWidget *m_screen;
    std::function<void()> m_onActivated;
    QObject *m_subWindow = nullptr;
    bool m_running = false;
};
