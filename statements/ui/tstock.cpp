/*
 * Books one closing-stock value: the operator types an account, a value and a date, and Enter
 * walks through them to save. Leaving the value field normalises it and spells it in words. The
 * entry number shown is proposed again from the date on first show, on each date change, on
 * reactivation and after a save. Saving asks ClosingStock::prepare for a plan, shows its number
 * and question, and writes through ClosingStock::save only after a Yes; on success every field
 * except the date is emptied.
 */
#include "statements/ui/tstock.h"

#include "app/core/appcontext.h"
#include "app/widgets/activationwatcher.h"
#include "app/widgets/amountedit.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenhost.h"
#include "app/widgets/screenkit.h"
#include "statements/core/closingstock.h"
#include "statements/ui/statementscreenparts.h"
#include "store/amountformat.h"
#include "store/amountwords.h"
#include "store/usererror.h"

#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TStock::TStock(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_context(context), m_host(host)
{
    setObjectName(QStringLiteral("Stock"));
    setWindowTitle(QStringLiteral("تسجيل قيمة بضاعة آخر المدة"));
    setLayoutDirection(Qt::RightToLeft);

    m_account = new DigitsEdit(this);
    m_account->setObjectName(QStringLiteral("E3"));
    m_account->setMaxLength(10);
    m_accountName = new LookupField(LookupField::accountNames(context.companyConnection), this);
    m_accountName->setObjectName(QStringLiteral("E4"));
    // The description follows the number typed in m_account; refresh() re-reads it, and both Enter
    // on the account and save call it.
    m_accountName->setKeyEdit(m_account);
    // Click focus only, so Tab passes over the description.
    m_accountName->setFocusPolicy(Qt::ClickFocus);
    m_accountName->setMinimumWidth(260);
    QToolButton *chartButton = StatementScreenParts::chartButton(this, "SpeedButton1");
    m_value = new AmountEdit(this);
    m_value->setObjectName(QStringLiteral("E2"));
    m_words = new QLineEdit(this);
    m_words->setObjectName(QStringLiteral("Edit2"));
    m_words->setReadOnly(true);
    m_words->setFocusPolicy(Qt::ClickFocus);
    m_words->setMinimumWidth(420);
    m_date = ScreenKit::dateField(this, "E8");
    // Placeholder until the first proposeNumber.
    m_number = new QLabel(QStringLiteral("000000"), this);
    m_number->setObjectName(QStringLiteral("LB1"));
    QFont bold = m_number->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_number->setFont(bold);
    m_number->setToolTip(QStringLiteral("رقم القيد"));
    auto *b1 = ScreenKit::button(this, "B1", QStringLiteral("حفظ"));
    auto *b2 = ScreenKit::button(this, "B2", QStringLiteral("خروج"));

    auto *accountCell = new QHBoxLayout;
    accountCell->setSpacing(2);
    accountCell->addWidget(m_account);
    accountCell->addWidget(chartButton);
    auto *fields = new QGridLayout;
    fields->addWidget(ScreenKit::caption(QStringLiteral("حسـاب"), m_account, this), 0, 0);
    fields->addLayout(accountCell, 0, 1);
    fields->addWidget(ScreenKit::caption(QStringLiteral("الوصف"), m_accountName, this), 0, 2);
    fields->addWidget(m_accountName, 0, 3);
    fields->addWidget(ScreenKit::caption(QStringLiteral("القيمة"), m_value, this), 1, 0);
    fields->addWidget(m_value, 1, 1);
    fields->addWidget(ScreenKit::caption(QStringLiteral("بالحروف"), m_words, this), 2, 0);
    fields->addWidget(m_words, 2, 1, 1, 3);
    fields->addWidget(ScreenKit::caption(QStringLiteral("التاريخ"), m_date, this), 3, 0);
    fields->addWidget(m_date, 3, 1);
    fields->setColumnStretch(3, 1);

    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("رقم القيد"), this));
    top->addWidget(m_number);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b1);
    buttons->addWidget(b2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(fields);
    main->addStretch();
    main->addLayout(buttons);

    // Enter moves through account, value, date, then the save button; on the account it first
    // refreshes the description, and past the button it saves.
    auto *enter = new EnterNavigator({m_account, m_value, m_date, b1}, this);
    enter->setStep(m_account, [this] {
        m_accountName->refresh();
        return true;
    });
    enter->setFinalAction([this] { save(); });
    // The value's focus-out is caught in eventFilter to normalise it.
    m_value->installEventFilter(this);
    // The proposed number depends on the date, so each change asks again.
    connect(m_date, &QDateEdit::dateChanged, this, &TStock::proposeNumber);
    connect(chartButton, &QToolButton::clicked, this, [this] { m_host.openCommand(QStringLiteral("accounts.chart")); });
    connect(b1, &QPushButton::clicked, this, &TStock::save);
    connect(b2, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
    // Another screen may have registered an entry meanwhile.
    new ActivationWatcher(this, [this] { proposeNumber(); });
}

void TStock::showEvent(QShowEvent *event)
{
    // Only the first show the program makes counts; a spontaneous one comes from the window
    // system, such as a restore. When the working date already equals the field's date, setDate
    // would not change it and dateChanged would not fire, so the number is asked for directly.
    if (!event->spontaneous() && !m_shown) {
        m_shown = true;
        const QDate date = m_context.workingDateOrToday();
        if (date == m_date->date())
            proposeNumber();
        else
            m_date->setDate(date);
    }
    QWidget::showEvent(event);
}

bool TStock::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_value && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box or menu over the screen is not the operator leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            valueLeft();
    }
    return QWidget::eventFilter(watched, event);
}

