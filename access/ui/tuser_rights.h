#pragma once

#include "access/core/operatorrights.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
struct AppContext;

// "صلاحيات المستخدمين": ticks the rights of one operator and stores them. Every active
// operator is listed.
class TUser_Rights : public QWidget
{
    Q_OBJECT

public:
    explicit TUser_Rights(AppContext &context, QWidget *parent = nullptr);

    void showRights();
    void saveRights();

signals:
    void rightsSaved();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fillOperators();
    void clearBoxes();

    AppContext &m_context;
    OperatorRights m_rights;
    QComboBox *m_operator = nullptr;
    QList<QCheckBox *> m_boxes;     // CB1 … CB34, in the order of OperatorRights::columns()
};
