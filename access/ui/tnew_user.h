#pragma once

#include <QWidget>

class QLineEdit;
struct AppContext;

// "اضافة مشغل": a new operator of level 1 in the central register.
class TNew_user : public QWidget
{
    Q_OBJECT

public:
    explicit TNew_user(AppContext &context, QWidget *parent = nullptr);

    void addOperator();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppContext &m_context;
    QLineEdit *m_name;
    QLineEdit *m_password;
    QLineEdit *m_confirmation;
};
