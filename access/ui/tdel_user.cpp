/*
 * A window that takes an operator out of the active ones through OperatorAccounts. fillOperators
 * lists the active operators with none selected. removeOperator is reached by the button or by
 * Enter in a non-empty password field. It checks that the chosen operator is still active and asks
 * for confirmation. OperatorAccounts::remove then decides from the signed-in operator's level and
 * the typed password, and the outcome picks the message, the fields cleared and whether the list
 * is reloaded.
 */
#include "access/ui/tdel_user.h"

#include "access/core/operatoraccounts.h"
#include "access/ui/passwordfield.h"
#include "app/core/appcontext.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDel_user::TDel_user(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("Del_user"));
    setWindowTitle(QStringLiteral("حذف مشغل"));
    setLayoutDirection(Qt::RightToLeft);
    resize(367, 140);

    m_operator = new QComboBox(this);
    m_operator->setObjectName(QStringLiteral("CB1"));
    m_operator->setEditable(false);
    m_password = Password_Field(this, "Edit2");

    auto *form = new QFormLayout;
    form->addRow(ScreenKit::caption(QStringLiteral("المشغل"), m_operator, this), m_operator);
    form->addRow(ScreenKit::caption(QStringLiteral("كلمة المرور"), m_password, this), m_password);

    QPushButton *remove = ScreenKit::button(this, "DeleteButton", QStringLiteral("حذف"));
    QPushButton *close = ScreenKit::button(this, "CloseButton", QStringLiteral("اغلاق"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(remove);
    buttons->addWidget(close);
    buttons->addStretch();

    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    // Enter with an empty password does nothing, while the delete button still runs removeOperator
    // with an empty password.
    connect(m_password, &QLineEdit::returnPressed, this, [this] {
        if (!m_password->text().isEmpty())
            removeOperator();
    });
    connect(remove, &QPushButton::clicked, this, &TDel_user::removeOperator);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
    fillOperators();
}

void TDel_user::fillOperators()
{
    m_operator->clear();
    ScreenKit::runAction(this, [this] {
        for (const OperatorAccounts::Operator &o : OperatorAccounts(m_context.centralConnection, m_context.GenPasswordField).activeOperators())
            m_operator->addItem(o.name);
    });
    m_operator->setCurrentIndex(-1);
}

void TDel_user::removeOperator()
{
    if (m_operator->currentIndex() < 0)
        return;
    const QString name = m_operator->currentText();
    OperatorAccounts accounts(m_context.centralConnection, m_context.GenPasswordField);
    std::optional<int> level;
    // activeLevel serves only as a presence test. An empty result means the operator is no longer
    // active since the list was filled, so the list is refreshed without asking.
    if (!ScreenKit::runAction(this, [&] { level = accounts.activeLevel(name); }))
        return;
    if (!level) {
        fillOperators();
        return;
    }
    if (!Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral("هل أنت متأكد من إجراء عملية الحذف")))
        return;
    // Starts as NoSuchOperator so the value is defined before the action runs; if the action does
    // not complete, the method returns before the switch.
    OperatorAccounts::Removal removal = OperatorAccounts::Removal::NoSuchOperator;
    if (!ScreenKit::runAction(this, [&] { removal = accounts.remove(m_context.OperatorLevel, name, m_password->text()); }))
        return;
    switch (removal) {
    case OperatorAccounts::Removal::Removed:
        Messages::confirmation(this, QStringLiteral("تم الغاء هذا المشغل بنجاح"));
        m_password->clear();
        fillOperators();
        break;
    case OperatorAccounts::Removal::WrongPassword:
        Messages::error(this, QStringLiteral("كلمة المرور خاطئة"));
        m_password->clear();
        m_password->setFocus();
        break;
    // Focus goes to the password field, which keeps what was typed.
    case OperatorAccounts::Removal::PasswordNeeded:
        Messages::error(this, QStringLiteral("مستوى هذا المشغل أعلى من مستواك، يجب ادخال كلمة مروره"));
        m_password->setFocus();
        break;
    case OperatorAccounts::Removal::NoSuchOperator:
        fillOperators();
        break;
    }
}
