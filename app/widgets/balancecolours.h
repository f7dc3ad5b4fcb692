#pragma once

class QLineEdit;

// The colours a total field shows its balance state in; the same on every screen.
class BalanceColours
{
public:
    enum class Paint {
        Ordinary,     // the window's own colours
        Balanced,     // green (0, 255, 0) with blue text
        Unbalanced,   // red (255, 0, 0) with yellow text
        Revised,      // teal (0, 128, 128) with yellow text: balanced again after a change
    };

    static void paint(QLineEdit *field, Paint paint);
};

// Two totals compared by their texts: equal ones green with blue text, unequal ones red with
// yellow text. True when equal.
bool applyBalanceColours(QLineEdit *a, QLineEdit *b);

// The debit and credit totals of an entry: green with blue text when their texts are equal and
// not zero (the entry is complete), otherwise the ordinary colours. True when balanced.
bool applyEntryBalanceColours(QLineEdit *debit, QLineEdit *credit);
