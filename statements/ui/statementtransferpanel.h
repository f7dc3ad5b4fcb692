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

// Carrying a statement's result onward: the receiving account (E3, its name in E4, the chart
// picker on SpeedButton2), the transfer itself on SpeedButton1, and the entry number (E1) and
// date (E8) it gets. The operator sees date, amount, account and any earlier transfer in the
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
    // SpeedButton1: the entry number used, empty when nothing was written.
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
