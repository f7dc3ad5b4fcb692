/*
 * A small English-language window that stores the group's root password for the database server.
 * storePassword runs from the OK button or the Enter navigator's final action. It hands the typed
 * text, GenGroupID and the configured scrambleKey to OperatorAccounts::storeRootPassword.
 */
#include "access/ui/tpassworddlg.h"

#include "access/core/operatoraccounts.h"
#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPasswordDlg::TPasswordDlg(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Password Dialog"));
    resize(231, 110);

    auto *label = new QLabel(QStringLiteral("Enter password:"), this);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("E1"));
    m_password->setEchoMode(QLineEdit::Password);
    label->setBuddy(m_password);

    QPushButton *ok = ScreenKit::button(this, "OKBtn", QStringLiteral("OK"));
    QPushButton *close = ScreenKit::button(this, "CancelBtn", QStringLiteral("&Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);

    auto *main = new QVBoxLayout(this);
    main->addWidget(label);
    main->addWidget(m_password);
    main->addLayout(buttons);

    // Enter moves from the field to OK, and the navigator's final action is storePassword, the
    // same as the OK button's.
    auto *enter = new EnterNavigator({m_password, ok}, this);
    enter->setFinalAction([this] { storePassword(); });
    connect(ok, &QPushButton::clicked, this, &TPasswordDlg::storePassword);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

void TPasswordDlg::storePassword()
{
    if (m_password->text().isEmpty())
        return;
    const bool stored = ScreenKit::runAction(this, [this] {
        OperatorAccounts(m_context.centralConnection)
            .storeRootPassword(m_context.GenGroupID, m_password->text(), m_context.config.scrambleKey);
    });
    // The field is cleared whether or not storing succeeded, so the typed password does not stay
    // in it after an attempt; only success is confirmed.
    m_password->clear();
    if (stored)
        Messages::confirmation(this, QStringLiteral("root password has been saved successfully"));
}
