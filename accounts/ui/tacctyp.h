#pragma once

#include "accounts/core/accounttypes.h"

#include <QWidget>

class EnterNavigator;
class QLineEdit;
class QPushButton;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "اضافة تصنيف حساب": adds account types and lists them.
class TAccTyp : public QWidget
{
    Q_OBJECT

public:
    explicit TAccTyp(AppContext &context, QWidget *parent = nullptr);

    // Fields cleared, focus on the number, the list read again.
    void activate();
    void addType();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshList();

    AccountTypes m_types;
    QLineEdit *m_e1 = nullptr;
    QLineEdit *m_e2 = nullptr;
    QPushButton *m_b1 = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
    EnterNavigator *m_enter = nullptr;
};
