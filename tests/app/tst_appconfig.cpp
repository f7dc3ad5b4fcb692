/*
 * Tests how AppConfig reads info.txt: three leading lines for server, user and group, an optional
 * port on the fifth line, key=value settings after that, and environment variables that override
 * the file. It also checks that errors name the file and line, where the configuration folder is
 * looked for, and how AppContext::configure spreads a parsed config over its fields and
 * connections. Members unset the environment variables for each test and restore them afterwards.
 */
#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "app/core/appversion.h"
#include "app/core/configerror.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scopedenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AppConfigTest : public ::testing::Test
{
protected:
    // Unset for each test and restored afterwards, whatever the test sets in between.
    ScopedEnv m_password = ScopedEnv::unset("QAYDIX_DB_PASSWORD");
    ScopedEnv m_centralUser = ScopedEnv::unset("QAYDIX_CENTRAL_USER");
    ScopedEnv m_scrambleKey = ScopedEnv::unset("QAYDIX_SCRAMBLE_KEY");
    ScopedEnv m_configDir = ScopedEnv::unset("QAYDIX_DIR");
    ScopedEnv m_xdg = ScopedEnv::unset("XDG_CONFIG_HOME");
    // Writes the content as info.txt in the temporary folder and returns that folder, which is
    // what load() takes.
    QString write(const QByteArray &content)
    {
        QFile f(AppConfig::filePath(m_dir.path()));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return m_dir.path();
    }
    QTemporaryDir m_dir;
};

TEST_F(AppConfigTest, ThreeLinesUseTheDefaultPortAndBuiltInSettings)
{
    // Spaces around the group number are trimmed, and without a fifth line the port stays empty.
    const AppConfig c = AppConfig::load(write("db.example.org\nsijallan\n 7 \n"));
    EXPECT_EQ(c.line1, QStringLiteral("db.example.org"));
    EXPECT_EQ(c.line2, QStringLiteral("sijallan"));
    EXPECT_EQ(c.groupId, 7);
    EXPECT_FALSE(c.port.has_value());
    EXPECT_FALSE(c.isRozServer);
    EXPECT_EQ(c.dbPassword, QString::fromLatin1(AppConfig::kDefaultDbPassword));
    EXPECT_EQ(c.dbPassword.size(), 13);
    EXPECT_EQ(c.centralUser, QStringLiteral("zorvan"));
    EXPECT_EQ(c.scrambleKey, AppConfig::kDefaultScrambleKey);
}

TEST_F(AppConfigTest, PortSettingsAndEnvironment)
{
    // Lines end in CRLF, and the port has spaces around it. Settings start on the seventh line, a
    // value is split at its first '=' only, and a line starting with '#' is skipped.
    const QString dir = write("127.0.0.1\r\nuser\r\n1\r\nignored\r\n 3407 \r\nignored\r\n"
                              "db_password=s3cret=x\r\n# a comment\r\ncentral_user=central\r\nscramble_key=99\r\n");
    AppConfig c = AppConfig::load(dir);
    ASSERT_TRUE(c.port.has_value());
    EXPECT_EQ(*c.port, 3407u);
    EXPECT_EQ(c.dbPassword, QStringLiteral("s3cret=x"));
    EXPECT_EQ(c.centralUser, QStringLiteral("central"));
    EXPECT_EQ(c.scrambleKey, 99);

    // The environment wins over the file's settings on the next load.
    qputenv("QAYDIX_DB_PASSWORD", "fromenv");
    qputenv("QAYDIX_SCRAMBLE_KEY", "7");
    c = AppConfig::load(dir);
    EXPECT_EQ(c.dbPassword, QStringLiteral("fromenv"));
    EXPECT_EQ(c.scrambleKey, 7);
}

TEST_F(AppConfigTest, RemoteServerIsRecognisedByItsFirstTwoCharacters)
{
    // A server counts as remote only when it starts with "41": "141..." and a lone "4" do not.
    const struct { const char *server; bool remote; } cases[] = {
        {"41.208.1.7", true}, {"141.0.0.1", false}, {"4", false}, {"41", true}, {"", false}};
    for (const auto &c : cases) {
        // parse takes the lines directly with a label for the file, so no file is needed.
        const AppConfig cfg = AppConfig::parse(QStringLiteral("x"), {QString::fromLatin1(c.server), QStringLiteral("u"), QStringLiteral("1")});
        EXPECT_EQ(cfg.isRozServer, c.remote) << c.server;
    }
}

TEST_F(AppConfigTest, MissingFileNamesTheRealPath)
{
    QTemporaryDir empty;
    try {
        AppConfig::load(empty.path());
        FAIL() << "expected an error";
    } catch (const ConfigError &e) {
        // The path is shown with native separators and followed by the fixed text.
        EXPECT_EQ(e.message(), QDir::toNativeSeparators(empty.path() + QStringLiteral("/info.txt")) + QStringLiteral(" File does not exist"));
    }
}

