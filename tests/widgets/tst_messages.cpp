/*
 * Checks the title and icon Messages::askYesNo gives each kind of question. Error and Warning
 * share the warning title and icon, while Confirmation gets the question ones. asked polls for the
 * modal box, records how it looks and clicks its "No" button, so each call must return false.
 */
#include "app/widgets/messages.h"
#include "tests/support/guiapplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

struct Seen
{
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// The box as it stood, then answered no.
Seen asked(Messages::Kind kind)
{
    Seen seen;
    // The timer fires inside the modal loop askYesNo runs, which is how the box is reached while
    // the call is still blocked.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {box->windowTitle(), box->icon()};
        // The button is found by its object name "No"; clicking it answers the question.
        box->findChild<QPushButton *>(QStringLiteral("No"))->click();
    });
    poll.start();
    EXPECT_FALSE(Messages::askYesNo(nullptr, kind, QStringLiteral("هل ترغب في حذف الحساب رقم 111 من القيد")));
    return seen;
}

TEST(Messages, AQuestionIsNeverShownAsAnError)
{
    Gui_Application();
    const struct {
        const char *name;
        Messages::Kind kind;
        QString title;
        QMessageBox::Icon icon;
    } cases[] = {
        {"asked as an error", Messages::Kind::Error, QStringLiteral("تنبيه"), QMessageBox::Warning},
        {"asked as a warning", Messages::Kind::Warning, QStringLiteral("تنبيه"), QMessageBox::Warning},
        {"asked for confirmation", Messages::Kind::Confirmation, QStringLiteral("تأكيد"), QMessageBox::Question},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen = asked(c.kind);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.icon, c.icon);
    }
}

} // namespace
