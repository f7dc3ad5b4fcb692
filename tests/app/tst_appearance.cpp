/*
 * Tests the appearance settings: reading and writing the [AppStyle] section of sijallan.ini, which
 * sits beside info.txt, and applying that choice at start-up. It also checks the program's own
 * "Sijallan Light" style and its palette, and the TAppearance screen that lists styles, applies a
 * choice at once and saves it. SetUp points the configuration path into a temporary folder and
 * puts the application back on Fusion, because applyStyle changes the style of the whole
 * application and would otherwise carry over from one test to the next.
 */
#include "app/core/appcontext.h"
#include "app/core/appearancesettings.h"
#include "shell/ui/appearancestyles.h"
#include "shell/ui/tappearance.h"
#include "store/inputerror.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/qtprinters.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AppearanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gui_Application();
        ASSERT_TRUE(m_dir.isValid());
        // Only the configuration path is set; the ini path is derived from its folder, as
        // SaveThenReadBack checks.
        context.config.path = m_dir.filePath(QStringLiteral("info.txt"));
        applyStyle(QStringLiteral("Fusion"));
    }

    QString iniPath() const { return m_dir.filePath(QStringLiteral("sijallan.ini")); }

    void writeIni(const QByteArray &text)
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    QByteArray readIni() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The style's object name is its display name, such as "Sijallan Light".
    static QString currentStyle() { return QApplication::style()->objectName(); }

    AppContext context;

private:
    QTemporaryDir m_dir;
};

TEST_F(AppearanceTest, FileReadsIntoTheContext)
{
    struct Case
    {
        const char *label;
        const char *file;   // nullptr: no file at all
        const char *style;
        bool menus;
        bool dialogs;
    };
    // A missing style name clears both flags even when the file sets them. Both 1/0 and true/false
    // are read, and keys in any other section are ignored.
    const Case cases[] = {
        {"missing file", nullptr, "", false, false},
        {"empty section", "[AppStyle]\n", "", false, false},
        {"flags without a name", "[AppStyle]\nStyleName=\nApplyMenus=true\nApplyDialogs=1\n", "", false, false},
        {"older release writes 1/0", "[AppStyle]\nStyleName=Windows\nApplyMenus=1\nApplyDialogs=0\n", "Windows", true, false},
        {"ours writes true/false", "[AppStyle]\nStyleName=Fusion\nApplyMenus=false\nApplyDialogs=true\n", "Fusion", false, true},
        {"name only", "[AppStyle]\nStyleName=Sijallan Light\n", "Sijallan Light", false, false},
        {"other section ignored", "[Other]\nStyleName=Fusion\nApplyMenus=1\n", "", false, false},
    };
    for (const Case &c : cases) {
        // The file is removed each time so the missing-file case really has none.
        QFile::remove(iniPath());
        if (c.file)
            writeIni(c.file);
        // Leftovers from an earlier read must not survive.
        context.xxStyleName = QStringLiteral("stale");
        context.xxApplyMenus = context.xxApplyDialogs = true;
        AppearanceSettings::besideConfig(context.config).load(context);
        EXPECT_EQ(context.xxStyleName, QString::fromUtf8(c.style)) << c.label;
        EXPECT_EQ(context.xxApplyMenus, c.menus) << c.label;
        EXPECT_EQ(context.xxApplyDialogs, c.dialogs) << c.label;
    }
}

