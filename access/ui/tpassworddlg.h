#pragma once

#include <QWidget>

class QLineEdit;
struct AppContext;

// "Password Dialog": stores the group's root password of the database server, scrambled.
class TPasswordDlg : public QWidget
{
    Q_OBJECT

public:
    explicit TPasswordDlg(AppContext &context, QWidget *parent = nullptr);

    void storePassword();

private:
    AppContext &m_context;
    QLineEdit *m_password;
};
