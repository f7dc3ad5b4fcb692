/*
 * Runs the first-start set-up and the later starts of the private database server. run acts on
 * need(): Nothing returns at once, and StartServer restarts the server under the existing
 * info.txt. SetUp asks for a choice, then either writes an organisation's info.txt or starts the
 * server, writes a fresh info.txt and calls initialise. initialise runs the server script and
 * sijallan-cli init through step, and only afterwards creates the marker files that needsOperator
 * and run look for. A failure removes a freshly written info.txt, so the next start sets up again.
 */
#include "shell/ui/firstrun.h"

#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "store/usererror.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QTextStream>

#include <memory>

namespace {

// The private server prefers this port the first time; later starts keep the one it got.
const char kPreferredPort[] = "3407";

QString randomPassword()
{
    // sizeof counts the terminating NUL, so bounded(sizeof - 1) draws 0..61 and picks only among
    // the 62 letters and digits; 20 picks make the password.
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString password;
    for (int i = 0; i < 20; ++i)
        password += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters) - 1)]);
    return password;
}

quint16 randomScrambleKey()
{
    quint16 key = 0;
    // Starting at 0 forces at least one draw; bounded(1, 65536) never yields 0, and a draw equal
    // to the default key is thrown away and drawn again.
    while (key == 0 || key == AppConfig::kDefaultScrambleKey)
        key = static_cast<quint16>(QRandomGenerator::system()->bounded(1, 65536));
    return key;
}

bool touch(const QString &path)
{
    QFile f(path);
    // Append creates the file when it is missing and keeps an existing file's content; only
    // whether the file opened matters, because nothing is written.
    return f.open(QIODevice::WriteOnly | QIODevice::Append);
}

} // namespace

FirstRun::FirstRun(Paths paths)
    : m_paths(std::move(paths)),
      m_server(QDir(m_paths.dataDirectory).filePath(QStringLiteral("mariadb")), m_paths.serverScript)
{
}

FirstRun::~FirstRun() = default;

QString FirstRun::infoPath() const
{
    return QDir(m_paths.configDirectory).filePath(QStringLiteral("info.txt"));
}

bool FirstRun::needsOperator() const
{
    return !QFileInfo::exists(QDir(m_paths.dataDirectory).filePath(QStringLiteral("initialised")));
}

FirstRun::Need FirstRun::need() const
{
    if (!QFileInfo::exists(infoPath()))
        return Need::SetUp;
    // info.txt is the private server's own when it names that server as the last start left it.
    const bool ours = !needsOperator() && m_server.namedBy(AppConfig::readLines(m_paths.configDirectory));
    // Once info.txt exists, restarting needs both the initialised marker and an info.txt that
    // names the private server; anything else, such as an organisation's server, needs nothing.
    return ours ? Need::StartServer : Need::Nothing;
}

bool FirstRun::step(QProgressDialog *progress, const QString &label, const QString &program, const QStringList &args,
                    const QString &operatorPassword, QString &output, QString &error) const
{
    if (progress)
        progress->setLabelText(label);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The operator's password reaches the child through its environment, not its argument list; an
    // empty password adds no variable.
    if (!operatorPassword.isEmpty())
        env.insert(QStringLiteral("SIJALLAN_OPERATOR_PASSWORD"), operatorPassword);
    process.setProcessEnvironment(env);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Only a failed start ends the loop from this signal; in every other case the loop waits for
    // finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    process.start(program, args);
    // The loop is skipped when the process is already not running, so a start that failed at once
    // does not wait on a loop that nothing will quit.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    // The program's quitting ends every event loop, this one too: the answer is still awaited.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // Success needs a normal exit with code 0. Stdout is read either way and handed back trimmed;
    // initialise uses it as the admin user name.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && process.error() != QProcess::FailedToStart)
        return true;
    const QString reason = process.error() == QProcess::FailedToStart
                               ? QStringLiteral("تعذر تشغيل ") + program
                               : QString::fromUtf8(process.readAllStandardError()).trimmed();
    error = label + QStringLiteral("\n") + reason;
    return false;
}

bool FirstRun::initialise(QProgressDialog *progress, const std::optional<Operator> &firstOperator, bool newSecrets,
                          QString &error) const
{
    QString admin;
    if (!step(progress, QStringLiteral("تشغيل خادم قاعدة البيانات الخاص..."), m_paths.serverScript,
              {QStringLiteral("admin"), m_server.folder()}, {}, admin, error))
        return false;
    // The admin socket lies in the server's folder, and init gets the admin user that the server
    // script's admin command printed.
    QStringList args{QStringLiteral("init"),           QStringLiteral("--config-dir"), m_paths.configDirectory,
                     QStringLiteral("--admin-socket"), QDir(m_server.folder()).filePath(QStringLiteral("mysqld.sock")),
                     QStringLiteral("--admin-user"),   admin,
                     QStringLiteral("--private-instance")};
    if (firstOperator)
        args << QStringLiteral("--operator") << firstOperator->name;
    // The server is the user's own: accounts an earlier, failed start made take the new password.
    if (newSecrets)
        args << QStringLiteral("--rekey-accounts");
    QString log;
    if (!step(progress, QStringLiteral("إعداد قاعدة البيانات المركزية والجهة التجريبية..."), m_paths.commandLine, args,
              firstOperator ? firstOperator->password : QString(), log, error))
        return false;
    const QDir data(m_paths.dataDirectory);
    // The markers are written only after init succeeds: initialised ends needsOperator, and
    // admin-account lets a later run skip init.
    if (!touch(data.filePath(QStringLiteral("initialised"))) || !touch(data.filePath(QStringLiteral("admin-account")))) {
        error = QStringLiteral("تعذر الكتابة في المجلد ") + m_paths.dataDirectory;
        return false;
    }
    return true;
}

