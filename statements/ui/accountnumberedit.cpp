/*
 * Caps the field at ten characters; DigitsEdit receives one less.
 */
#include "statements/ui/accountnumberedit.h"

namespace {

constexpr int kLength = 10;

} // namespace

AccountNumberEdit::AccountNumberEdit(QWidget *parent)
    : DigitsEdit(kLength - 1, parent)
{
    setMaxLength(kLength);
}
