#pragma once

#include "app/widgets/balancecolours.h"

class QGridLayout;
class QLineEdit;
class QWidget;
struct EntryTotals;

// The totals under an entry's lines: debit, credit and the difference, with the entry's
// description beside them; the debit and credit coloured by the balance.
class EntryTotalFields
{
public:
    void build(QWidget *parent);
    // Totals on the first row, the description under them. With no `differenceStretch` the
    // columns keep their natural widths.
    QGridLayout *layout(QWidget *parent, QWidget *description, int differenceStretch = 0) const;

    QLineEdit *debit() const { return m_debit; }
    QLineEdit *credit() const { return m_credit; }
    QLineEdit *difference() const { return m_difference; }

    void show(const EntryTotals &totals) const;
    // Balanced (equal and not zero) in `whenBalanced`, otherwise ordinary; true when balanced.
    bool paint(BalanceColours::Paint whenBalanced) const;
    void paintOrdinary() const;
    void showZero() const;
    void clear() const;

private:
    QLineEdit *m_debit = nullptr;
    QLineEdit *m_credit = nullptr;
    QLineEdit *m_difference = nullptr;
};
