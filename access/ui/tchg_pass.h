#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
struct AppContext;

// "تغيير كلمة المرور": sets an operator's password by the rules of the operator's own level.
class TChg_pass : public QWidget
{
    Q_OBJECT

public:
    explicit TChg_pass(AppContext &context, QWidget *parent = nullptr);

    void changePassword();

private:
    void fillOperators();

    AppContext &m_context;
    QComboBox *m_operator;
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_confirmation;
};
