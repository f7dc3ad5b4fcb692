#include "entries/ui/tsearch_entrymoney.h"

#include "app/widgets/amountedit.h"

TSearch_EntryMoney::TSearch_EntryMoney(AppContext &context, QWidget *parent)
    : EntryKeySearch(context, QStringLiteral("Search_EntryMoney"), QStringLiteral("بحث عن قيد حسب القيمة المالية"), parent)
{
    m_e1 = new AmountEdit(this);
    m_e1->setObjectName(QStringLiteral("E1"));
    m_e1->setMaximumWidth(160);
    build(m_e1, QStringLiteral("المبلغ المطلوب"));
}

void TSearch_EntryMoney::search()
{
    showFound([this] { entrySearch().byAmount(m_e1->text()); });
}
