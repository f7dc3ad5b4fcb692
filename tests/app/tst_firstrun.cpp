#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "app/core/privateserver.h"
#include "shell/ui/firstrun.h"
#include "shell/ui/firststartdialog.h"
#include "shell/ui/quitonsignal.h"
#include "store/connection.h"
#include "store/query.h"
#include "tests/support/guiapplication.h"
#include "tests/support/qtprinters.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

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

// The folders a user's program works with: info.txt under config/, the private server under
// xdg/sijallan/mariadb, as $XDG_DATA_HOME=xdg puts it.
FirstRun::Paths pathsUnder(const QTemporaryDir &dir)
{
    return {dir.filePath(QStringLiteral("config")), dir.filePath(QStringLiteral("xdg/sijallan")), kScript,
            QStringLiteral(SIJALLAN_CLI)};
}

PrivateServer serverOf(const FirstRun::Paths &paths)
{
    return PrivateServer(paths.dataDirectory + QStringLiteral("/mariadb"), paths.serverScript);
}

FirstRun::ChoiceAsker operatorAsker(int *asked = nullptr)
{
    return [asked]() -> std::optional<FirstRun::Choice> {
        if (asked)
            ++*asked;
        return FirstRun::Operator{QStringLiteral("مدير الحسابات"), QStringLiteral("s3cret")};
    };
}

// The first operator signs in and the demo company's chart is there.
void expectSignIn(const FirstRun::Paths &paths, const char *what)
{
    AppContext context;
    context.configure(AppConfig::load(paths.configDirectory));
    context.centralConnection.open();
    Query q(context.centralConnection);
    q.add(QStringLiteral("select username from users"));
    q.open();
    ASSERT_FALSE(q.isEmpty()) << what;
    EXPECT_EQ(q.field(QStringLiteral("username")).toString(), QStringLiteral("مدير الحسابات")) << what;
    context.companyConnection.open();
    Query accounts(context.companyConnection);
    accounts.add(QStringLiteral("select count(*) n from sijallan.acclist"));
    accounts.open();
    EXPECT_GT(accounts.field(QStringLiteral("n")).toLongLong(), 100) << what;
}

class FirstRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gui_Application();
        ASSERT_TRUE(m_dir.isValid());
        m_paths = pathsUnder(m_dir);
    }
    void TearDown() override { QProcess::execute(kScript, {QStringLiteral("stop"), serverFolder()}); }

    QString info() const { return m_paths.configDirectory + QStringLiteral("/info.txt"); }
    QString serverFolder() const { return m_paths.dataDirectory + QStringLiteral("/mariadb"); }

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
        const FirstRun::Paths paths = pathsUnder(dir);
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
    EXPECT_FALSE(FirstRun(m_paths).run([] { return std::optional<FirstRun::Choice>(); }, error));
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_FALSE(QFileInfo::exists(info()));
    EXPECT_FALSE(QFileInfo::exists(serverFolder()));
}

TEST_F(FirstRunTest, FailedStepIsReportedAndWritesNoConfiguration)
{
    m_paths.serverScript = m_dir.filePath(QStringLiteral("no-such-script.sh"));
    QString error;
    EXPECT_FALSE(FirstRun(m_paths).run(operatorAsker(), error));
    EXPECT_TRUE(error.contains(QStringLiteral("no-such-script.sh"))) << qPrintable(error);
    EXPECT_FALSE(QFileInfo::exists(info()));
}

