/*
 * Searches entries by an amount on either side. The amount field's text, not a parsed number, goes
 * to byAmount through the shared EntryKeySearch screen.
 */
#include "entries/ui/tsearch_entrymoney.h"

#include "app/widgets/amountedit.h"

TSearch_EntryMoney::TSearch_EntryMoney(AppContext &context, QWidget *parent)
    : EntryKeySearch(context, QStringLiteral("Search_EntryMoney"), QStringLiteral("بحث عن قيد حسب القيمة المالية"), parent)
{
    m_amount = new AmountEdit(this);
    m_amount->setObjectName(QStringLiteral("E1"));
    m_amount->setMaximumWidth(160);
    build(m_amount, QStringLiteral("المبلغ المطلوب"));
}

void TSearch_EntryMoney::search()
{
    // Any reading of the amount out of the text is left to byAmount.
    showFound([this] { entrySearch().byAmount(m_amount->text()); });
}
