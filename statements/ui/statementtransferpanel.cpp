/*
 * Posts a statement's result to a chosen account as an entry. The account number edit is tied to a
 * LookupField that shows the matching name. The browse button asks the ScreenHost to open the
 * account picker, which hands its choice back through receiveAccount. propose fills the entry
 * number, and the date when there is a date field, for a period's last day. transfer builds a plan
 * from the last Show and the current inputs, asks for confirmation, writes the entry and reports
 * its number.
 */
#include "statements/ui/statementtransferpanel.h"

#include "app/widgets/lookupfield.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenhost.h"
#include "app/widgets/screenkit.h"
#include "books/core/entrynumbering.h"
#include "statements/core/statementtransfer.h"
#include "store/usererror.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

StatementTransferPanel::StatementTransferPanel(Connection &company, ScreenHost &host, LastResult last,
                                               CurrentInputs current, bool withDate, QWidget *parent)
    : QWidget(parent), m_company(company), m_host(host), m_last(std::move(last)), m_current(std::move(current))
{
    m_accNo = new QLineEdit(this);
    m_accNo->setObjectName(QStringLiteral("E3"));
    // At most ten characters, laid out left to right even on a right-to-left screen.
    m_accNo->setMaxLength(10);
    m_accNo->setLayoutDirection(Qt::LeftToRight);
    m_accNo->setAlignment(Qt::AlignRight);
    m_accNo->setMaximumWidth(120);
    m_accName = new LookupField(LookupField::accountNames(company), this);
    m_accName->setObjectName(QStringLiteral("E4"));
    // The name field looks up the name of whatever number m_accNo holds.
    m_accName->setKeyEdit(m_accNo);
    m_accName->setMinimumWidth(220);
    auto *browse = ScreenKit::button(this, "SpeedButton2", QStringLiteral("..."), QStringLiteral("بحث في الدليل"));
    browse->setMaximumWidth(32);
    auto *go = ScreenKit::button(this, "SpeedButton1", QStringLiteral("تحويل النتيجة"),
                                 QStringLiteral("تسجيل النتيجة على الحساب المختار"));
    m_entityNo = new QLineEdit(this);
    m_entityNo->setObjectName(QStringLiteral("E1"));
    // Read-only and out of the focus order: only propose and transfer fill the number.
    m_entityNo->setReadOnly(true);
    m_entityNo->setFocusPolicy(Qt::NoFocus);
    m_entityNo->setMaximumWidth(90);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("تحويل النتيجة الى حساب"), this), 0, 0);
    grid->addWidget(m_accNo, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(m_accName, 0, 3);
    grid->addWidget(go, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("رقم القيد"), this), 1, 0);
    auto *entry = new QHBoxLayout;
    entry->addWidget(m_entityNo);
    // Without withDate, m_date stays null, and every later use checks for that.
    if (withDate) {
        m_date = ScreenKit::dateField(this, "E8");
        m_date->setReadOnly(true);
        m_date->setFocusPolicy(Qt::NoFocus);
        entry->addSpacing(12);
        entry->addWidget(new QLabel(QStringLiteral("تاريخ القيد"), this));
        entry->addWidget(m_date);
    }
    entry->addStretch();
    grid->addLayout(entry, 1, 1, 1, 4);
    grid->setColumnStretch(3, 1);

    // The panel is passed both as the widget and as the AccountReceiver it implements.
    connect(browse, &QPushButton::clicked, this, [this] { m_host.openAccountPicker(this, this); });
    connect(go, &QPushButton::clicked, this, [this] { transfer(); });
}

void StatementTransferPanel::propose(const FinalStatement::Inputs &inputs)
{
    // The entry is dated on the last day of the inputs' period.
    const QDate date = inputs.period.lastDay();
    if (m_date)
        m_date->setDate(date);
    ScreenKit::runAction(this, [&] {
        // The number comes from the company's numbering method applied to that date.
        m_entityNo->setText(EntryNumbering::nextNumber(m_company, EntryNumbering::method(m_company), date));
    });
}

QString StatementTransferPanel::transfer()
{
    QString number;
    // Brings the name up to date with the typed number before the plan is prepared.
    m_accName->refresh();
    ScreenKit::runAction(
        this,
        [&] {
            // m_last() is null when nothing has been shown, and it goes to prepare as it is. The
            // number and date shown change to the plan's even if the operator then declines.
            const StatementTransfer::Plan plan =
                StatementTransfer::prepare(m_company, m_last(), m_current(), m_accNo->text().trimmed());
            m_entityNo->setText(plan.proposedNumber);
            if (m_date)
                m_date->setDate(plan.date);
            // Declining leaves number empty, so the caller can tell that nothing was written.
            if (!Messages::askYesNo(this, Messages::Kind::Confirmation, plan.question()))
                return;
            // The entry is written only after confirmation, signed with m_operatorName. The
            // account fields are then cleared for the next transfer.
            number = StatementTransfer::transfer(m_company, plan, m_operatorName);
            m_entityNo->setText(number);
            m_accNo->clear();
            m_accName->clear();
            Messages::confirmation(this, QStringLiteral("تم تسجيل القيد رقم %1").arg(number));
        },
        [this](const UserError &) {
            if (m_accName->text().isEmpty())
                m_accNo->setFocus();
        });
    return number;
}

void StatementTransferPanel::receiveAccount(const QString &ano, const QString &name)
{
    m_accName->setResult(ano, name);
}