// "The organisation's server": info.txt names it, readable by its owner only, and nothing is
// started here, then or at later starts.
TEST_F(FirstRunTest, TheOrganisationsServerIsWrittenAndNothingStarts)
{
    int asked = 0;
    const auto asker = [&asked]() -> std::optional<FirstRun::Choice> {
        ++asked;
        return FirstRun::Organisation{QStringLiteral(" db.office "), QStringLiteral("3310"), QStringLiteral("4"),
                                      QStringLiteral("clerk"), QStringLiteral("pa ss=1")};
    };
    QString error;
    ASSERT_TRUE(FirstRun(m_paths).run(asker, error)) << qPrintable(error);
    const AppConfig written = AppConfig::load(m_paths.configDirectory);
    EXPECT_EQ(written.line1, QStringLiteral("db.office"));
    EXPECT_EQ(written.line2, QStringLiteral("clerk"));
    EXPECT_EQ(written.groupId, 4);
    EXPECT_EQ(written.port, 3310u);
    EXPECT_EQ(written.dbPassword, QStringLiteral("pa ss=1"));
    EXPECT_EQ(QFileInfo(info()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_FALSE(QFileInfo::exists(serverFolder())) << "a private server was made";
    EXPECT_EQ(FirstRun(m_paths).need(), FirstRun::Need::Nothing);
    ASSERT_TRUE(FirstRun(m_paths).run(asker, error)) << qPrintable(error);
    EXPECT_EQ(asked, 1);
}

// The dialog's refusals name the field to mend and keep the dialog open; a server that cannot
// be reached with the values given is said and refused too.
TEST_F(FirstRunTest, DialogRefusesWhatCannotWorkAndReturnsTheChoice)
{
    struct Case
    {
        const char *what;
        bool organisation;
        QStringList values;   // name, password, confirmation; or server, port, group, user, password
        const char *unreachable;   // what the server check answers
        const char *problem;       // empty: accepted
        const char *focused;
    };
    const Case cases[] = {
        {"no operator name", false, {" ", "a", "a"}, "", "اكتب اسم المشغل", "OperatorName"},
        {"no password", false, {"مدير", "", ""}, "", "اكتب كلمة المرور", "Password"},
        {"confirmation differs", false, {"مدير", "a", "b"}, "", "غير متطابقتين", "Confirmation"},
        {"this computer", false, {" مدير ", "a", "a"}, "", "", ""},
        {"no server", true, {"", "", "1", "sijallan", "p"}, "", "اكتب اسم الخادم", "Server"},
        {"a server with a space", true, {"db office", "", "1", "sijallan", "p"}, "", "اسم الخادم", "Server"},
        {"a port out of range", true, {"db.office", "70000", "1", "sijallan", "p"}, "", "المنفذ", "Port"},
        {"a group that is no number", true, {"db.office", "", "x", "sijallan", "p"}, "", "رقم المجموعة", "Group"},
        {"no database user", true, {"db.office", "", "1", "", "p"}, "", "مستخدم قاعدة البيانات", "DatabaseUser"},
        {"no database password", true, {"db.office", "", "1", "sijallan", ""}, "", "كلمة مرور قاعدة البيانات",
         "DatabasePassword"},
        {"the server refuses", true, {"db.office", "3310", "1", "sijallan", "p"}, "تعذر الاتصال", "تعذر الاتصال", "Server"},
        {"the organisation's server", true, {"10.0.0.5", "", "2", "clerk", "p"}, "", "", ""},
    };
    for (const Case &c : cases) {
        int checked = 0;
        FirstStartDialog dialog([&](const FirstRun::Organisation &) {
            ++checked;
            return QString::fromUtf8(c.unreachable);
        });
        dialog.show();
        dialog.findChild<QRadioButton *>(c.organisation ? "Organisation" : "ThisComputer")->setChecked(true);
        const QStringList fields = c.organisation
                                       ? QStringList{"Server", "Port", "Group", "DatabaseUser", "DatabasePassword"}
                                       : QStringList{"OperatorName", "Password", "Confirmation"};
        for (int i = 0; i < fields.size(); ++i)
            dialog.findChild<QLineEdit *>(fields.at(i))->setText(c.values.at(i));
        dialog.findChild<QPushButton *>("SetUp")->click();
        const QString problem = dialog.findChild<QLabel *>("Problem")->text();
        if (!*c.problem) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what << ": " << problem.toStdString();
            EXPECT_EQ(checked, c.organisation ? 1 : 0) << c.what;
            continue;
        }
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.what;
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << c.what << ": " << problem.toStdString();
        EXPECT_EQ(dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString(), QString::fromLatin1(c.focused))
            << c.what;
    }

    FirstStartDialog dialog({});
    dialog.findChild<QLineEdit *>("OperatorName")->setText(QStringLiteral(" مدير "));
    dialog.findChild<QLineEdit *>("Password")->setText(QStringLiteral(" a"));
    const FirstRun::Choice here = dialog.choice();
    ASSERT_TRUE(std::holds_alternative<FirstRun::Operator>(here));
    EXPECT_EQ(std::get<FirstRun::Operator>(here).name, QStringLiteral("مدير"));
    EXPECT_EQ(std::get<FirstRun::Operator>(here).password, QStringLiteral(" a")) << "a password is kept as typed";
    dialog.findChild<QRadioButton *>("Organisation")->setChecked(true);
    for (const char *name : {"Server", "Port", "Group", "DatabaseUser", "DatabasePassword"})
        dialog.findChild<QLineEdit *>(name)->setText(QStringLiteral(" %1 ").arg(QLatin1String(name)));
    const FirstRun::Choice there = dialog.choice();
    ASSERT_TRUE(std::holds_alternative<FirstRun::Organisation>(there));
    const auto &organisation = std::get<FirstRun::Organisation>(there);
    EXPECT_EQ(organisation.server, QStringLiteral("Server"));
    EXPECT_EQ(organisation.port, QStringLiteral("Port"));
    EXPECT_EQ(organisation.group, QStringLiteral("Group"));
    EXPECT_EQ(organisation.user, QStringLiteral("DatabaseUser"));
    EXPECT_EQ(organisation.password, QStringLiteral(" DatabasePassword ")) << "a password is kept as typed";
}

// The whole first start against a real private server, then a second start that reuses it,
// then a start after the server's port was taken by something else.
TEST_F(FirstRunTest, SetsUpPrivateServerThenReusesIt)
{
    int asked = 0;
    // A set-up whose init fails leaves no info.txt, so the next start sets up again.
    FirstRun::Paths failing = m_paths;
    failing.commandLine = QStringLiteral("/bin/false");
    QString error;
    EXPECT_FALSE(FirstRun(failing).run(operatorAsker(&asked), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(info()));
    EXPECT_EQ(FirstRun(m_paths).need(), FirstRun::Need::SetUp);

    asked = 0;
    QStringList written;
    {
        FirstRun program(m_paths);
        ASSERT_TRUE(program.run(operatorAsker(&asked), error)) << qPrintable(error);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(QFileInfo(info()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                  QFileDevice::Permissions());
        EXPECT_EQ(FirstRun(m_paths).need(), FirstRun::Need::StartServer);
        expectSignIn(m_paths, "after the set-up");
        written = readFile(info());
    }
    {
        FirstRun program(m_paths);
        ASSERT_TRUE(program.run(operatorAsker(&asked), error)) << qPrintable(error);
        EXPECT_EQ(asked, 1) << "the operator is asked for once";
        EXPECT_EQ(readFile(info()), written) << "a second start keeps info.txt";
        expectSignIn(m_paths, "at the second start");
    }

    // Stopped, and its port taken meanwhile: the server moves and info.txt follows it.
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, written.value(4).toUShort()));
    FirstRun program(m_paths);
    ASSERT_TRUE(program.run(operatorAsker(&asked), error)) << qPrintable(error);
    EXPECT_NE(readFile(info()).value(4), written.value(4));
    EXPECT_EQ(readFile(info()).value(6), written.value(6)) << "the password stays";
    EXPECT_EQ(FirstRun(m_paths).need(), FirstRun::Need::StartServer);
    expectSignIn(m_paths, "after the move");
    EXPECT_EQ(asked, 1);
}

// One private server set up as a first start makes it, shared by the tests of its life.
class PrivateServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Gui_Application();
        s_dir = new QTemporaryDir;
        s_paths = pathsUnder(*s_dir);
        QString error;
        FirstRun setUp(s_paths);
        s_ready = setUp.run(operatorAsker(), error);
        s_error = error;
    }
    static void TearDownTestSuite()
    {
        QProcess::execute(kScript, {QStringLiteral("stop"), serverOf(s_paths).folder()});
        delete s_dir;
    }
    void SetUp() override { ASSERT_TRUE(s_ready) << qPrintable(s_error); }

    static bool running() { return serverOf(s_paths).status().running; }
    // A program of this user: it starts the server (or finds it running) and holds it.
    static std::unique_ptr<FirstRun> program()
    {
        auto started = std::make_unique<FirstRun>(s_paths);
        QString error;
        EXPECT_TRUE(started->run(operatorAsker(), error)) << qPrintable(error);
        return started;
    }
    static std::unique_ptr<Connection> clientConnection()
    {
        AppContext context;
        context.configure(AppConfig::load(s_paths.configDirectory));
        auto client = std::make_unique<Connection>(context.centralConnection.settings());
        client->open();
        return client;
    }

    static QTemporaryDir *s_dir;
    static FirstRun::Paths s_paths;
    static bool s_ready;
    static QString s_error;
};
QTemporaryDir *PrivateServerTest::s_dir = nullptr;
FirstRun::Paths PrivateServerTest::s_paths;
bool PrivateServerTest::s_ready = false;
QString PrivateServerTest::s_error;

