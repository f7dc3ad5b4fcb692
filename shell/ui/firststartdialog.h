#pragma once

#include "shell/ui/firstrun.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;

// Asks, on a workstation's first start, where the books are kept: on this computer only (a
// private server with the demo company; the first operator's name and password), or on the
// organisation's server (its address, port, group and the workstation's database account).
class FirstStartDialog : public QDialog
{
    Q_OBJECT
public:
    // `checkServer` says why the organisation's server cannot be reached with the values given
    // (empty when it can); the dialog stays open until it can.
    using ServerCheck = std::function<QString(const FirstRun::Organisation &)>;
    explicit FirstStartDialog(ServerCheck checkServer, QWidget *parent = nullptr);

    FirstRun::Choice choice() const;

private:
    QWidget *thisComputerPage();
    QWidget *organisationPage();
    void showChoice();
    void confirm();
    void refuse(QLineEdit *field, const QString &message);

    ServerCheck m_checkServer;
    QRadioButton *m_thisComputer;
    QRadioButton *m_organisation;
    QWidget *m_thisComputerPage;
    QWidget *m_organisationPage;
    QLineEdit *m_name;
    QLineEdit *m_password;
    QLineEdit *m_confirmation;
    QLineEdit *m_server;
    QLineEdit *m_port;
    QLineEdit *m_group;
    QLineEdit *m_user;
    QLineEdit *m_databasePassword;
    QLabel *m_problem;
};
