/*
 * Makes and drives the line-entry block the journal-entry screens share. build creates every field
 * and button in a grid inside the given box, and the accessors hand those widgets to the screen.
 * The other methods copy a line out of the fields, look up and check the account's name, clear the
 * fields and move the focus after a refusal. The name field holds the account field as its key, so
 * lookups and received accounts go through it. Every member starts null, so build must run before
 * anything else.
 */
#include "entries/ui/entrylinefields.h"

#include "app/widgets/amountedit.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/messages.h"
#include "books/core/entryrefusal.h"
#include "entries/core/entryfields.h"
#include "entries/ui/entryscreenparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

void EntryLineFields::build(QWidget *box, Connection &conn, const Options &options)
{
    using Parts = EntryScreenParts;
    m_amount = new AmountEdit(box);
    m_amount->setObjectName(QStringLiteral("E2"));
    m_account = new DigitsEdit(box);
    m_account->setObjectName(QStringLiteral("E3"));
    m_account->setMaxLength(10);
    m_chartButton = new QToolButton(box);
    m_chartButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_chartButton->setText(QStringLiteral("…"));
    m_chartButton->setToolTip(QStringLiteral("دليل الحسابات"));
    // The chart button takes no keyboard focus, so Tab goes straight from the account number to
    // the next field.
    m_chartButton->setFocusPolicy(Qt::NoFocus);
    m_name = new LookupField(LookupField::accountNames(conn), box);
    m_name->setObjectName(QStringLiteral("E4"));
    m_name->setKeyEdit(m_account);
    // The name is filled by lookup, not typed, so it takes the focus only when clicked.
    m_name->setFocusPolicy(Qt::ClickFocus);
    // The ledger's columns are narrower than the screens once offered: what is typed must fit.
    m_document = new QLineEdit(box);
    m_document->setObjectName(QStringLiteral("Edit5"));
    m_document->setMaxLength(20);
    m_statement = new QLineEdit(box);
    m_statement->setObjectName(QStringLiteral("Edit3"));
    m_statement->setMaxLength(options.statementLength);
    m_debitButton = Parts::button(box, "BitBtn1", QStringLiteral("من مذكورين"), QStringLiteral("اضافة قيمة للجانب المدين"));
    m_creditButton = Parts::button(box, "BitBtn2", QStringLiteral("الى مذكورين"), QStringLiteral("اضافة قيمة للجانب الدائن"));

    auto *accountCell = new QHBoxLayout;
    accountCell->setSpacing(2);
    accountCell->addWidget(m_account);
    accountCell->addWidget(m_chartButton);
    auto *grid = new QGridLayout(box);
    grid->addWidget(Parts::caption(options.amountCaption, m_amount, box), 0, 0);
    grid->addWidget(Parts::caption(options.accountCaption, m_account, box), 0, 1);
    grid->addWidget(Parts::caption(QStringLiteral("الوصف"), m_name, box), 0, 2);
    grid->addWidget(Parts::caption(QStringLiteral("رقم المستند"), m_document, box), 0, 3);
    const QString statementCaption = QStringLiteral("البيــــان");
    // Placing the statement decides where the buttons go: inline, it takes column 4 and the
    // buttons take 5 and 6; below, the buttons move to columns 4 and 5.
    if (!options.statementBelow)
        grid->addWidget(Parts::caption(statementCaption, m_statement, box), 0, 4);
    grid->addWidget(m_amount, 1, 0);
    grid->addLayout(accountCell, 1, 1);
    grid->addWidget(m_name, 1, 2);
    grid->addWidget(m_document, 1, 3);
    int column = 4;
    if (!options.statementBelow)
        grid->addWidget(m_statement, 1, column++);
    grid->addWidget(m_debitButton, 1, column++);
    grid->addWidget(m_creditButton, 1, column);
    if (options.statementBelow) {
        grid->addWidget(Parts::caption(statementCaption, m_statement, box), 2, 0);
        // Under the other fields, the statement's caption sits in column 0 and its field spans
        // columns 1 to 3.
        grid->addWidget(m_statement, 2, 1, 1, 3);
    }
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 4);
    grid->setColumnStretch(3, 2);
    if (!options.statementBelow)
        grid->setColumnStretch(4, 3);
}

QList<QWidget *> EntryLineFields::enterOrder() const
{
    // The name field and the buttons are left out, so Enter and Tab pass them by.
    return {m_amount, m_account, m_document, m_statement};
}

void EntryLineFields::chainTabs(QWidget *before, QWidget *after) const
{
    // The chain runs before → amount → account → document → statement → after.
    QWidget *previous = before;
    for (QWidget *field : enterOrder()) {
        QWidget::setTabOrder(previous, field);
        previous = field;
    }
    QWidget::setTabOrder(previous, after);
}

void EntryLineFields::fill(EntryRegistration::Line &line) const
{
    // Only these four text fields are copied; every other part of `line` stays as the caller set
    // it.
    line.moreDesc = m_statement->text();
    line.docNo = m_document->text();
    line.accNo = m_account->text();
    line.accName = m_name->text();
}

bool EntryLineFields::lookUp() const
{
    return m_name->refresh();
}

bool EntryLineFields::acceptAccount() const
{
    if (!lookUp())
        return false;
    const QString accNo = m_account->text();
    // An empty account number passes this check, and so does a number that found a name; only a
    // typed number with no name is refused.
    if (accNo.trimmed().isEmpty() || !m_name->text().trimmed().isEmpty())
        return true;
    Messages::error(m_account->window(), EntryFields::noAccount(accNo));
    m_account->setFocus(Qt::OtherFocusReason);
    m_account->selectAll();
    return false;
}

void EntryLineFields::lookUpIfUnnamed() const
{
    // The lookup runs only when a number is typed and no name is shown, so a name already found or
    // received is not fetched again.
    if (m_name->text().trimmed().isEmpty() && !m_account->text().trimmed().isEmpty())
        m_name->refresh();
}

void EntryLineFields::receiveAccount(const QString &ano, const QString &name) const
{
    // Number and name are both set through the name field, which writes the number into its key
    // field.
    m_name->setResult(ano, name);
}

void EntryLineFields::clearAmountAndAccount() const
{
    // The statement and document number are kept, so they carry over to the next line.
    m_amount->clear();
    m_account->clear();
    m_name->clear();
}

void EntryLineFields::clear() const
{
    clearAmountAndAccount();
    m_statement->clear();
    m_document->clear();
}

ScreenKit::ErrorFollowUp EntryLineFields::focusOnRefusal(QWidget *number) const
{
    return [this, number](const UserError &error) {
        // Errors other than EntryRefusal leave the focus where it is. The follow-up captures
        // `this`, so the block must outlive it.
        const auto *refusal = dynamic_cast<const EntryRefusal *>(&error);
        if (!refusal)
            return;
        switch (refusal->field()) {
        case EntryRefusal::Field::Number: number->setFocus(Qt::OtherFocusReason); break;
        case EntryRefusal::Field::Amount: m_amount->setFocus(Qt::OtherFocusReason); break;
        case EntryRefusal::Field::Account: m_account->setFocus(Qt::OtherFocusReason); break;
        }
    };
}
