/*
 * Builds each Arabic message box through makeBox(), which sets the icon, title, right-to-left
 * layout and object name. show() and askYesNo() add their own buttons, run the box modally and
 * delete it once exec() returns.
 */
#include "app/widgets/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconOf(Messages::Kind kind)
{
    switch (kind) {
    case Messages::Kind::Error: return QMessageBox::Critical;
    case Messages::Kind::Warning: return QMessageBox::Warning;
    case Messages::Kind::Confirmation: return QMessageBox::Question;
    case Messages::Kind::Information: return QMessageBox::Information;
    }
    // Reached only for a value outside the enum; the box then has no icon.
    return QMessageBox::NoIcon;
}

QString titleOf(Messages::Kind kind)
{
    switch (kind) {
    case Messages::Kind::Error: return QStringLiteral("خطأ");
    case Messages::Kind::Warning: return QStringLiteral("تنبيه");
    case Messages::Kind::Confirmation: return QStringLiteral("تأكيد");
    case Messages::Kind::Information: return QStringLiteral("معلومات");
    }
    return {};
}

QMessageBox *makeBox(QWidget *parent, Messages::Kind kind, const QString &text)
{
    // NoButton: each caller adds its own Arabic buttons, so no standard English ones appear.
    auto *box = new QMessageBox(iconOf(kind), titleOf(kind), text, QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("Message"));
    box->setLayoutDirection(Qt::RightToLeft);
    // Deleted by the caller after exec(), not on close, so clickedButton() can still be read.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    return box;
}

} // namespace

void Messages::show(QWidget *parent, Kind kind, const QString &text)
{
    QMessageBox *box = makeBox(parent, kind, text);
    box->addButton(QStringLiteral("موافق"), QMessageBox::AcceptRole)->setObjectName(QStringLiteral("OK"));
    box->exec();
    delete box;
}

bool Messages::askYesNo(QWidget *parent, Kind kind, const QString &text)
{
    // A question is no error, even about removing something: never titled "خطأ" with the error
    // icon, which tells the operator something has already gone wrong.
    QMessageBox *box = makeBox(parent, kind == Kind::Error ? Kind::Warning : kind, text);
    QPushButton *yes = box->addButton(QStringLiteral("نعم"), QMessageBox::YesRole);
    yes->setObjectName(QStringLiteral("Yes"));
    QPushButton *no = box->addButton(QStringLiteral("لا"), QMessageBox::NoRole);
    no->setObjectName(QStringLiteral("No"));
    // No is both the default and the escape button, so Enter or Esc answers no. Any close other
    // than clicking yes returns false.
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    box->exec();
    const bool answer = box->clickedButton() == yes;
    delete box;
    return answer;
}
