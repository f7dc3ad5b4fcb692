/*
 * Builds the widgets every screen shares and helps a screen start and run its operator's actions.
 * Each factory creates its widget under `parent`, sets its object name from `name` and gives it
 * the look and behaviour the screens expect. firstField walks the window's Tab order to pick where
 * typing starts. onEscape binds Escape to the screen, and runAction checks the focused date field
 * before running an action, showing any UserError in a message box. memo keeps the last accepted
 * text and cursor in state shared by two signal handlers.
 */
#include "app/widgets/screenkit.h"

#include "app/widgets/enterpresses.h"
#include "app/widgets/messages.h"
#include "store/bookcalendar.h"
#include "store/usererror.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTextOption>

#include <memory>

QPushButton *ScreenKit::button(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Never the dialog's default: Enter in a field belongs to the field.
    b->setAutoDefault(false);
    // The filter is created as a child of the button, so it is deleted with it; it is what lets
    // Enter on the focused button press it.
    b->installEventFilter(new EnterPresses(b));
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QLabel *ScreenKit::caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QLineEdit *ScreenKit::totalField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    // Click focus only, without Tab focus: Tab passes over the total, and firstField never picks
    // it because it requires Qt::TabFocus.
    field->setFocusPolicy(Qt::ClickFocus);
    // Left to right so digits and separators keep their order on a right-to-left screen; the
    // alignment then puts the amount at the right edge.
    field->setLayoutDirection(Qt::LeftToRight);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
    return field;
}

DateField *ScreenKit::dateField(QWidget *parent, const char *name, DateField::Span span)
{
    auto *edit = new DateField(parent, span);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

namespace {

// Shared by the year and month spinners; both bounds are included in the range.
QSpinBox *spinner(QWidget *parent, const char *name, int from, int to)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(from, to);
    // The number reads left to right whatever the screen's direction.
    spin->setLayoutDirection(Qt::LeftToRight);
    spin->setMinimumWidth(80);
    return spin;
}

} // namespace

QSpinBox *ScreenKit::yearSpinner(QWidget *parent, const char *name)
{
    // The years the books allow, from BookCalendar's first to last year.
    return spinner(parent, name, BookCalendar::kFirstYear, BookCalendar::kLastYear);
}

QSpinBox *ScreenKit::monthSpinner(QWidget *parent, const char *name)
{
    return spinner(parent, name, 1, 12);
}

QPlainTextEdit *ScreenKit::memo(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setTabChangesFocus(true);
    // Arabic reads from the right, whatever the first character typed.
    QTextOption option = edit->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    edit->document()->setDefaultTextOption(option);
    // A change that would pass the column's length is refused whole, as a line field does;
    // cutting the end would silently drop what was typed before the cursor.
    struct Kept { QString text; int cursor = 0; };
    // Both handlers below share this state through the shared pointer, which lives as long as the
    // connections do; it starts as empty text with the cursor at 0.
    auto kept = std::make_shared<Kept>();
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxLength, kept] {
        const QString text = edit->toPlainText();
        // Example with maxLength 5: kept "abcd" with cursor 2; pasting "xyz" at 2 gives "abxyzcd"
        // (7 characters), so the text is set back to "abcd" with the cursor at 2.
        if (text.size() <= maxLength) {
            kept->text = text;
            kept->cursor = edit->textCursor().position();
            return;
        }
        // Blocks the edit's signals so that setPlainText does not run this handler or the cursor
        // handler again while the text is restored.
        const QSignalBlocker block(edit);
        edit->setPlainText(kept->text.left(maxLength));
        QTextCursor cursor = edit->textCursor();
        // Clamped to the restored text's length so the position is never past its end.
        cursor.setPosition(qMin(kept->cursor, int(edit->toPlainText().size())));
        edit->setTextCursor(cursor);
    });
    // Clicks and arrow keys move the cursor without changing the text, so the position is recorded
    // then; while the text differs from the kept one (a change in progress) it is left alone, so a
    // refused change returns to where the operator was.
    QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, edit, [edit, kept] {
        if (edit->toPlainText() == kept->text)
            kept->cursor = edit->textCursor().position();
    });
    return edit;
}

QWidget *ScreenKit::firstField(QWidget *screen)
{
    // Text-taking means an editable line or plain-text edit, any spin box, or a combo box.
    const auto takesText = [](QWidget *w) {
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return !edit->isReadOnly();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            return !memo->isReadOnly();
        return qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w);
    };
    QWidget *firstControl = nullptr;
    QWidget *w = screen;
    // The Tab order runs through the whole window; the screen's own controls are those inside it.
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        // Stops when the chain ends or has come round to the screen again.
        if (!w || w == screen)
            break;
        // Skips widgets outside the screen, those handing their focus to a proxy, and disabled,
        // hidden or non-Tab widgets.
        if (!screen->isAncestorOf(w) || w->focusProxy() || !w->isEnabled() || !w->isVisibleTo(screen)
            || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (takesText(w))
            return w;
        // The first other focusable control, such as a button, is kept as the fallback for a
        // screen with no text field; nullptr when there is none.
        if (!firstControl)
            firstControl = w;
    }
    return firstControl;
}

void ScreenKit::closeOnEscape(QWidget *screen)
{
    onEscape(screen, [screen] { screen->close(); });
}

void ScreenKit::onEscape(QWidget *screen, const std::function<void()> &action)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
    // Fires only while the focus is in the screen or one of its children, so several screens in
    // one window each answer their own Escape.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // The screen is the connection's context, so the connection ends when the screen is destroyed.
    QObject::connect(escape, &QShortcut::activated, screen, action);
}

bool ScreenKit::runAction(QWidget *screen, const std::function<void()> &action, const ErrorFollowUp &followUp)
{
    // Checked before the action runs, so a focused date field showing a date it refuses stops
    // everything and nothing is changed.
    if (DateField::refusesFocusedIn(screen))
        return false;
    try {
        action();
        return true;
    } catch (const UserError &e) {
        Messages::error(screen, e.message());
        if (followUp)
            followUp(e);
    }
    return false;
}