void TStock::valueLeft()
{
    // An empty text would fail the parse as malformed; it counts as zero instead.
    if (m_value->text().trimmed().isEmpty())
        m_value->setText(QStringLiteral("0"));
    ScreenKit::runAction(this, [&] {
        // parseCurrency rounds twice, so "12.34549" becomes 12.3455 and then 12.346; a text it
        // refuses throws before either field is written.
        const QString text = Amount_To_Text(Amount::parseCurrency(m_value->text()));
        m_words->setText(Amount_In_Words(text));
        m_value->setText(text);
    });
}

void TStock::proposeNumber()
{
    // Commits a half-typed date in the editor before date() is read.
    m_date->interpretText();
    ScreenKit::runAction(this, [&] { m_number->setText(ClosingStock::proposedNumber(m_context.companyConnection, m_date->date())); });
}

bool TStock::save()
{
    m_date->interpretText();
    // While the value still has focus no focus-out has normalised it yet, so that is done here.
    if (m_value->hasFocus())
        valueLeft();
    m_accountName->refresh();
    Connection &company = m_context.companyConnection;
    ClosingStock::Plan plan;
    // On a refusal, focus goes to the account when its description is empty and to the value
    // otherwise.
    const auto refused = [this](const UserError &) {
        (m_accountName->text().isEmpty() ? static_cast<QWidget *>(m_account) : m_value)->setFocus();
    };
    if (!ScreenKit::runAction(
            this, [&] { plan = ClosingStock::prepare(company, m_account->text(), m_value->amount(), m_date->date()); }, refused))
        return false;
    // The plan's number replaces the earlier proposal, which another entry registered since may
    // have made stale.
    m_number->setText(plan.proposedNumber);
    // Nothing is written unless the operator answers Yes to the plan's question.
    if (!Messages::askYesNo(this, Messages::Kind::Confirmation, plan.question()))
        return false;
    if (!ScreenKit::runAction(this, [&] { ClosingStock::save(company, plan, m_context.GenOpName); }))
        return false;
    Messages::confirmation(this, QStringLiteral("تمت عملية الحفظ"));
    m_value->clear();
    m_account->clear();
    m_accountName->clear();
    m_words->clear();
    // The date stays: a second value is booked in the same period, not today.
    proposeNumber();
    m_account->setFocus();
    return true;
}