TEST_F(AppearanceTest, StartUpAppliesKnownStylesAndPassesOverUnknownOnes)
{
    // An unknown name is still stored together with its flag, but the style stays Fusion and no
    // message is shown.
    writeIni("[AppStyle]\nStyleName=NoSuchStyle\nApplyMenus=true\n");
    MessageWatcher watcher;
    SetStyleFromINIFile(context, QFileInfo(context.config.path).absolutePath());
    EXPECT_EQ(context.xxStyleName, QStringLiteral("NoSuchStyle"));
    EXPECT_TRUE(context.xxApplyMenus);
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_TRUE(watcher.texts().isEmpty());

    // The lowercase name still selects the own style, so the name is matched without regard to
    // case.
    writeIni("[AppStyle]\nStyleName=sijallan light\n");
    SetStyleFromINIFile(context, QFileInfo(context.config.path).absolutePath());
    EXPECT_EQ(currentStyle(), QStringLiteral("Sijallan Light"));

    // An empty name leaves whatever look the program has.
    writeIni("[AppStyle]\nStyleName=\nApplyMenus=true\n");
    SetStyleFromINIFile(context, QFileInfo(context.config.path).absolutePath());
    EXPECT_EQ(currentStyle(), QStringLiteral("Sijallan Light"));
    // As in the file test, an empty name also clears ApplyMenus although the file sets it to true.
    EXPECT_FALSE(context.xxApplyMenus);
}

TEST_F(AppearanceTest, OwnStyleIsListedAndReplacesThePalette)
{
    const QStringList names = GetStylesName();
    EXPECT_TRUE(names.contains(QStringLiteral("Sijallan Light")));
    EXPECT_TRUE(names.contains(QStringLiteral("Fusion")));

    // Fusion's window colour is recorded so the test can show that the own style replaces it and
    // that leaving the style restores it.
    const QColor fusionWindow = QApplication::palette().color(QPalette::Window);
    ASSERT_TRUE(applyStyle(QStringLiteral("Sijallan Light")));
    const QPalette light = QApplication::palette();
    EXPECT_NE(light.color(QPalette::Window), fusionWindow);
    EXPECT_EQ(light.color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(light.color(QPalette::HighlightedText), QColor(Qt::white));
    // Dark text on the light window and white fields.
    EXPECT_LT(light.color(QPalette::Text).lightness(), 60);
    EXPECT_LT(light.color(QPalette::WindowText).lightness(), 60);

    // A failed apply, with an unknown or empty name, keeps the style that is already applied.
    EXPECT_FALSE(applyStyle(QStringLiteral("NoSuchStyle")));
    EXPECT_FALSE(applyStyle(QString()));
    EXPECT_EQ(currentStyle(), QStringLiteral("Sijallan Light"));

    // Leaving our style gives the platform style its own palette back.
    ASSERT_TRUE(applyStyle(QStringLiteral("Fusion")));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), fusionWindow);
}

TEST_F(AppearanceTest, SaveThenReadBack)
{
    const AppearanceSettings settings = AppearanceSettings::besideConfig(context.config);
    EXPECT_EQ(settings.filePath(), iniPath());
    // An empty style name is rejected before anything is written.
    EXPECT_THROW(settings.save(QString(), true, true), InputError);
    EXPECT_FALSE(QFile::exists(iniPath()));

    settings.save(QStringLiteral("Sijallan Light"), false, true);
    settings.load(context);
    EXPECT_EQ(context.xxStyleName, QStringLiteral("Sijallan Light"));
    EXPECT_FALSE(context.xxApplyMenus);
    EXPECT_TRUE(context.xxApplyDialogs);

    settings.save(QStringLiteral("Fusion"), true, false);
    settings.load(context);
    EXPECT_EQ(context.xxStyleName, QStringLiteral("Fusion"));
    EXPECT_TRUE(context.xxApplyMenus);
    EXPECT_FALSE(context.xxApplyDialogs);
}

TEST_F(AppearanceTest, SaveIntoAFolderThatCannotBeWrittenFails)
{
    // A folder under /proc cannot be created or written, so saving throws instead of failing
    // silently.
    AppearanceSettings settings(QStringLiteral("/proc/no-such-folder"));
    EXPECT_THROW(settings.save(QStringLiteral("Fusion"), false, false), InputError);
}

