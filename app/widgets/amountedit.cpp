#include "app/widgets/amountedit.h"

AmountEdit::AmountEdit(QWidget *parent)
    : DigitsEdit(3, parent)
{
}

Amount AmountEdit::amount() const
{
    return Amount::parse(text());
}