QStringList FirstRun::organisationInfo(const Organisation &organisation)
{
    // The lines follow info.txt's order: server, user, group, an empty line, port, an empty line,
    // then the password. Unlike the private server's file, there is no scramble_key line.
    return {organisation.server.trimmed(), organisation.user.trimmed(), organisation.group.trimmed(), QString(),
            organisation.port.trimmed(), QString(), QStringLiteral("db_password=") + organisation.password};
}

QString FirstRun::checkOrganisation(const Organisation &organisation)
{
    try {
        AppContext context;
        // The lines are parsed as if read from info.txt but never written, so a failed check
        // leaves the workstation unchanged; only UserError is turned into a message.
        context.configure(AppConfig::parse(QStringLiteral("info.txt"), organisationInfo(organisation)));
        context.centralConnection.open();
        context.companyConnection.open();
        return {};
    } catch (const UserError &e) {
        return QStringLiteral("تعذر الاتصال بخادم الجهة بهذه البيانات:\n") + e.message();
    }
}

bool FirstRun::writeOrganisation(const Organisation &organisation, QString &error) const
{
    if (!QDir().mkpath(m_paths.configDirectory)) {
        error = QStringLiteral("تعذر انشاء المجلد ") + m_paths.configDirectory;
        return false;
    }
    if (!AppConfig::writeLines(m_paths.configDirectory, organisationInfo(organisation))) {
        // A partly written info.txt is removed, so need() still reports SetUp on the next start.
        QFile::remove(infoPath());
        error = QStringLiteral("تعذر كتابة ملف الاعدادات ") + infoPath();
        return false;
    }
    return true;
}

bool FirstRun::run(const ChoiceAsker &askChoice, QString &error)
{
    const Need what = need();
    if (what == Need::Nothing)
        return true;
    const bool haveInfo = what == Need::StartServer;
    const QString dataDir = m_paths.dataDirectory;
    // Both markers are needed; with the initialised marker present but no admin-account, init runs
    // again against the existing info.txt.
    const bool initialised = !needsOperator() && QFileInfo::exists(QDir(dataDir).filePath(QStringLiteral("admin-account")));

    std::optional<Operator> firstOperator;
    // This is true only on the SetUp path, because StartServer requires the initialised marker.
    if (needsOperator()) {
        const std::optional<Choice> choice = askChoice();
        if (!choice)
            return false;
        // For an organisation's server, info.txt is written and nothing is started or initialised.
        if (const auto *organisation = std::get_if<Organisation>(&*choice))
            return writeOrganisation(*organisation, error);
        firstOperator = std::get<Operator>(*choice);
    }

    if (!QDir().mkpath(dataDir)) {
        error = QStringLiteral("تعذر انشاء المجلد ") + dataDir;
        return false;
    }
    QFile::setPermissions(dataDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    std::unique_ptr<QProgressDialog> progress;
    // A progress window is made only when a widget application runs; otherwise progress stays null
    // and every label update is skipped.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        progress = std::make_unique<QProgressDialog>();
        progress->setWindowTitle(QStringLiteral("سجلان"));
        progress->setCancelButton(nullptr);
        // A range of 0..0 shows a busy indicator rather than a percentage. With a minimum duration
        // of 0 it appears at once, and with no cancel button it cannot be stopped partway.
        progress->setRange(0, 0);
        progress->setMinimumDuration(0);
        progress->setLayoutDirection(Qt::RightToLeft);
        progress->show();
    }

    // Held before it starts, so that another program's quitting cannot stop it under this one.
    m_hold = std::make_unique<PrivateServer::Hold>(m_server);
    const QString starting = QStringLiteral("تشغيل خادم قاعدة البيانات الخاص...");
    if (progress)
        progress->setLabelText(starting);
    QString port;
    try {
        // start receives the config folder only when info.txt already exists; the port it returns
        // is the one a fresh info.txt records.
        port = m_server.start(QString::fromLatin1(kPreferredPort), haveInfo ? m_paths.configDirectory : QString());
    } catch (const UserError &e) {
        error = starting + QStringLiteral("\n") + e.message();
        return false;
    }

    if (!haveInfo) {
        if (!QDir().mkpath(m_paths.configDirectory)) {
            error = QStringLiteral("تعذر انشاء المجلد ") + m_paths.configDirectory;
            return false;
        }
        // Secrets of its own: init makes no account with the ones every copy carries.
        const QStringList info{QStringLiteral("127.0.0.1"), QStringLiteral("sijallan"), QStringLiteral("1"), QString(), port,
                               QString(), QStringLiteral("db_password=") + randomPassword(),
                               QStringLiteral("scramble_key=") + QString::number(randomScrambleKey())};
        if (!AppConfig::writeLines(m_paths.configDirectory, info)) {
            QFile::remove(infoPath());
            error = QStringLiteral("تعذر كتابة ملف الاعدادات ") + infoPath();
            return false;
        }
    }

    // A new info.txt holds a new database password: init gives it to the database users. A set-up
    // that fails takes back the info.txt it wrote, so the next start sets up again.
    if ((!initialised || !haveInfo) && !initialise(progress.get(), firstOperator, !haveInfo, error)) {
        if (!haveInfo)
            QFile::remove(infoPath());
        return false;
    }
    return true;
}