class AppearanceScreenTest : public AppearanceTest
{
protected:
    QListWidget *list() { return screen->findChild<QListWidget *>(QStringLiteral("ListBox1")); }
    QCheckBox *check(const char *name) { return screen->findChild<QCheckBox *>(QString::fromLatin1(name)); }
    void trigger(const char *action) { screen->findChild<QAction *>(QString::fromLatin1(action))->trigger(); }
    // Gives an empty string when the list has no current item.
    QString selected() { return list()->currentItem() ? list()->currentItem()->text() : QString(); }

    std::unique_ptr<TAppearance> screen;
};

TEST_F(AppearanceScreenTest, OpensOnTheStoredChoice)
{
    struct Case { const char *style; bool menus; bool dialogs; const char *selected; };
    // A stored name that differs only in case selects the listed style. An unknown or empty name
    // selects nothing, while the check boxes still follow the stored flags.
    const Case cases[] = {
        {"Fusion", true, false, "Fusion"},
        {"fusion", false, true, "Fusion"},
        {"Sijallan Light", false, false, "Sijallan Light"},
        {"NoSuchStyle", true, true, ""},
        {"", false, false, ""},
    };
    for (const Case &c : cases) {
        context.xxStyleName = QString::fromUtf8(c.style);
        context.xxApplyMenus = c.menus;
        context.xxApplyDialogs = c.dialogs;
        screen = std::make_unique<TAppearance>(context);
        EXPECT_EQ(selected(), QString::fromUtf8(c.selected)) << c.style;
        EXPECT_EQ(check("CheckBox1")->isChecked(), c.menus) << c.style;
        EXPECT_EQ(check("CheckBox2")->isChecked(), c.dialogs) << c.style;
        // Opening the screen restyles nothing.
        EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion")) << c.style;
    }
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("شاشة اختيار المظهر"));
    EXPECT_EQ(screen->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(check("CheckBox1")->text(), QStringLiteral("تطبيق المظهر على القوائم"));
    EXPECT_EQ(check("CheckBox2")->text(), QStringLiteral("تطبيق المظهر على مربعات الحوار"));
}

TEST_F(AppearanceScreenTest, ChoosingAppliesAndSaveWritesTheFile)
{
    screen = std::make_unique<TAppearance>(context);
    MessageWatcher watcher;
    const QList<QListWidgetItem *> light = list()->findItems(QStringLiteral("Sijallan Light"), Qt::MatchExactly);
    ASSERT_EQ(light.size(), 1);
    // Making an item current applies its style at once, before anything is saved.
    list()->setCurrentItem(light.first());
    EXPECT_EQ(currentStyle(), QStringLiteral("Sijallan Light"));

    check("CheckBox2")->setChecked(true);
    trigger("SaveSettings1");
    EXPECT_TRUE(watcher.texts().isEmpty());
    const QByteArray text = readIni();
    EXPECT_TRUE(text.contains("[AppStyle]")) << text.toStdString();
    EXPECT_TRUE(text.contains("StyleName=Sijallan Light")) << text.toStdString();
    EXPECT_TRUE(text.contains("ApplyMenus=false")) << text.toStdString();
    EXPECT_TRUE(text.contains("ApplyDialogs=true")) << text.toStdString();

    // Saving changes the file only; the running program keeps what it read at start-up.
    EXPECT_TRUE(context.xxStyleName.isEmpty());
    EXPECT_FALSE(context.xxApplyDialogs);
}

TEST_F(AppearanceScreenTest, SaveWithoutAChoiceWritesNothing)
{
    screen = std::make_unique<TAppearance>(context);
    MessageWatcher watcher;
    // Without a chosen style, saving shows a message and writes no file, whatever the check boxes
    // say.
    check("CheckBox1")->setChecked(true);
    trigger("SaveSettings1");
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("اختر مظهراً من القائمة قبل حفظ الاعدادات")});
    EXPECT_FALSE(QFile::exists(iniPath()));
}

} // namespace
