#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "shell/ui/firstrun.h"
#include "store/query.h"
#include "tests/support/guiapplication.h"
#include "tests/support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kScript = QStringLiteral(SIJALLAN_SOURCE_DIR "/scripts/mariadb-instance.sh");

void writeFile(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join(QLatin1Char('\n')).toUtf8() + "\n");
}

QStringList readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')) : QStringList();
}

class FirstRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gui_Application();
        ASSERT_TRUE(m_dir.isValid());
        m_paths = {m_dir.filePath(QStringLiteral("config")), m_dir.filePath(QStringLiteral("data")), kScript,
                   QStringLiteral(SIJALLAN_CLI)};
    }
    void TearDown() override
    {
        QProcess::execute(kScript, {QStringLiteral("stop"), serverFolder()});
    }

    QString info() const { return m_paths.configDirectory + QStringLiteral("/info.txt"); }
    QString serverFolder() const { return m_paths.dataDirectory + QStringLiteral("/mariadb"); }
    void setMarkers() const
    {
        for (const char *name : {"initialised", "admin-account"})
            writeFile(m_paths.dataDirectory + QLatin1Char('/') + QLatin1String(name), {});
    }

    QTemporaryDir m_dir;
    FirstRun::Paths m_paths;
};

// Whether a start sets up, starts the private server, or leaves the workstation alone, by
// what info.txt names and what the data folder holds.
TEST_F(FirstRunTest, DecidesFromInfoFileAndPrivateServer)
{
    struct Case
    {
        const char *what;
        QStringList info;       // empty: no info.txt
        bool initialised;
        FirstRun::Need expected;
    };
    const Case cases[] = {
        {"nothing yet", {}, false, FirstRun::Need::SetUp},
        {"a server set up but info.txt gone", {}, true, FirstRun::Need::SetUp},
        {"the private server's info.txt", {"127.0.0.1", "sijallan", "1", "", "3407"}, true, FirstRun::Need::StartServer},
        {"the organisation's server", {"db.office", "sijallan", "1", "", "3306"}, true, FirstRun::Need::Nothing},
        {"another server on this machine", {"127.0.0.1", "sijallan", "1", "", "3306"}, true, FirstRun::Need::Nothing},
        {"no port line", {"127.0.0.1", "sijallan", "1"}, true, FirstRun::Need::Nothing},
        {"written by hand, never set up here", {"127.0.0.1", "sijallan", "1", "", "3407"}, false, FirstRun::Need::Nothing},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const FirstRun::Paths paths{dir.filePath(QStringLiteral("config")), dir.filePath(QStringLiteral("data")), kScript,
                                    QStringLiteral(SIJALLAN_CLI)};
        writeFile(paths.dataDirectory + QStringLiteral("/mariadb/port"), {QStringLiteral("3407")});
        if (!c.info.isEmpty())
            writeFile(paths.configDirectory + QStringLiteral("/info.txt"), c.info);
        if (c.initialised)
            writeFile(paths.dataDirectory + QStringLiteral("/initialised"), {});
        EXPECT_EQ(FirstRun(paths).need(), c.expected) << c.what;
    }
}

TEST_F(FirstRunTest, CancelledDialogLeavesNothingBehind)
{
    QString error;
    EXPECT_FALSE(FirstRun(m_paths).run([] { return std::nullopt; }, error));
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_FALSE(QFileInfo::exists(info()));
    EXPECT_FALSE(QFileInfo::exists(serverFolder()));
}

TEST_F(FirstRunTest, FailedStepIsReportedAndWritesNoConfiguration)
{
    m_paths.serverScript = m_dir.filePath(QStringLiteral("no-such-script.sh"));
    QString error;
    EXPECT_FALSE(FirstRun(m_paths).run([] { return FirstRun::Operator{QStringLiteral("مدير"), QStringLiteral("x")}; }, error));
    EXPECT_TRUE(error.contains(QStringLiteral("no-such-script.sh"))) << qPrintable(error);
    EXPECT_FALSE(QFileInfo::exists(info()));
}

// The whole first start against a real private server, then a second start that reuses it,
// then a start after the server's port was taken by something else.
TEST_F(FirstRunTest, SetsUpPrivateServerThenReusesIt)
{
    int asked = 0;
    const auto asker = [&asked] {
        ++asked;
        return std::optional(FirstRun::Operator{QStringLiteral("مدير الحسابات"), QStringLiteral("s3cret")});
    };
    // A set-up whose init fails leaves no info.txt, so the next start sets up again.
    FirstRun::Paths failing = m_paths;
    failing.commandLine = QStringLiteral("/bin/false");
    QString error;
    EXPECT_FALSE(FirstRun(failing).run(asker, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(info()));
    EXPECT_EQ(FirstRun(m_paths).need(), FirstRun::Need::SetUp);

    asked = 0;
    ASSERT_TRUE(FirstRun(m_paths).run(asker, error)) << qPrintable(error);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(QFileInfo(info()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_EQ(FirstRun(m_paths).need(), FirstRun::Need::StartServer);

    const auto signInWorks = [this](const QString &what) {
        AppContext context;
        context.configure(AppConfig::load(m_paths.configDirectory));
        context.centralConnection.open();
        Query q(context.centralConnection);
        q.add(QStringLiteral("select username from users"));
        q.open();
        ASSERT_FALSE(q.isEmpty()) << qPrintable(what);
        EXPECT_EQ(q.field(QStringLiteral("username")).toString(), QStringLiteral("مدير الحسابات")) << qPrintable(what);
        context.companyConnection.open();
        Query accounts(context.companyConnection);
        accounts.add(QStringLiteral("select count(*) n from sijallan.acclist"));
        accounts.open();
        EXPECT_GT(accounts.field(QStringLiteral("n")).toLongLong(), 100) << qPrintable(what);
    };
    signInWorks(QStringLiteral("after the set-up"));

    const QStringList written = readFile(info());
    ASSERT_TRUE(FirstRun(m_paths).run(asker, error)) << qPrintable(error);
    EXPECT_EQ(asked, 1) << "the operator is asked for once";
    EXPECT_EQ(readFile(info()), written) << "a second start keeps info.txt";

    // Stopped, and its port taken meanwhile: the server moves and info.txt follows it.
    ASSERT_EQ(QProcess::execute(kScript, {QStringLiteral("stop"), serverFolder()}), 0);
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, written.value(4).toUShort()));
    ASSERT_TRUE(FirstRun(m_paths).run(asker, error)) << qPrintable(error);
    EXPECT_NE(readFile(info()).value(4), written.value(4));
    EXPECT_EQ(readFile(info()).value(6), written.value(6)) << "the password stays";
    EXPECT_EQ(FirstRun(m_paths).need(), FirstRun::Need::StartServer);
    signInWorks(QStringLiteral("after the move"));
    EXPECT_EQ(asked, 1);
}

} // namespace
