/*
 * A window that adds an operator through OperatorAccounts::add, from a name and a password typed
 * twice. The name is limited to OperatorAccounts::kMaxLength characters, and eventFilter makes the
 * password fields refuse the space key. addOperator checks locally that nothing is empty and that
 * the two passwords match before the database is touched.
 */
#include "access/ui/tnew_user.h"

#include "access/core/operatoraccounts.h"
#include "access/ui/passwordfield.h"
#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "store/usererror.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNew_user::TNew_user(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("New_user"));
    setWindowTitle(QStringLiteral("اضافة مشغل"));
    setLayoutDirection(Qt::RightToLeft);
    resize(334, 170);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("E2"));
    m_name->setMaxLength(OperatorAccounts::kMaxLength);
    m_password = Password_Field(this, "E3");
    m_confirmation = Password_Field(this, "E4");
    // Only the two password fields are filtered, so a space is still accepted in the name.
    m_password->installEventFilter(this);
    m_confirmation->installEventFilter(this);

    auto *form = new QFormLayout;
    form->addRow(ScreenKit::caption(QStringLiteral("اســـم المشغــل"), m_name, this), m_name);
    form->addRow(ScreenKit::caption(QStringLiteral("كلمـــة المــــرور"), m_password, this), m_password);
    form->addRow(ScreenKit::caption(QStringLiteral("تأكيد كلمة المرور"), m_confirmation, this), m_confirmation);

    QPushButton *add = ScreenKit::button(this, "AddButton", QStringLiteral("اضافة"));
    QPushButton *close = ScreenKit::button(this, "CloseButton", QStringLiteral("اغلاق"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(close);
    buttons->addStretch();

    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    auto *enter = new EnterNavigator({m_name, m_password, m_confirmation}, this);
    enter->setFinalAction([this] { addOperator(); });
    connect(add, &QPushButton::clicked, this, &TNew_user::addOperator);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

bool TNew_user::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        Messages::error(this, QStringLiteral("الفراغ غير مقبول"));
        // Returning true consumes the key press, so no space is inserted; every other event goes
        // on to the base filter.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TNew_user::addOperator()
{
    // A name made only of spaces counts as empty, but the passwords are not trimmed.
    if (m_name->text().trimmed().isEmpty() || m_password->text().isEmpty() || m_confirmation->text().isEmpty())
        return;
    if (m_password->text() != m_confirmation->text()) {
        Messages::warning(this, QStringLiteral("كلمة المرور والتأكيد غير متطابقتين"));
        m_password->clear();
        m_confirmation->clear();
        m_password->setFocus();
        return;
    }
    const bool added = ScreenKit::runAction(this, [this] {
        // A UserError from add puts focus back on the name. Any failed run returns below with
        // every field left as typed.
        OperatorAccounts(m_context.centralConnection).add(m_name->text(), m_password->text(), m_confirmation->text());
    }, [this](const UserError &) { m_name->setFocus(); });
    if (!added)
        return;
    Messages::confirmation(this, QStringLiteral("تمت عملية الاضافة بنجاح"));
    // After success the form is emptied for the next operator.
    m_name->clear();
    m_password->clear();
    m_confirmation->clear();
    m_name->setFocus();
}
