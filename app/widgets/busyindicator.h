#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

// While an action the operator waits for runs on the screens' one thread (making a company,
// carrying a year's balances): the wait cursor, a line saying what is being done, and the
// controls that would start it again closed. All is put back when it goes out of scope, however
// the action ends; a message the action shows meanwhile is answered as usual.
class BusyIndicator
{
public:
    BusyIndicator(QLabel *notice, const QString &text, const QList<QWidget *> &closed);
    ~BusyIndicator();
    BusyIndicator(const BusyIndicator &) = delete;
    BusyIndicator &operator=(const BusyIndicator &) = delete;

private:
    QPointer<QLabel> m_notice;
    QString m_noticeBefore;
    bool m_noticeShown = false;
    QList<QPointer<QWidget>> m_closed;
};
