#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for the first operator of a new installation: name, password and its confirmation.
class FirstOperatorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FirstOperatorDialog(QWidget *parent = nullptr);

    QString operatorName() const;
    QString password() const;

private:
    void confirm();

    QLineEdit *m_name;
    QLineEdit *m_password;
    QLineEdit *m_confirmation;
    QLabel *m_problem;
};
