/*
 * Profit and loss screen: a monthly list statement without account numbers, with a dated transfer.
 */
#include "statements/ui/tarbah_khasaer.h"

TArbah_Khasaer::TArbah_Khasaer(AppContext &context, ScreenHost &host, QWidget *parent)
    : StatementListScreen(context, host, {StatementKind::ProfitLoss, "SE2", false, true}, parent)
{
    setObjectName(QStringLiteral("ArbahKhasaer"));
}
