#include "entries/ui/tsearch_entryaccno.h"

#include <QLineEdit>

TSearch_EntryAccNo::TSearch_EntryAccNo(AppContext &context, QWidget *parent)
    : EntryKeySearch(context, QStringLiteral("Search_EntryAccNo"), QStringLiteral("بحث عن قيد حسب رقم الحساب"), parent)
{
    m_e1 = new QLineEdit(this);
    m_e1->setObjectName(QStringLiteral("E1"));
    m_e1->setMaxLength(25);
    m_e1->setLayoutDirection(Qt::LeftToRight);
    m_e1->setMaximumWidth(180);
    build(m_e1, QStringLiteral("رقم الحساب"));
}

void TSearch_EntryAccNo::search()
{
    showFound([this] { entrySearch().byAccount(m_e1->text()); });
}
