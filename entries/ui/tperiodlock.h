#pragma once

#include <QDate>
#include <QWidget>

class Connection;
class QDateEdit;
class QLabel;
class QPushButton;
struct AppContext;

// "قفل الفترة": shows the company's lock date and moves it; lowering or removing it is asked
// about first. Only an operator of level 3 or above may change it: for others the screen shows
// the date and says why it cannot be changed.
class TPeriodLock : public QWidget
{
    Q_OBJECT

public:
    explicit TPeriodLock(AppContext &context, QWidget *parent = nullptr);

    // The lock date read again into the screen.
    void showLock();
    // Locks through the date of the field.
    void saveLock();
    void removeLock();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Sets `through` (null: no lock), asking first when that lowers the lock; false when not set.
    bool change(const QDate &through, const QString &question);

    Connection &m_company;
    QLabel *m_current = nullptr;
    QDateEdit *m_through = nullptr;
    QLabel *m_notice = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_removeButton = nullptr;
};