// The server stops when the last program that uses it quits, and not while another program
// holds it or another client is connected.
TEST_F(PrivateServerTest, StopsWithTheLastProgramUnlessAClientRemains)
{
    struct Case
    {
        const char *what;
        int programs;
        bool client;   // a connection of another client, open while the programs quit
    };
    const Case cases[] = {
        {"one program", 1, false},
        {"two programs: it runs until the second quits", 2, false},
        {"a client connected when the last program quits", 1, true},
    };
    for (const Case &c : cases) {
        std::vector<std::unique_ptr<FirstRun>> programs;
        for (int i = 0; i < c.programs; ++i)
            programs.push_back(program());
        ASSERT_TRUE(running()) << c.what;
        std::unique_ptr<Connection> client;
        if (c.client)
            client = clientConnection();
        while (programs.size() > 1) {
            programs.pop_back();
            EXPECT_TRUE(running()) << c.what << ": stopped while another program held it";
        }
        programs.clear();
        EXPECT_EQ(running(), c.client) << c.what;
        if (client) {
            client.reset();
            EXPECT_EQ(serverOf(s_paths).stopIfIdle(), PrivateServer::Stop::Stopped) << c.what;
        }
        EXPECT_FALSE(running()) << c.what;
    }
}

// A program that starts while another one's stop is under way waits for it, then starts the
// server again and works with it.
TEST_F(PrivateServerTest, AProgramStartingDuringAStopStartsItAgain)
{
    const PrivateServer server = serverOf(s_paths);
    server.start();
    const QString lock = server.folder() + QStringLiteral("/in-use");
    const auto lockTaken = [&lock] {
        return QProcess::execute(QStringLiteral("flock"), {QStringLiteral("-n"), QStringLiteral("-s"), lock,
                                                           QStringLiteral("true")}) != 0;
    };
    // The quitting program: it holds the lock from before its check until the server is down.
    QProcess stopping;
    stopping.start(QStringLiteral("flock"), {QStringLiteral("-x"), lock, QStringLiteral("sh"), QStringLiteral("-c"),
                                             QStringLiteral("sleep 1; exec \"$0\" stop \"$1\""), kScript, server.folder()});
    for (int i = 0; i < 100 && !lockTaken(); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(lockTaken()) << "the stop never took the lock";
    ASSERT_TRUE(running());

    std::unique_ptr<FirstRun> late = program();
    // It ended while the late program waited for it.
    stopping.waitForFinished(60000);
    ASSERT_EQ(stopping.state(), QProcess::NotRunning);
    EXPECT_EQ(stopping.exitCode(), 0);
    EXPECT_TRUE(running()) << "the server was stopped under a program that had just started";
    expectSignIn(s_paths, "the program that started during a stop");
    late.reset();
    EXPECT_FALSE(running());
}

// The session's end (or Ctrl+C) while the program waits in a window ends it as closing the
// window does: main() lets go of the server, which stops. Every event loop has been told to end
// by then, so the stop's answer is awaited without one; the server's state is read here the same way.
TEST_F(PrivateServerTest, TheSessionsEndStopsTheServerAsQuittingDoes)
{
    const auto runningNow = [] {
        QProcess status;
        status.start(kScript, {QStringLiteral("status"), serverOf(s_paths).folder()});
        status.waitForFinished(60000);
        return status.readAllStandardOutput().contains("state=running");
    };
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        std::unique_ptr<FirstRun> started = program();
        ASSERT_TRUE(runningNow()) << signal;
        {
            const QuitOnSignal quitOnSignal;
            QDialog window;
            QTimer::singleShot(0, [signal] { std::raise(signal); });
            QTimer::singleShot(20000, &window, &QDialog::accept);
            EXPECT_EQ(window.exec(), QDialog::Rejected) << signal << ": the window outlived the signal";
        }
        started.reset();
        EXPECT_FALSE(runningNow()) << signal << ": the server outlived the program";
        // The next test's event loops run again, as a new program's would.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}

// The workstation's database account, as the dialog's "organisation's server" checks it: only
// the right values reach the server.
TEST_F(PrivateServerTest, TheOrganisationsServerIsCheckedWithTheWorkstationsAccount)
{
    const std::unique_ptr<FirstRun> holding = program();
    const AppConfig config = AppConfig::load(s_paths.configDirectory);
    const QString port = QString::number(*config.port);
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString nobody = QString::number(probe.serverPort());
    probe.close();
    struct Case
    {
        const char *what;
        FirstRun::Organisation organisation;
        bool reached;
    };
    const Case cases[] = {
        {"the right account", {"127.0.0.1", port, "1", config.line2, config.dbPassword}, true},
        {"a wrong password", {"127.0.0.1", port, "1", config.line2, config.dbPassword + "x"}, false},
        {"an unknown account", {"127.0.0.1", port, "1", "nobody", config.dbPassword}, false},
        {"a port nobody listens on", {"127.0.0.1", nobody, "1", config.line2, config.dbPassword}, false},
    };
    for (const Case &c : cases) {
        const QString problem = FirstRun::checkOrganisation(c.organisation);
        EXPECT_EQ(problem.isEmpty(), c.reached) << c.what << ": " << problem.toStdString();
        if (!c.reached) {
            EXPECT_TRUE(problem.startsWith(QStringLiteral("تعذر الاتصال بخادم الجهة"))) << c.what;
        }
    }
}

// sijallan-cli server, step by step: what status says, a stop refused while a program holds
// the server, then start and stop for the command line alone; and a user without a server.
TEST_F(PrivateServerTest, CommandLineStatusStartAndStop)
{
    struct Step
    {
        const char *what;
        bool programRuns;
        bool userWithoutServer;
        QStringList args;
        int code;
        QStringList said;   // on standard output, or on standard error for a refusal
    };
    const QString config = s_paths.configDirectory;
    const Step steps[] = {
        {"status under a program", true, false, {"status"}, 0, {"state: running", "held by a running program: yes"}},
        {"stop under a program", true, false, {"stop"}, 1, {"مستعمل"}},
        {"status once it quit", false, false, {"status"}, 0, {"state: stopped", "held by a running program: no"}},
        {"stop when stopped", false, false, {"stop"}, 0, {"not running"}},
        {"start", false, false, {"start", "--config-dir", config}, 0, {"running on port"}},
        {"status after start", false, false, {"status"}, 0, {"state: running", "connections: 0", "held by a running program: no"}},
        {"stop", false, false, {"stop"}, 0, {"stopped"}},
        {"an unknown action", false, false, {"restart"}, 2, {"usage: sijallan-cli server"}},
        {"status without a server", false, true, {"status"}, 0, {"state: not set up"}},
        {"start without a server", false, true, {"start"}, 1, {"لا يوجد خادم خاص"}},
    };
    QTemporaryDir elsewhere;
    std::unique_ptr<FirstRun> holding;
    for (const Step &s : steps) {
        if (s.programRuns && !holding)
            holding = program();
        if (!s.programRuns)
            holding.reset();
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), s.userWithoutServer ? elsewhere.path() : s_dir->filePath(QStringLiteral("xdg")));
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(SIJALLAN_CLI), QStringList{QStringLiteral("server")} + s.args);
        ASSERT_TRUE(cli.waitForFinished(120000)) << s.what;
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit) << s.what;
        EXPECT_EQ(cli.exitCode(), s.code) << s.what;
        const QString said = QString::fromUtf8(s.code == 0 ? cli.readAllStandardOutput() : cli.readAllStandardError());
        for (const QString &text : s.said)
            EXPECT_TRUE(said.contains(text)) << s.what << ": " << said.toStdString();
        if (s.code == 1) {
            EXPECT_FALSE(said.trimmed().contains(QLatin1Char('\n'))) << s.what << ": a refusal is one line";
        }
    }
    EXPECT_FALSE(running());
}

} // namespace
