/*
 * Checks whether StartUp::prepare accepts the configuration file it reads from a given folder.
 * Each case writes its own info.txt into a temporary folder, or writes none, and runs prepare on a
 * fresh context. An accepted file fills the server and group number and shows no message. A
 * rejected one shows exactly one message, which must contain the case's text.
 */
#include "app/core/appcontext.h"
#include "shell/ui/startup.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct StartCase
{
    const char *name;
    // An empty value writes no file, which is how the missing case arises.
    QByteArray info;        // empty: no info.txt at all
    bool starts;
    const char *message;    // part of the message shown, when it does not start
};

class StartUpTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUpTest, ConfigurationFileCases)
{
    Gui_Application();
    const StartCase &c = GetParam();
    QTemporaryDir dir;
    if (!c.info.isEmpty()) {
        QFile f(dir.filePath(QStringLiteral("info.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.info);
    }
    AppContext context;
    MessageWatcher watcher;
    EXPECT_EQ(StartUp::prepare(context, dir.path()), c.starts);
    if (c.starts) {
        EXPECT_TRUE(watcher.texts().isEmpty());
        EXPECT_EQ(context.MainServer, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(context.GenGroupID, 4);
    } else {
        ASSERT_EQ(watcher.texts().size(), 1);
        EXPECT_TRUE(watcher.texts().first().contains(QString::fromUtf8(c.message))) << watcher.texts().first().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartUpTest,
    ::testing::Values(StartCase{"three_lines", "127.0.0.1\nclerk\n4\n", true, ""},
                      StartCase{"six_lines", "127.0.0.1\nclerk\n4\n\n3307\n\n", true, ""},
                      StartCase{"missing", "", false, "info.txt File does not exist"},
                      StartCase{"bad_group", "127.0.0.1\nclerk\nfour\n", false, "السطر 3"},
                      StartCase{"bad_port", "127.0.0.1\nclerk\n4\n\nport\n", false, "السطر 5"}),
    [](const ::testing::TestParamInfo<StartCase> &info) { return std::string(info.param.name); });

} // namespace
