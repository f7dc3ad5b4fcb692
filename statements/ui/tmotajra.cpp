/*
 * Builds the trading-account screen on the shared side-by-side statement screen and adds a
 * transfer panel beneath it, which reads the last result and the current inputs through callbacks.
 */
#include "statements/ui/tmotajra.h"

#include "app/core/appcontext.h"
#include "statements/ui/statementtransferpanel.h"

#include <QVBoxLayout>

TMotajra::TMotajra(AppContext &context, ScreenHost &host, QWidget *parent)
    : SideBySideStatementScreen(context, StatementKind::Trading, parent)
{
    setObjectName(QStringLiteral("Motajra"));
    m_transfer = new StatementTransferPanel(
        context.companyConnection, host, [this] { return lastResult(); }, [this] { return currentInputs(); }, true, this);
    m_transfer->setOperatorName(context.GenOpName);
    mainLayout()->addWidget(m_transfer);
    // The number and date a transfer of the working year would take, before any computation.
    m_transfer->propose(currentInputs());
}

void TMotajra::display(const FinalStatement::Result &result)
{
    SideBySideStatementScreen::display(result);
    // Proposed again from the inputs the shown result was computed from.
    m_transfer->propose(result.inputs);
}
