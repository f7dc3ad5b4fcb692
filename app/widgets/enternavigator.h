#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Enter moves to the next field of a screen's declared order, so that a line is typed without
// reaching for the mouse; hidden and disabled fields are passed over, and Enter on a button of
// the order presses it. Enter in the last usable field runs the final action; without one the
// key goes on to the field and its dialog.
class EnterNavigator : public QObject
{
    Q_OBJECT

public:
    // Runs on Enter in its field before the focus moves; false keeps the focus there.
    using Step = std::function<bool()>;

    explicit EnterNavigator(QObject *parent = nullptr);
    EnterNavigator(const QList<QWidget *> &fields, QObject *parent = nullptr);

    void setFields(const QList<QWidget *> &fields);
    QList<QWidget *> fields() const;
    void setStep(QWidget *field, Step step);
    void setFinalAction(std::function<void()> action) { m_finalAction = std::move(action); }

    // The usable field after `from`, or nullptr when none is left.
    QWidget *nextField(QWidget *from) const;
    // What Enter in `from` does; false when there was nothing to do.
    bool advance(QWidget *from);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *field);
    QWidget *fieldOf(QObject *watched) const;
    static bool isUsable(const QWidget *field);

    QList<QPointer<QWidget>> m_fields;
    QHash<QWidget *, Step> m_steps;
    std::function<void()> m_finalAction;
};
