#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
struct AppContext;

// "حذف مشغل": takes an operator out of the active ones; his row and name stay.
class TDel_user : public QWidget
{
    Q_OBJECT

public:
    explicit TDel_user(AppContext &context, QWidget *parent = nullptr);

    void removeOperator();

private:
    void fillOperators();

    AppContext &m_context;
    QComboBox *m_operator;
    QLineEdit *m_password;
};
