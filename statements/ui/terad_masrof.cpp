/*
 * Configures the revenues and expenses screen entirely through StatementListScreen, giving it the
 * RevenuesExpenses kind, its year field name and two flags.
 */
#include "statements/ui/terad_masrof.h"

TErad_Masrof::TErad_Masrof(AppContext &context, ScreenHost &host, QWidget *parent)
    : StatementListScreen(context, host, {StatementKind::RevenuesExpenses, "seYear", true, false}, parent)
{
    setObjectName(QStringLiteral("Erad_Masrof"));
}
