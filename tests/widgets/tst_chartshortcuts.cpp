/*
 * Tests installChartShortcuts on a screen placed inside a main window that has its own F4 and F5
 * window-wide actions. The fixture counts how often the chart opener runs and how often the
 * window's actions fire. Keys pressed in any of the screen's fields must reach the opener alone.
 * Keys in a field outside the screen, or in a dialog the screen owns, must not reach it. The tests
 * also check the installed actions on the context menu and a screen that supplies its own key
 * list.
 */
#include "app/widgets/chartshortcuts.h"
#include "tests/support/guiapplication.h"
#include "tests/support/qtprinters.h"
#include "tests/support/screentesting.h"
#include "tests/widgets/widgettesting.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <ostream>

namespace {

class ChartShortcutsTest : public ::testing::Test
{
protected:
    // Builds a window holding one field outside the screen and three fields inside it, then
    // installs the shortcuts on the screen only.
    void SetUp() override
    {
        Gui_Application();
        main = std::make_unique<QMainWindow>();
        main->setLayoutDirection(Qt::RightToLeft);
        // The main window's own chart commands, as its menus declare them.
        for (int key : {Qt::Key_F4, Qt::Key_F5}) {
            auto *command = new QAction(main.get());
            command->setShortcut(QKeySequence(key));
            command->setShortcutContext(Qt::WindowShortcut);
            // Counts firings of the window's own commands, which clash with the screen's keys.
            QObject::connect(command, &QAction::triggered, [this] { ++windowCommands; });
            main->addAction(command);
        }
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        outside = new QLineEdit;
        layout->addWidget(outside);
        screen = new QWidget;
        auto *fields = new QVBoxLayout(screen);
        E3 = new QLineEdit;
        CB1 = new QComboBox;
        CB1->addItems({QStringLiteral("نقدي"), QStringLiteral("آجل")});
        E8 = new QDateEdit;
        E8->setCalendarPopup(true);
        fields->addWidget(E3);
        fields->addWidget(CB1);
        fields->addWidget(E8);
        layout->addWidget(screen);
        main->setCentralWidget(central);
        // The returned object is kept so that its actions can be triggered directly later.
        shortcuts = installChartShortcuts(screen, [this] { ++chartOpenings; });
        // The window must be active, or no shortcut is delivered.
        ASSERT_TRUE(activate(main.get()));
    }

    std::unique_ptr<QMainWindow> main;
    QLineEdit *outside = nullptr;
    QWidget *screen = nullptr;
    QLineEdit *E3 = nullptr;
    QComboBox *CB1 = nullptr;
    QDateEdit *E8 = nullptr;
    ChartShortcuts *shortcuts = nullptr;
    int chartOpenings = 0;
    int windowCommands = 0;
};

TEST_F(ChartShortcutsTest, KeysInsideTheScreenOpenTheChartFromEveryField)
{
    for (QWidget *field : {static_cast<QWidget *>(E3), static_cast<QWidget *>(CB1), static_cast<QWidget *>(E8)}) {
        for (int key : {Qt::Key_F4, Qt::Key_F5}) {
            // Counters restart for each field and key pair, so each press is judged on its own.
            chartOpenings = 0;
            windowCommands = 0;
            ASSERT_TRUE(focusOn(field));
            pressKey(key);
            QApplication::processEvents();
            // Exactly one opening: the key is neither doubled nor lost to the window.
            EXPECT_EQ(chartOpenings, 1) << field->metaObject()->className() << " " << QKeySequence(key).toString().toStdString();
            EXPECT_EQ(windowCommands, 0) << field->metaObject()->className() << " " << QKeySequence(key).toString().toStdString();
        }
    }
    // F4 is also the drop-down key of these boxes; it must not open them under the chart.
    EXPECT_FALSE(CB1->view()->isVisible());
    EXPECT_FALSE(E8->calendarWidget()->isVisible());
}

TEST_F(ChartShortcutsTest, KeysOutsideTheScreenAreLeftToTheWindow)
{
    // A field outside the screen lets the window's F4 action fire.
    ASSERT_TRUE(focusOn(outside));
    pressKey(Qt::Key_F4);
    EXPECT_EQ(chartOpenings, 0);
    EXPECT_EQ(windowCommands, 1);

    // A dialog the screen opens is a window of its own.
    QDialog dialog(screen);
    auto *field = new QLineEdit(&dialog);
    ASSERT_TRUE(activate(&dialog));
    ASSERT_TRUE(focusOn(field));
    pressKey(Qt::Key_F5);
    // The dialog's key press must not reach the screen's opener.
    EXPECT_EQ(chartOpenings, 0);
}

TEST_F(ChartShortcutsTest, ContextMenuOffersTheChart)
{
    EXPECT_EQ(screen->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList entries;
    for (QAction *action : screen->actions())
        entries.append(action->text() + QLatin1Char(' ') + action->shortcut().toString());
    // The actions are listed as text and key, F5 first and then F4.
    EXPECT_EQ(entries, (QStringList{"دليل الحسابات F5", "بحث في الدليل F4"}));
    for (QAction *action : shortcuts->actions())
        action->trigger();
    // Triggering both installed actions opens the chart once each.
    EXPECT_EQ(chartOpenings, 2);
}

TEST_F(ChartShortcutsTest, ScreenChoosesItsOwnEntries)
{
    QWidget other;
    auto *field = new QLineEdit(&other);
    int openings = 0;
    // This screen passes only an F4 entry, so its F5 press opens nothing.
    installChartShortcuts(&other, [&] { ++openings; },
                            {{QKeySequence(Qt::Key_F4), QStringLiteral("بحث في الدليل")}});
    ASSERT_TRUE(activate(&other));
    ASSERT_TRUE(focusOn(field));
    pressKey(Qt::Key_F5);
    pressKey(Qt::Key_F4);
    EXPECT_EQ(openings, 1);
    // The fixture's screen and opener are untouched by the other screen's keys.
    EXPECT_EQ(chartOpenings, 0);
}

} // namespace
