/*
 * Drives a per-user MariaDB instance by running a shell script with a verb, the server folder and
 * any further arguments, and reads its answer from standard output. status parses key=value lines.
 * start requests a port and rewrites info.txt's port line when the server has moved. stopIfIdle
 * maps the script's one-word answer to Stop. Hold takes a shared flock on the folder's in-use file
 * for its lifetime and asks for an idle stop when destroyed. Script failures become InputError.
 */
#include "app/core/privateserver.h"

#include "app/core/appconfig.h"
#include "app/core/runtimefiles.h"
#include "store/inputerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString lockPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("in-use"));
}

// The script's answer; a window waiting for it keeps painting.
bool runScript(const QString &script, const QStringList &args, QString &output, QString &error)
{
    // The local loop waits without blocking painting. Only FailedToStart ends it on error, because
    // a process that never started never emits finished; other errors are followed by finished.
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    process.start(script, args);
    // A process that failed to start is already NotRunning, so the loop is entered only while the
    // process runs.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    // The program's quitting ends every event loop, this one too: the answer is still awaited.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (process.error() == QProcess::FailedToStart) {
        error = QStringLiteral("تعذر تشغيل ") + script;
        return false;
    }
    // A crash counts as failure even when the exit code reads 0; standard error becomes the
    // message.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    error = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return false;
}

} // namespace

PrivateServer::PrivateServer(QString folder, QString script)
    : m_folder(std::move(folder)), m_script(std::move(script))
{
}

PrivateServer PrivateServer::ofThisUser()
{
    return PrivateServer(QDir(RuntimeFiles::userDataDirectory()).filePath(QStringLiteral("mariadb")),
                         QDir(RuntimeFiles::scriptsDirectory()).filePath(QStringLiteral("mariadb-instance.sh")));
}

bool PrivateServer::exists() const
{
    return QFileInfo(QDir(m_folder).filePath(QStringLiteral("data/mysql"))).isDir();
}

QString PrivateServer::lastPort() const
{
    QFile f(QDir(m_folder).filePath(QStringLiteral("port")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}

bool PrivateServer::namedBy(const QStringList &info) const
{
    const QString port = lastPort();
    return !port.isEmpty() && info.size() >= 5 && info.at(0).trimmed() == QLatin1String("127.0.0.1")
           && info.at(4).trimmed() == port;
}

QString PrivateServer::run(const QStringList &args) const
{
    QString output;
    QString error;
    // The script receives the verb, then the folder, then the remaining arguments: {"start",
    // "3307"} runs it as start <folder> 3307.
    if (!runScript(m_script, QStringList{args.first(), m_folder} + args.mid(1), output, error))
        throw InputError(QStringLiteral("خادم قاعدة البيانات الخاص (%1): %2").arg(QDir::toNativeSeparators(m_folder), error));
    return output;
}

PrivateServer::Status PrivateServer::status() const
{
    Status status;
    // A line without '=' gives the whole line as key and an empty value. Unknown keys are ignored,
    // and fields the answer omits keep their defaults; "connections=2" sets connections to 2.
    for (const QString &line : run({QStringLiteral("status")}).split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const QString value = line.section(QLatin1Char('='), 1);
        if (key == QLatin1String("state"))
            status.running = value == QLatin1String("running");
        else if (key == QLatin1String("port"))
            status.port = value;
        else if (key == QLatin1String("connections"))
            status.connections = value.toInt();
        else if (key == QLatin1String("programs"))
            status.held = value == QLatin1String("yes");
    }
    return status;
}

QString PrivateServer::start(const QString &preferredPort, const QString &configDirectory) const
{
    QStringList info = configDirectory.isEmpty() ? QStringList() : AppConfig::readLines(configDirectory);
    // Tested before the start, against the last recorded port, because the start may record a new
    // one.
    const bool named = namedBy(info);
    QStringList args{QStringLiteral("start")};
    // A preferred port is offered only when no port has ever been recorded.
    if (lastPort().isEmpty() && !preferredPort.isEmpty())
        args << preferredPort;
    const QString port = run(args);
    // Its port was taken by something else since the last start: the server moved.
    if (named && info.at(4).trimmed() != port) {
        info[4] = port;
        if (!AppConfig::writeLines(configDirectory, info))
            throw InputError(QStringLiteral("تعذر كتابة ملف الاعدادات ") + AppConfig::filePath(configDirectory));
    }
    return port;
}

PrivateServer::Stop PrivateServer::stopIfIdle() const
{
    const QString answer = run({QStringLiteral("stop-if-idle")});
    if (answer == QLatin1String("stopped"))
        return Stop::Stopped;
    // Any other answer, empty output included, counts as InUse.
    return answer == QLatin1String("not-running") ? Stop::NotRunning : Stop::InUse;
}

PrivateServer::Hold::Hold(const PrivateServer &server)
    : m_folder(server.m_folder), m_script(server.m_script)
{
    // Before the first start the folder may not exist, and the lock file lives in it.
    QDir().mkpath(m_folder);
    // Not inherited: the server the script starts from here would hold it for ever.
    m_lock = ::open(QFile::encodeName(lockPath(m_folder)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // When the lock file cannot be opened, the Hold holds nothing, but its destructor still asks
    // for an idle stop.
    if (m_lock < 0)
        return;
    // A shared lock lets many holders coexist and blocks only while an exclusive lock is held; a
    // wait cut short by a signal is retried.
    while (::flock(m_lock, LOCK_SH) != 0 && errno == EINTR) {
    }
}

PrivateServer::Hold::~Hold()
{
    // Closing the descriptor drops this holder's shared lock before the stop is requested.
    if (m_lock >= 0)
        ::close(m_lock);
    try {
        // A destructor must not throw, so a refusal from the script is swallowed here.
        PrivateServer(m_folder, m_script).stopIfIdle();
    } catch (const UserError &) {
        // The server is left as it is; the next start finds it running or starts it.
    }
}
