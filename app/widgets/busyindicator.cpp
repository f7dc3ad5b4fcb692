/*
 * Shows that an action is running for as long as the object is in scope. The constructor sets the
 * wait cursor, saves the notice label's text and visibility before replacing them, and disables
 * the given controls that are still enabled. The destructor re-enables those controls, restores
 * the label and removes the cursor.
 */
#include "app/widgets/busyindicator.h"

#include <QApplication>
#include <QLabel>

BusyIndicator::BusyIndicator(QLabel *notice, const QString &text, const QList<QWidget *> &closed)
    : m_notice(notice)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A null notice is allowed, and then only the cursor and the controls change.
    if (notice) {
        m_noticeBefore = notice->text();
        m_noticeShown = notice->isVisible();
        notice->setText(text);
        notice->show();
    }
    for (QWidget *w : closed) {
        // Only controls that were enabled are recorded, so one already disabled stays disabled
        // afterwards.
        if (w && w->isEnabled()) {
            w->setEnabled(false);
            m_closed.append(w);
        }
    }
    // Drawn before the work starts: nothing else is drawn until it ends.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyIndicator::~BusyIndicator()
{
    for (const QPointer<QWidget> &w : std::as_const(m_closed)) {
        // The QPointer is null for a control deleted during the action, so that control is
        // skipped.
        if (w)
            w->setEnabled(true);
    }
    if (m_notice) {
        m_notice->setText(m_noticeBefore);
        m_notice->setVisible(m_noticeShown);
    }
    // Each setOverrideCursor is paired with exactly one restore, as Qt's cursor stack requires.
    QApplication::restoreOverrideCursor();
}
