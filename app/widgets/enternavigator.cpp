/*
 * Turns Enter in a screen's listed fields into a move to the next usable field. The filter catches
 * the key on each field, and on an editable combo box's line edit, maps it back to its field and
 * hands it to advance(). advance() first settles the field (presses a button, refuses a bad date,
 * interprets spin box text), then runs the field's Step, then moves the focus or runs the final
 * action. Fields are held by QPointer, so a destroyed field drops out of every walk.
 */
#include "app/widgets/enternavigator.h"

#include "app/widgets/datefield.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

EnterNavigator::EnterNavigator(QObject *parent)
    : QObject(parent)
{
}

EnterNavigator::EnterNavigator(const QList<QWidget *> &fields, QObject *parent)
    : QObject(parent)
{
    setFields(fields);
}

void EnterNavigator::setFields(const QList<QWidget *> &fields)
{
    // Filters come off the old fields, combo line edits included, so a field dropped from the
    // order no longer reaches advance().
    for (const QPointer<QWidget> &old : std::as_const(m_fields)) {
        if (old)
            old->removeEventFilter(this);
        if (auto *combo = qobject_cast<QComboBox *>(old.data()); combo && combo->lineEdit())
            combo->lineEdit()->removeEventFilter(this);
    }
    m_fields.clear();
    for (QWidget *field : fields) {
        if (!field)
            continue;
        m_fields.append(field);
        watch(field);
    }
}

QList<QWidget *> EnterNavigator::fields() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &field : m_fields) {
        if (field)
            out.append(field);
    }
    return out;
}

void EnterNavigator::setStep(QWidget *field, Step step)
{
    // A second step for the same field replaces the first.
    m_steps.insert(field, std::move(step));
}

void EnterNavigator::watch(QWidget *field)
{
    field->installEventFilter(this);
    // An editable combo box may hand its keys to its line edit first.
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

QWidget *EnterNavigator::fieldOf(QObject *watched) const
{
    for (const QPointer<QWidget> &field : m_fields) {
        if (!field)
            continue;
        // A key pressed in a combo's line edit counts as pressed in the combo itself.
        if (field == watched)
            return field;
        if (auto *combo = qobject_cast<QComboBox *>(field.data()); combo && combo->lineEdit() == watched)
            return field;
    }
    return nullptr;
}

bool EnterNavigator::isUsable(const QWidget *field)
{
    return field && field->isEnabled() && field->isVisibleTo(field->window())
           && field->focusPolicy() != Qt::NoFocus;
}

QWidget *EnterNavigator::nextField(QWidget *from) const
{
    // When `from` is not in the order, the search runs off its end and nullptr comes back.
    qsizetype i = 0;
    while (i < m_fields.size() && m_fields.at(i) != from)
        ++i;
    for (++i; i < m_fields.size(); ++i) {
        if (isUsable(m_fields.at(i)))
            return m_fields.at(i);
    }
    return nullptr;
}

bool EnterNavigator::advance(QWidget *from)
{
    // The order ends on a button, or passes one: Enter there presses it.
    if (auto *button = qobject_cast<QPushButton *>(from)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    // A date that does not exist keeps the focus where it was typed.
    if (auto *date = qobject_cast<DateField *>(from); date && !date->accept())
        return true;
    // Typed text of a date or number box counts only once interpreted; the move would
    // otherwise leave the old value behind when focus events are not delivered.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(from))
        spin->interpretText();

    // The step may delete `from`; the guard notices, and nothing further is done with it.
    const QPointer<QWidget> guard(from);
    if (const auto step = m_steps.find(from); step != m_steps.end() && *step) {
        const Step run = *step;   // the step may replace the table
        if (!run() || !guard)
            return true;
    }
    if (QWidget *next = nextField(from)) {
        next->setFocus(Qt::TabFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(next))
            edit->selectAll();
        return true;
    }
    if (m_finalAction) {
        const auto action = m_finalAction;
        action();
        return true;
    }
    return false;
}

bool EnterNavigator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Shift, Ctrl or Alt with Enter is left alone; only the keypad flag is ignored, so both Enter
    // keys work.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QWidget *field = fieldOf(watched);
    if (!field)
        return false;
    // True swallows the key; false, when nothing was done, lets it reach the field and its dialog.
    return advance(field);
}
