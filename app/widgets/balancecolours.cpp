/*
 * Paints total fields in colours that show their balance state, and decides that state for a pair
 * of fields. paint either resets a field to the default palette or sets Base and Text in all three
 * palette groups. applyBalanceColours compares the two texts exactly. applyEntryBalanceColours
 * also requires the debit total to parse and not be zero.
 */
#include "app/widgets/balancecolours.h"

#include "store/amount.h"
#include "store/inputerror.h"

#include <QLineEdit>
#include <QPalette>

#include <optional>

namespace {

void setColours(QLineEdit *field, const QColor &background, const QColor &text)
{
    QPalette p = field->palette();
    // Every group, so that an inactive screen keeps showing its state.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, background);
        p.setColor(group, QPalette::Text, text);
    }
    field->setPalette(p);
}

// Totals are shown grouped ("1,234.500") and sometimes without the zero (".000"); an empty
// total is none yet.
std::optional<Amount> totalOf(const QString &text)
{
    QString plain = text;
    // For example, "1,234.500" becomes "1234.500" before it is parsed.
    plain.remove(u',');
    if (plain.trimmed().isEmpty())
        return Amount();
    try {
        return Amount::parseRounded(plain);
    } catch (const InputError &) {
        // An unreadable total gives nullopt, which applyEntryBalanceColours treats as not
        // balanced.
        return std::nullopt;
    }
}

} // namespace

void BalanceColours::paint(QLineEdit *field, Paint paint)
{
    switch (paint) {
    case Paint::Ordinary:
        // A default-constructed QPalette, so the field goes back to the application's default
        // colours.
        field->setPalette(QPalette());
        break;
    case Paint::Balanced:
        setColours(field, QColor(0, 255, 0), QColor(0, 0, 255));
        break;
    case Paint::Unbalanced:
        setColours(field, QColor(255, 0, 0), QColor(255, 255, 0));
        break;
    case Paint::Revised:
        setColours(field, QColor(0, 128, 128), QColor(255, 255, 0));
        break;
    }
}

bool applyBalanceColours(QLineEdit *a, QLineEdit *b)
{
    // The comparison is of text, not value: "1,234.500" and "1234.500" count as unequal.
    const bool equal = a->text() == b->text();
    const auto paint = equal ? BalanceColours::Paint::Balanced : BalanceColours::Paint::Unbalanced;
    BalanceColours::paint(a, paint);
    BalanceColours::paint(b, paint);
    return equal;
}

bool applyEntryBalanceColours(QLineEdit *debit, QLineEdit *credit)
{
    const std::optional<Amount> total = totalOf(debit->text());
    // Only the debit text is parsed, since the credit text must match it exactly. Both "0.000" are
    // equal but zero, so they get the ordinary colours.
    const bool balanced = debit->text() == credit->text() && total && !total->isZero();
    const auto paint = balanced ? BalanceColours::Paint::Balanced : BalanceColours::Paint::Ordinary;
    BalanceColours::paint(debit, paint);
    BalanceColours::paint(credit, paint);
    return balanced;
}
