/*
 * Declares the add-asset screen: a public save() entry point, an event filter, and private helpers
 * working over an AssetRegister and a borrowed company Connection.
 */
#pragma once

#include "assets/core/assetregister.h"

#include <QWidget>

#include <memory>

class AccountFields;
class AmountEdit;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class ScreenHost;
struct AppContext;

// "اضافة أصل": registers one asset (or a batch of like items) with its department in custody.
class TAdd_Assets : public QWidget
{
    Q_OBJECT

public:
    TAdd_Assets(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);
    ~TAdd_Assets() override;

    void save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void quantityLeft();
    void priceLeft();
    void previousLeft();
    void fillDepartments();
    void clearForm();

    // Held by reference, so the Connection must outlive this screen.
    Connection &m_company;
    AssetRegister m_register;
    QLineEdit *m_e1 = nullptr;
    // Owned here; an out-of-line destructor lets AccountFields stay forward-declared in this
    // header.
    std::unique_ptr<AccountFields> m_account;
    AmountEdit *m_e3 = nullptr;
    QDateEdit *m_e4 = nullptr;
    AmountEdit *m_e5 = nullptr;
    QLineEdit *m_e6 = nullptr;
    AmountEdit *m_e8 = nullptr;
    QComboBox *m_e9 = nullptr;
    QPushButton *m_b1 = nullptr;
};
