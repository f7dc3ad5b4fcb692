#pragma once

#include "statements/ui/sidebysidestatementscreen.h"

class ScreenHost;
class StatementTransferPanel;

// "حساب المتاجرة": the trading account of a year, and the transfer of its gross result to the
// profit and loss account.
class TMotajra : public SideBySideStatementScreen
{
    Q_OBJECT

public:
    TMotajra(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);

    StatementTransferPanel *transferPanel() const { return m_transfer; }

protected:
    void display(const FinalStatement::Result &result) override;

private:
    StatementTransferPanel *m_transfer = nullptr;
};
