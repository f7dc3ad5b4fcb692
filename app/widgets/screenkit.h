#pragma once

#include "app/widgets/datefield.h"

#include <QString>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class UserError;

// The pieces every screen makes the same way: buttons, captions, period fields, memos, the
// Escape key, and running an operator's action with its failure shown in Arabic. Enter order
// is EnterNavigator's.
class ScreenKit
{
public:
    // Never the dialog's default button, Enter belongs to the fields; Enter on the button itself
    // presses it.
    static QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &hint = {});
    static QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent);
    // Read-only, bold, the amount at the right edge as in the grids.
    static QLineEdit *totalField(QWidget *parent, const char *name);
    // A day/month/year field with a calendar; a date of the books unless the field holds a
    // purchase or other historical date.
    static DateField *dateField(QWidget *parent, const char *name, DateField::Span span = DateField::Span::WorkingYears);
    // Years and months 1 to 12; the number reads left to right.
    static QSpinBox *yearSpinner(QWidget *parent, const char *name);
    static QSpinBox *monthSpinner(QWidget *parent, const char *name);
    // A memo that takes no more than `maxLength` characters, however they arrive.
    static QPlainTextEdit *memo(QWidget *parent, const char *name, int maxLength);

    // Where typing starts when the screen opens: the first field of its Tab order that takes
    // text, else its first control that takes the focus at all.
    static QWidget *firstField(QWidget *screen);

    // Escape anywhere inside the screen closes it, or runs `action` instead.
    static void closeOnEscape(QWidget *screen);
    static void onEscape(QWidget *screen, const std::function<void()> &action);

    using ErrorFollowUp = std::function<void(const UserError &)>;
    // Runs an action of the operator's; whatever it refuses or the server rejects is shown in a
    // message box, then `followUp` may put the focus where the operator has to act. False when
    // the action did not go through. A date field in focus that shows a date it does not take
    // stops the action first.
    static bool runAction(QWidget *screen, const std::function<void()> &action, const ErrorFollowUp &followUp = {});
};
