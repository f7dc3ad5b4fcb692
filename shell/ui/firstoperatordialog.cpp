/*
 * Shows a modal form for the first operator's name and password. The set-up button runs confirm
 * rather than accept, so the dialog closes as Accepted only when the name is non-empty, the
 * password is non-empty and the confirmation matches it. Callers then read operatorName and
 * password.
 */
#include "shell/ui/firstoperatordialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FirstOperatorDialog::FirstOperatorDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FirstOperatorDialog"));
    setWindowTitle(QStringLiteral("سجلان — التشغيل الأول"));
    setLayoutDirection(Qt::RightToLeft);

    auto *intro = new QLabel(QStringLiteral(
        "سيُعدّ البرنامج على هذا الجهاز خادم قاعدة بيانات خاصاً بك، وجهة تجريبية فيها دليل حسابات وقيود سنة كاملة.\n"
        "أدخل اسم المشغل الأول وكلمة مروره؛ بهما تدخل إلى البرنامج، وله كل الصلاحيات."));
    intro->setWordWrap(true);

    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("OperatorName"));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_confirmation = new QLineEdit;
    m_confirmation->setObjectName(QStringLiteral("Confirmation"));
    m_confirmation->setEchoMode(QLineEdit::Password);
    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("Problem"));
    // Holds the latest refusal in red; it is never cleared, only overwritten by the next refusal.
    m_problem->setStyleSheet(QStringLiteral("color: #b00020"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("اسم المشغل:"), m_name);
    form->addRow(QStringLiteral("كلمة المرور:"), m_password);
    form->addRow(QStringLiteral("تأكيد كلمة المرور:"), m_confirmation);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QStringLiteral("إعداد"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("SetUp"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("إلغاء"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FirstOperatorDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

QString FirstOperatorDialog::operatorName() const
{
    // The name is trimmed, so a name of only spaces counts as empty in confirm; the password, by
    // contrast, is returned exactly as typed, spaces included.
    return m_name->text().trimmed();
}

QString FirstOperatorDialog::password() const
{
    return m_password->text();
}

void FirstOperatorDialog::confirm()
{
    // Checks run in order and only the first failure is shown: with both name and password empty,
    // only the name is reported.
    QLineEdit *wrong = nullptr;
    if (operatorName().isEmpty()) {
        m_problem->setText(QStringLiteral("اكتب اسم المشغل"));
        wrong = m_name;
    } else if (m_password->text().isEmpty()) {
        m_problem->setText(QStringLiteral("اكتب كلمة المرور"));
        wrong = m_password;
    } else if (m_password->text() != m_confirmation->text()) {
        m_problem->setText(QStringLiteral("كلمة المرور والتأكيد غير متطابقتين"));
        wrong = m_confirmation;
    }
    if (wrong) {
        // Focus and selection go to the field at fault, so the next keystrokes replace its
        // content.
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    accept();
}
