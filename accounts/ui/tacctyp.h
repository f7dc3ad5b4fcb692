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
    QLineEdit *m_typeNumber = nullptr;
    QLineEdit *m_typeName = nullptr;
    QPushButton *m_saveButton = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
    EnterNavigator *m_enter = nullptr;
};
