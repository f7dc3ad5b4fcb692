#include "app/widgets/datefield.h"

#include "app/widgets/messages.h"
#include "store/bookcalendar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");
// Where the eight digits stand in "dd/MM/yyyy".
constexpr int kSlots[] = {0, 1, 3, 4, 6, 7, 8, 9};
constexpr int kSlotCount = 8;
constexpr int kTextLength = 10;

QDate firstDay(DateField::Span span)
{
    return span == DateField::Span::WorkingYears ? BookCalendar::firstDay() : QDate(1000, 1, 1);
}

QDate lastDay(DateField::Span span)
{
    return span == DateField::Span::WorkingYears ? BookCalendar::lastDay() : QDate(9999, 12, 31);
}

} // namespace

DateField::DateField(QWidget *parent, Span span)
    : QDateEdit(parent), m_span(span)
{
    // Before the format: set afterwards, the digits and slashes come out in right-to-left order.
    setLayoutDirection(Qt::LeftToRight);
    setDisplayFormat(kFormat);
    setDateRange(firstDay(span), lastDay(span));
    setCalendarPopup(true);
    // The date changes when the field is left or an action asks for it, not at every digit on
    // the way to the one meant.
    setKeyboardTracking(false);
    // Moving the cursor to another part of the date makes the box take its text at once, and
    // a day the month does not have would be cut down to the month's last: the field itself
    // decides when its text is taken.
    disconnect(lineEdit(), &QLineEdit::cursorPositionChanged, this, nullptr);
    lineEdit()->installEventFilter(this);
}

QString DateField::refusal() const
{
    const QString shown = lineEdit()->text();
    const QDate date = QDate::fromString(shown, kFormat);
    if (!date.isValid())
        return QStringLiteral("التاريخ %1 غير صحيح، يكتب اليوم ثم الشهر ثم السنة").arg(shown);
    if (date < minimumDate() || date > maximumDate()) {
        return QStringLiteral("التاريخ %1 غير مقبول، يجب ان يكون بين %2 و %3")
            .arg(shown, minimumDate().toString(kFormat), maximumDate().toString(kFormat));
    }
    return {};
}

bool DateField::accept()
{
    if (refusal().isEmpty()) {
        interpretText();
        return true;
    }
    complain();
    return false;
}

bool DateField::refusesFocusedIn(QWidget *screen)
{
    auto *field = qobject_cast<DateField *>(QApplication::focusWidget());
    if (!field || !screen || !screen->isAncestorOf(field))
        return false;
    return !field->accept();
}

int DateField::slotAt(int position) const
{
    for (int s = 0; s < kSlotCount; ++s) {
        if (kSlots[s] >= position)
            return s;
    }
    return kSlotCount;
}

void DateField::typeDigit(QChar digit)
{
    QLineEdit *edit = lineEdit();
    QString text = edit->text();
    if (text.size() != kTextLength)
        text = date().toString(kFormat);
    const int slot = slotAt(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
    if (slot >= kSlotCount)
        return;
    text[kSlots[slot]] = digit;
    edit->setText(text);
    edit->setCursorPosition(slot + 1 < kSlotCount ? kSlots[slot + 1] : kTextLength);
}

void DateField::nextSection()
{
    // "1/" is day 01: a part of one digit takes a zero before it.
    QLineEdit *edit = lineEdit();
    QString text = edit->text();
    const int slot = slotAt(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
    if (text.size() != kTextLength || slot >= 4)
        return;
    const int first = slot < 2 ? 0 : 2;
    if (slot == first + 1) {
        text[kSlots[slot]] = text[kSlots[first]];
        text[kSlots[first]] = QLatin1Char('0');
        edit->setText(text);
    }
    edit->setCursorPosition(kSlots[first + 2]);
}

void DateField::stepBack()
{
    QLineEdit *edit = lineEdit();
    const int slot = slotAt(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
    edit->setCursorPosition(kSlots[qMax(0, slot - 1)]);
}

void DateField::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
    const QString text = event->text();
    if (plain && text.size() == 1) {
        const QChar c = text.at(0);
        // Any script's digits: an Arabic keyboard gives ٠ … ٩.
        if (c.isDigit() && c.digitValue() >= 0) {
            typeDigit(QChar(u'0' + c.digitValue()));
        } else if (c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-')) {
            nextSection();
        } else if (c.isPrint()) {
            // Letters have no place in a date.
        } else {
            QDateEdit::keyPressEvent(event);
            return;
        }
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        stepBack();
        event->accept();
        return;
    case Qt::Key_Delete:
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The box would otherwise put back its last date without a word.
        if (!accept()) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QDateEdit::keyPressEvent(event);
}

void DateField::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    // Typing starts again at the day whichever way the field was entered; a click places the
    // cursor only once the field has the focus.
    lineEdit()->selectAll();
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
}

void DateField::focusOutEvent(QFocusEvent *event)
{
    if (refusal().isEmpty() || m_complaining) {
        if (!m_complaining)
            QDateEdit::focusOutEvent(event);
        return;
    }
    // The box would take its last date back; the text stays for the operator to put right.
    QWidget::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
        complainLater();
}

bool DateField::focusNextPrevChild(bool next)
{
    if (hasFocus() && !accept())
        return true;
    // Tab and Shift+Tab leave the field: the box would step between day, month and year
    // instead, and since the digits fill the parts themselves it would stay on one part.
    return QWidget::focusNextPrevChild(next);
}

bool DateField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && m_selectOnRelease) {
        m_selectOnRelease = false;
        const bool handled = QDateEdit::eventFilter(watched, event);
        lineEdit()->selectAll();
        return handled;
    }
    return QDateEdit::eventFilter(watched, event);
}

QValidator::State DateField::validate(QString &input, int &) const
{
    // Taken as it stands or not yet: the box would make a day the month lacks into its last.
    const QDate date = QDate::fromString(input, kFormat);
    if (date.isValid() && date >= minimumDate() && date <= maximumDate())
        return QValidator::Acceptable;
    return QValidator::Intermediate;
}

void DateField::fixup(QString &) const
{
    // Never: a text that names no date is refused, not corrected into another date.
}

void DateField::stepBy(int steps)
{
    // A day at a time: stepping the month or year part could land on a day the month lacks.
    if (!refusal().isEmpty())
        return;
    const QDate stepped = date().addDays(steps);
    if (stepped >= minimumDate() && stepped <= maximumDate())
        setDate(stepped);
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled DateField::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

void DateField::complainLater()
{
    // After the event that took the focus away, so that the message does not come in the
    // middle of it.
    QPointer<DateField> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && !self->refusal().isEmpty())
            self->complain();
    });
}

void DateField::complain()
{
    if (m_complaining)
        return;
    m_complaining = true;
    // A button pressed while the field was being left does nothing with a date it was not shown.
    if (auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget()); button && button->isDown())
        button->setDown(false);
    const QString text = refusal();
    Messages::error(this, text);
    m_complaining = false;
    setFocus(Qt::OtherFocusReason);
    lineEdit()->selectAll();
}
