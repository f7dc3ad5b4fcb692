/*
 * Builds a named, masked, left-to-right line edit, limited to OperatorAccounts::kMaxLength
 * characters.
 */
#include "access/ui/passwordfield.h"

#include "access/core/operatoraccounts.h"

QLineEdit *Password_Field(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(OperatorAccounts::kMaxLength);
    field->setLayoutDirection(Qt::LeftToRight);
    return field;
}
