/*
 * An amount field built on DigitsEdit that parses its text into an Amount and selects a zero
 * amount when it gains focus.
 */
#include "app/widgets/amountedit.h"

#include "store/inputerror.h"

#include <QTimer>

AmountEdit::AmountEdit(QWidget *parent)
    : DigitsEdit(3, parent)
{
}

Amount AmountEdit::amount() const
{
    return Amount::parse(text());
}

void AmountEdit::focusInEvent(QFocusEvent *event)
{
    DigitsEdit::focusInEvent(event);
    bool zero = false;
    try {
        zero = !text().trimmed().isEmpty() && amount().isZero();
    } catch (const InputError &) {
        // Text that cannot be parsed, such as ".", is not treated as zero, so nothing is selected.
        zero = false;
    }
    if (zero)
        // After a click has placed the cursor.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
}
