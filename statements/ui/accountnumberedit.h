#pragma once

#include "app/widgets/digitsedit.h"

// An account number as the assignment lists take it: digits and at most one ".", ten
// characters in all.
class AccountNumberEdit : public DigitsEdit
{
    Q_OBJECT

public:
    explicit AccountNumberEdit(QWidget *parent = nullptr);
};
