/*
 * Checks that a BusyIndicator changes the screen only while it lives and puts it back when its
 * scope ends, whether normally or through an exception. While it exists, the cursor is the wait
 * cursor, the notice is shown with the given text and the listed buttons are disabled. Afterwards
 * the notice is hidden with its old text, and each button returns to its own earlier state.
 */
#include "app/widgets/busyindicator.h"
#include "tests/support/guiapplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

TEST(BusyIndicator, SaysWhatIsDoneAndClosesTheButtonsUntilTheWorkEndsHoweverItEnds)
{
    Gui_Application();
    QWidget screen;
    auto *layout = new QVBoxLayout(&screen);
    // The notice starts hidden with its own text, and both must come back.
    auto *notice = new QLabel(QStringLiteral("قبل"), &screen);
    notice->hide();
    auto *create = new QPushButton(QStringLiteral("انشاء"), &screen);
    auto *closed = new QPushButton(QStringLiteral("معاينة"), &screen);
    closed->setEnabled(false);   // closed already, for a reason of its own
    for (QWidget *w : {static_cast<QWidget *>(notice), static_cast<QWidget *>(create), static_cast<QWidget *>(closed)})
        layout->addWidget(w);
    screen.show();

    // One pass ends the scope normally and one leaves it by throwing.
    const struct { const char *how; bool throws; } cases[] = {{"done", false}, {"refused", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        try {
            // The indicator lives only inside the try block, so its destruction comes before the
            // checks below.
            const BusyIndicator busy(notice, QStringLiteral("جاري الانشاء…"), {create, closed});
            EXPECT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            EXPECT_TRUE(notice->isVisible());
            EXPECT_EQ(notice->text(), QStringLiteral("جاري الانشاء…"));
            EXPECT_FALSE(create->isEnabled());
            if (c.throws)
                throw std::runtime_error("refused");
        } catch (const std::runtime_error &) {
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(notice->isVisible());
        EXPECT_EQ(notice->text(), QStringLiteral("قبل"));
        EXPECT_TRUE(create->isEnabled());
        // The button disabled beforehand stays disabled, showing that the earlier state is
        // restored rather than everything being enabled.
        EXPECT_FALSE(closed->isEnabled());
    }
}

} // namespace
