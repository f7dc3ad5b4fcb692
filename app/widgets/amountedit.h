#pragma once

#include "app/widgets/digitsedit.h"
#include "store/amount.h"

// A field for an amount in dinars: digits, at most one "." and at most three decimals.
// No sign: the screens add debit and credit amounts on their own sides.
class AmountEdit : public DigitsEdit
{
    Q_OBJECT

public:
    explicit AmountEdit(QWidget *parent = nullptr);

    // Throws InputError with an Arabic message for an empty or unfinished amount (".").
    Amount amount() const;

protected:
    // A zero amount is selected on entering, so the first digit typed replaces it instead
    // of being refused as a fourth decimal.
    void focusInEvent(QFocusEvent *event) override;
};
