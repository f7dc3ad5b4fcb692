#pragma once

#include "access/core/operatorrights.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
struct AppContext;

// "صلاحيات المستخدمين": ticks the rights of one operator and stores them. Every active
// operator is listed; those whom no tick binds (level 3 and up, or an operator of an older
// release without a row here) are marked "غير مقيد".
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
    // The chosen operator's name (the list adds "غير مقيد" to some), empty when none is chosen.
    QString chosenName() const;
    const OperatorRights::Listed *chosen() const;
    void showStanding();

    AppContext &m_context;
    OperatorRights m_rights;
    QComboBox *m_operator = nullptr;
    QLabel *m_standing = nullptr;   // why the chosen operator is not bound by his ticks
    std::vector<OperatorRights::Listed> m_listed;
    QList<QCheckBox *> m_boxes;     // CB1 … CB34, in the order of OperatorRights::columns()
};
