#pragma once

#include "app/widgets/accountreceiver.h"
#include "statements/core/finalstatement.h"

#include <QWidget>

#include <functional>

class Connection;
class LookupField;
class QDateEdit;
class QLineEdit;
class QPushButton;
class ScreenHost;

// Carrying a statement's result onward: the receiving account (its name beside it, the chart
// picker on its button), the transfer button, and the entry number and date it gets. The operator sees date, amount, account and any earlier transfer in the
// question before anything is written.
class StatementTransferPanel : public QWidget, public AccountReceiver
{
    Q_OBJECT

public:
    using LastResult = std::function<const FinalStatement::Result *()>;
    using CurrentInputs = std::function<FinalStatement::Inputs()>;

    StatementTransferPanel(Connection &company, ScreenHost &host, LastResult last, CurrentInputs current,
                           bool withDate, QWidget *parent);

    // After a Show: the number and date a transfer of it would get now.
    void propose(const FinalStatement::Inputs &inputs);
    // The transfer button's action: the entry number used, empty when nothing was written.
    QString transfer();

    void receiveAccount(const QString &ano, const QString &name) override;
    // Who signs the transfers in the audit trail.
    void setOperatorName(const QString &name) { m_operatorName = name; }

private:
    Connection &m_company;
    QString m_operatorName;
    ScreenHost &m_host;
    LastResult m_last;
    CurrentInputs m_current;
    QLineEdit *m_accNo = nullptr;
    LookupField *m_accName = nullptr;
    QLineEdit *m_entityNo = nullptr;
    QDateEdit *m_date = nullptr;
};
