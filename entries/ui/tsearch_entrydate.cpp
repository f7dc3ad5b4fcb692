/*
 * Searches entries by a single date. The field starts on the working date, and its text is
 * committed before its date is read for the search.
 */
#include "entries/ui/tsearch_entrydate.h"

#include "app/core/appcontext.h"
#include "entries/ui/entryscreenparts.h"

#include <QDateEdit>

TSearch_EntryDate::TSearch_EntryDate(AppContext &context, QWidget *parent)
    : EntryKeySearch(context, QStringLiteral("Search_EntryDate"), QStringLiteral("بحث عن قيد حسب التاريخ"), parent)
{
    m_date = EntryScreenParts::dateField(this, "E8");
    // The working date: the month the operator is working in.
    m_date->setDate(context.workingDateOrToday());
    build(m_date, QStringLiteral("التاريخ"));
}

void TSearch_EntryDate::search()
{
    // Commits text that the date edit has not yet accepted, so date() does not return the value
    // from before the operator's last keystrokes.
    m_date->interpretText();
    showFound([this] { entrySearch().byDate(m_date->date()); });
}
