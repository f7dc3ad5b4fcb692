#pragma once

#include <QLineEdit>

// A field for numbers typed by the operator (account numbers, entry numbers): digits only.
// Anything else typed, pasted or dropped is left out without a sound; Arabic-Indic digits
// count as the digits they stand for, since the keyboard is not switched to English here.
// The number reads left to right inside the right-to-left screen.
class DigitsEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DigitsEdit(QWidget *parent = nullptr);

protected:
    // With decimals > 0 one "." and at most that many digits after it are accepted as well.
    DigitsEdit(int decimals, QWidget *parent);
};
