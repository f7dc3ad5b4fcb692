#pragma once

#include <QPointer>
#include <QScrollArea>

// Holds a screen larger than the room it is given, with scroll bars. It carries the screen's
// title, and closing it asks the screen first, so the screen's own closing rules still hold.
class ScreenScroller : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScreenScroller(QWidget *screen, QWidget *parent = nullptr);

    QWidget *screen() const { return m_screen; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_screen;
};
