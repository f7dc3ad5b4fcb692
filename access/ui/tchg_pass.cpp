/*
 * A window that sets an operator's password through OperatorAccounts. The constructor fills the
 * operator choice once from the active operators. changePassword is reached by the change button
 * or as the Enter navigator's final action. It passes the signed-in operator's name and level, the
 * chosen operator and the three typed passwords. The outcome's flags then decide which fields are
 * cleared and where focus goes.
 */
#include "access/ui/tchg_pass.h"

#include "access/core/operatoraccounts.h"
#include "access/ui/passwordfield.h"
#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "store/rightsgate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TChg_pass::TChg_pass(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("Chg_pass"));
    setWindowTitle(QStringLiteral("تغيير كلمة المرور"));
    setLayoutDirection(Qt::RightToLeft);
    resize(415, 200);

    m_operator = new QComboBox(this);
    m_operator->setObjectName(QStringLiteral("ACB1"));
    m_operator->setEditable(false);
    m_old = Password_Field(this, "E1");
    m_new = Password_Field(this, "E2");
    m_confirmation = Password_Field(this, "E3");

    auto *form = new QFormLayout;
    form->addRow(ScreenKit::caption(QStringLiteral("اســـــــم المشغــــل"), m_operator, this), m_operator);
    form->addRow(ScreenKit::caption(QStringLiteral("كلمة المرور القديمة"), m_old, this), m_old);
    form->addRow(ScreenKit::caption(QStringLiteral("كلمة المرور الجديدة"), m_new, this), m_new);
    form->addRow(ScreenKit::caption(QStringLiteral("تأكيد كلمة المرور"), m_confirmation, this), m_confirmation);

    QPushButton *change = ScreenKit::button(this, "ChangeButton", QStringLiteral("تغيير"));
    QPushButton *close = ScreenKit::button(this, "CloseButton", QStringLiteral("اغلاق"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(change);
    buttons->addWidget(close);
    buttons->addStretch();

    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    // Enter moves through the four fields in this order, and the navigator's final action is the
    // same changePassword as the button's.
    auto *enter = new EnterNavigator({m_operator, m_old, m_new, m_confirmation}, this);
    enter->setFinalAction([this] { changePassword(); });
    connect(change, &QPushButton::clicked, this, &TChg_pass::changePassword);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
    fillOperators();
}

void TChg_pass::fillOperators()
{
    m_operator->clear();
    // Every operator may change his own password; another's only with the right, from level 2.
    const bool others = m_context.OperatorLevel >= 2 && m_context.allows(Right::OthersPasswords);
    // Without the right, every active operator is still read, but only the row whose name equals
    // GenOpName is kept, so the list then holds at most the operator himself.
    ScreenKit::runAction(this, [&] {
        for (const OperatorAccounts::Operator &o :
             OperatorAccounts(m_context.centralConnection, m_context.GenPasswordField).activeOperators(others))
            if (others || o.name == m_context.GenOpName)
                m_operator->addItem(o.name);
    });
    // With the right, nothing is preselected and a choice must be made. Without it, the own row is
    // selected, or -1 when the own name was not among the active operators.
    m_operator->setCurrentIndex(others ? -1 : m_operator->findText(m_context.GenOpName));
}

void TChg_pass::changePassword()
{
    // The old password is not required at this point: an empty one is passed on to
    // OperatorAccounts as it is.
    if (m_operator->currentIndex() < 0 || m_new->text().isEmpty() || m_confirmation->text().isEmpty())
        return;
    OperatorAccounts::ChangeOutcome outcome;
    const bool ran = ScreenKit::runAction(this, [&] {
        outcome = OperatorAccounts(m_context.centralConnection, m_context.GenPasswordField)
                      .changePassword(m_context.GenOpName, m_context.OperatorLevel, m_operator->currentText(),
                                      m_old->text(), m_new->text(), m_confirmation->text());
    });
    // When runAction reports that the action did not complete, no field is cleared and no message
    // is shown here.
    if (!ran)
        return;
    if (outcome.changed) {
        Messages::confirmation(this, QStringLiteral("تم تغيير كلمة المرور بنجاح"));
        m_operator->clear();
        m_old->clear();
        m_new->clear();
        m_confirmation->clear();
        close();
        return;
    }
    // The two failure flags are checked separately. When both are set, both warnings appear in
    // turn and focus ends on the new password, because that setFocus runs last.
    if (outcome.oldPasswordWrong) {
        Messages::warning(this, QStringLiteral("كلمة المرور غير صحيحة"));
        m_old->clear();
        m_old->setFocus();
    }
    if (outcome.confirmationDiffers) {
        Messages::warning(this, QStringLiteral("كلمة المرور والتأكيد غير متطابقتين"));
        m_new->clear();
        m_confirmation->clear();
        m_new->setFocus();
    }
}