TEST_F(AppConfigTest, BadNumbersNameTheFileAndLine)
{
    // The cases are a group that is not a number, empty or fractional, a port that is not a number
    // or is above 65535, a key=value with a bad number, and a settings line without '='. The
    // message must contain both the file name and the line label with that number.
    const struct { QByteArray content; int line; } cases[] = {
        {"h\nu\nabc\n", 3},
        {"h\nu\n\n", 3},
        {"h\nu\n1.5\n", 3},
        {"h\nu\n1\n\nport\n", 5},
        {"h\nu\n1\n\n70000\n", 5},
        {"h\nu\n1\n\n\n\nscramble_key=x\n", 7},
        {"h\nu\n1\n\n\n\nno equals sign\n", 7},
    };
    for (const auto &c : cases) {
        const QString dir = write(c.content);
        try {
            AppConfig::load(dir);
            ADD_FAILURE() << "accepted " << c.content.toStdString();
        } catch (const ConfigError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("info.txt"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("السطر %1").arg(c.line))) << e.message().toStdString();
        }
    }
}

// Where info.txt is looked for: the command line, QAYDIX_DIR, the user's own folder when it
// holds one, else an administrator's among XDG_CONFIG_DIRS (the first that holds one), else the
// user's own, where a first start writes it.
TEST_F(AppConfigTest, DirectoryFromCommandLineEnvironmentUserThenSystem)
{
    struct Case
    {
        const char *what;
        const char *argument;
        const char *qaydixDir;
        QStringList holding;    // folders (under the temporary one) whose Qaydix/ holds info.txt
        const char *expected;   // under the temporary one, unless absolute
    };
    const Case cases[] = {
        {"the command line wins", "/from/arg", "/from/env", {"user", "sys1"}, "/from/arg"},
        {"then QAYDIX_DIR", "", "/from/env", {"user", "sys1"}, "/from/env"},
        {"the user's own file", "", "", {"user", "sys1"}, "user/Qaydix"},
        {"an administrator's file", "", "", {"sys2"}, "sys2/Qaydix"},
        {"the first administrator's file", "", "", {"sys1", "sys2"}, "sys1/Qaydix"},
        {"nothing yet: where the first start writes", "", "", {}, "user/Qaydix"},
    };
    // XDG_CONFIG_DIRS lists sys1 before sys2, which is the order the administrator folders are
    // searched.
    ScopedEnv systemDirs("XDG_CONFIG_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("sys1")) + QLatin1Char(':')
                                                              + m_dir.filePath(QStringLiteral("sys2"))));
    ScopedEnv userDir("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("user"))));
    for (const Case &c : cases) {
        // Each case starts from an empty temporary folder, and mkpath recreates only the folders
        // that case needs.
        QDir(m_dir.path()).removeRecursively();
        for (const QString &folder : c.holding) {
            const QString qaydix = m_dir.filePath(folder + QStringLiteral("/Qaydix"));
            QDir().mkpath(qaydix);
            QFile f(AppConfig::filePath(qaydix));
            // An empty info.txt is enough, since only its presence decides the choice.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The third argument is true exactly when the case gives no QAYDIX_DIR value.
        ScopedEnv qaydixDir("QAYDIX_DIR", c.qaydixDir, !*c.qaydixDir);
        // Absolute expectations are used as they stand, and relative ones are resolved under the
        // temporary folder.
        const QString expected = QLatin1String(c.expected).startsWith(QLatin1Char('/'))
                                     ? QString::fromLatin1(c.expected)
                                     : m_dir.filePath(QString::fromLatin1(c.expected));
        EXPECT_EQ(AppConfig::configDirectory(QString::fromLatin1(c.argument)), expected) << c.what;
    }
}

TEST(AppContext, ConfigureSetsBothConnectionsAndPeriodText)
{
    // The fourth line is empty and the fifth gives port 3310, which reaches the company
    // connection.
    AppConfig cfg = AppConfig::parse(QStringLiteral("x"), {QStringLiteral("10.0.0.5"), QStringLiteral("clerk"), QStringLiteral("3"),
                                                          QString(), QStringLiteral("3310")});
    AppContext ctx;
    ctx.configure(cfg);
    EXPECT_EQ(ctx.MainServer, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(ctx.MainDBuser, QStringLiteral("clerk"));
    EXPECT_EQ(ctx.GenGroupID, 3);
    EXPECT_EQ(ctx.GenPasswordField, QStringLiteral("password1"));
    EXPECT_EQ(ctx.GenAccLevel, 5);
    EXPECT_EQ(ctx.companyConnection.settings().user, QStringLiteral("clerk"));
    EXPECT_EQ(ctx.companyConnection.settings().port, 3310u);
    EXPECT_EQ(ctx.centralConnection.settings().user, QStringLiteral("zorvan"));
    EXPECT_EQ(ctx.centralConnection.settings().database, QStringLiteral("revazuzo"));
    // The central connection takes its own user and database but shares the context's main
    // password.
    EXPECT_EQ(ctx.centralConnection.settings().password, ctx.Mainpassword);

    ctx.setWorkingMonth(QDate(2019, 3, 1));
    EXPECT_EQ(ctx.GenDate, QDate(2019, 3, 1));
    // The version string has three parts separated by two dots.
    EXPECT_EQ(GetAppVersion().count(QLatin1Char('.')), 2);
}

} // namespace
