/*
 * Creates the three total fields once in build, sets them into a grid beside the caller's
 * description widget in layout, and then fills, colours and empties them. build must run before
 * any other method, because every other method uses the three field pointers it sets. show writes
 * each amount through Amount_To_Text. paint compares the texts already in the fields, not amounts,
 * so it reflects whatever show, showZero or the caller last wrote.
 */
#include "entries/ui/entrytotalfields.h"

#include "entries/core/entrytotals.h"
#include "entries/ui/entryscreenparts.h"
#include "store/amountformat.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

void EntryTotalFields::build(QWidget *parent)
{
    m_debit = EntryScreenParts::totalField(parent, "Edit1");
    m_credit = EntryScreenParts::totalField(parent, "Edit2");
    m_difference = EntryScreenParts::totalField(parent, "Edit4");
    // Only the difference field gets a tooltip; its text says the amount still needed for the
    // entry's two sides to be equal.
    m_difference->setToolTip(QStringLiteral("المبلغ الباقي لتساوي جانبي القيد"));
}

QGridLayout *EntryTotalFields::layout(QWidget *parent, QWidget *description, int differenceStretch) const
{
    using Parts = EntryScreenParts;
    auto *grid = new QGridLayout;
    grid->addWidget(Parts::caption(QStringLiteral("مجموع المدين"), m_debit, parent), 0, 0);
    grid->addWidget(m_debit, 0, 1);
    grid->addWidget(Parts::caption(QStringLiteral("مجموع الدائن"), m_credit, parent), 0, 2);
    grid->addWidget(m_credit, 0, 3);
    grid->addWidget(m_difference, 0, 4);
    grid->addWidget(Parts::caption(QStringLiteral("شرح القيد"), description, parent), 1, 0);
    grid->addWidget(description, 1, 1, 1, 4);
    // With differenceStretch 2, the debit and credit columns each take one share of the spare
    // width and the difference column takes two; at 0 no stretch is set at all.
    if (differenceStretch > 0) {
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        grid->setColumnStretch(4, differenceStretch);
    }
    return grid;
}

void EntryTotalFields::show(const EntryTotals &totals) const
{
    m_debit->setText(Amount_To_Text(totals.debit));
    m_credit->setText(Amount_To_Text(totals.credit));
    m_difference->setText(Amount_To_Text(totals.difference()));
}

bool EntryTotalFields::paint(BalanceColours::Paint whenBalanced) const
{
    // Equal texts count as balanced unless the debit reads exactly "0.000", so an empty entry is
    // not coloured balanced. Text formatted another way, such as an empty field, is not caught by
    // that test.
    const bool balanced = m_debit->text() == m_credit->text() && m_debit->text() != QLatin1String("0.000");
    // When unbalanced, both sides go back to ordinary even if they were coloured before.
    const auto paint = balanced ? whenBalanced : BalanceColours::Paint::Ordinary;
    BalanceColours::paint(m_debit, paint);
    BalanceColours::paint(m_credit, paint);
    return balanced;
}

void EntryTotalFields::paintOrdinary() const
{
    BalanceColours::paint(m_debit, BalanceColours::Paint::Ordinary);
    BalanceColours::paint(m_credit, BalanceColours::Paint::Ordinary);
}

void EntryTotalFields::showZero() const
{
    // showZero writes literal zeros and clear empties the fields; both then reset the colours, so
    // a balanced colour never stays on a reset entry.
    for (QLineEdit *total : {m_debit, m_credit, m_difference})
        total->setText(QStringLiteral("0.000"));
    paintOrdinary();
}

void EntryTotalFields::clear() const
{
    for (QLineEdit *total : {m_debit, m_credit, m_difference})
        total->clear();
    paintOrdinary();
}
