/*
 * The side-by-side statement screen for the OperatingCost kind, unchanged.
 */
#include "statements/ui/ttakaleef.h"

TTakaleef::TTakaleef(AppContext &context, QWidget *parent)
    : SideBySideStatementScreen(context, StatementKind::OperatingCost, parent)
{
    setObjectName(QStringLiteral("Takaleef"));
}
