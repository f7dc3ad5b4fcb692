/*
 * Searches entries by one account number: the typed text goes unchanged to the entry search, and
 * the shared EntryKeySearch screen shows what it finds.
 */
#include "entries/ui/tsearch_entryaccno.h"

#include <QLineEdit>

TSearch_EntryAccNo::TSearch_EntryAccNo(AppContext &context, QWidget *parent)
    : EntryKeySearch(context, QStringLiteral("Search_EntryAccNo"), QStringLiteral("بحث عن قيد حسب رقم الحساب"), parent)
{
    m_account = new QLineEdit(this);
    m_account->setObjectName(QStringLiteral("E1"));
    m_account->setMaxLength(25);
    m_account->setLayoutDirection(Qt::LeftToRight);
    m_account->setMaximumWidth(180);
    build(m_account, QStringLiteral("رقم الحساب"));
}

void TSearch_EntryAccNo::search()
{
    // The text is passed as typed, with no trimming or digit check here, and the lookup is handed
    // to showFound as a callable.
    showFound([this] { entrySearch().byAccount(m_account->text()); });
}
