#pragma once

#include <QObject>

class QSocketNotifier;

// The end of the desktop session (SIGTERM, SIGHUP) or Ctrl+C ends the program's event loops
// instead of killing it, so that main() lets go of what it holds in order: the private server
// among them, which then stops when nobody else uses it.
class QuitOnSignal : public QObject
{
public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    QSocketNotifier *m_notifier = nullptr;
};
