#pragma once

#include "app/widgets/screenkit.h"
#include "entries/core/entryregistration.h"

#include <QList>
#include <QString>

class AmountEdit;
class Connection;
class DigitsEdit;
class LookupField;
class QLineEdit;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;

// The line-entry block the journal-entry screens share: the amount, the account with its chart
// button, the account's name, the document number, the statement and the debit and credit
// buttons. The screens differ only in the captions, the statement's length and place.
class EntryLineFields
{
public:
    struct Options
    {
        QString amountCaption;
        QString accountCaption;
        int statementLength = 25;
        // On a row of its own under the others, wide enough for an amount in words.
        bool statementBelow = false;
    };

    // Made in `box`, which takes the block's grid layout.
    void build(QWidget *box, Connection &conn, const Options &options);

    AmountEdit *amount() const { return m_amount; }
    DigitsEdit *account() const { return m_account; }
    QToolButton *chartButton() const { return m_chartButton; }
    LookupField *name() const { return m_name; }
    QLineEdit *document() const { return m_document; }
    QLineEdit *statement() const { return m_statement; }
    QPushButton *debitButton() const { return m_debitButton; }
    QPushButton *creditButton() const { return m_creditButton; }

    // Amount, account and statement fields in the order Enter and Tab take them.
    QList<QWidget *> enterOrder() const;
    // Tab from `before` through the line fields on to `after`.
    void chainTabs(QWidget *before, QWidget *after) const;

    // The line's own fields; the account number untrimmed, as typed.
    void fill(EntryRegistration::Line &line) const;
    bool lookUp() const;
    // Enter in the account field: the name looked up, and a number the chart does not hold
    // refused there, named, with the focus kept on it; false then.
    bool acceptAccount() const;
    // An account typed but not yet left has no name: look it up before the line is added.
    void lookUpIfUnnamed() const;
    void receiveAccount(const QString &ano, const QString &name) const;
    void clearAmountAndAccount() const;
    void clear() const;

    // For ScreenKit::runAction: a refusal moves the focus to the field it names, the entry
    // number being `number`.
    ScreenKit::ErrorFollowUp focusOnRefusal(QWidget *number) const;

private:
    AmountEdit *m_amount = nullptr;
    DigitsEdit *m_account = nullptr;
    QToolButton *m_chartButton = nullptr;
    LookupField *m_name = nullptr;
    QLineEdit *m_document = nullptr;
    QLineEdit *m_statement = nullptr;
    QPushButton *m_debitButton = nullptr;
    QPushButton *m_creditButton = nullptr;
};
