/*
 * Runs "server status|start|stop" on PrivateServer::ofThisUser(). status reports the folder,
 * state, port, connections and whether a program holds the server, even before it is set up. start
 * and stop first refuse a server folder that does not exist yet. Refusals are thrown as UsageError
 * or InputError, and every normal path returns 0.
 */
#include "cli/core/servercommand.h"

#include "app/core/appconfig.h"
#include "app/core/privateserver.h"
#include "cli/core/clioptions.h"
#include "cli/core/commandfailure.h"
#include "store/inputerror.h"

#include <QDir>

namespace {

const QString kUsage = QStringLiteral(
    "usage: sijallan-cli server status\n"
    "       sijallan-cli server start [--config-dir DIR]\n"
    "       sijallan-cli server stop\n");

int status(const PrivateServer &server, QTextStream &out)
{
    out << "folder: " << QDir::toNativeSeparators(server.folder()) << '\n';
    // An unset server is reported as a state, with exit 0, not as an error.
    if (!server.exists()) {
        out << "state: not set up (the program sets it up on its first start)\n";
        out.flush();
        return 0;
    }
    const PrivateServer::Status s = server.status();
    out << "state: " << (s.running ? "running" : "stopped") << '\n';
    // The port is printed only when status gave one, and the connection count only while the
    // server is running.
    if (!s.port.isEmpty())
        out << "port: " << s.port << '\n';
    if (s.running)
        out << "connections: " << s.connections << '\n';
    out << "held by a running program: " << (s.held ? "yes" : "no") << '\n';
    out.flush();
    return 0;
}

} // namespace

int Server_Command(const QStringList &args, QTextStream &out, QTextStream &)
{
    const QString action = args.value(0);
    const bool start = action == QLatin1String("start");
    if (!start && action != QLatin1String("status") && action != QLatin1String("stop"))
        throw UsageError({}, kUsage);
    // Only start accepts --config-dir. status and stop are parsed with no options.
    const CliOptions o(args.mid(1), start ? QStringList{QStringLiteral("--config-dir")} : QStringList(), {}, false, kUsage);
    const PrivateServer server = PrivateServer::ofThisUser();
    if (action == QLatin1String("status"))
        return status(server, out);
    if (!server.exists())
        throw InputError(QStringLiteral("لا يوجد خادم خاص لهذا المستخدم في %1: يُعدّه البرنامج في تشغيله الأول")
                             .arg(QDir::toNativeSeparators(server.folder())));
    if (start) {
        // When --config-dir is absent, AppConfig::configDirectory receives an empty string. The
        // port that start returns is printed.
        const QString port = server.start({}, AppConfig::configDirectory(o.value(QStringLiteral("--config-dir"))));
        out << "running on port " << port << '\n';
        out.flush();
        return 0;
    }
    // Only InUse is a refusal. NotRunning is reported and still exits 0, like Stopped.
    switch (server.stopIfIdle()) {
    case PrivateServer::Stop::Stopped:
        out << "stopped\n";
        break;
    case PrivateServer::Stop::NotRunning:
        out << "not running\n";
        break;
    case PrivateServer::Stop::InUse:
        throw InputError(QStringLiteral("الخادم الخاص مستعمل الآن (برنامج يعمل أو اتصال قائم)، فلم يوقف: أغلق البرنامج أولاً"));
    }
    out.flush();
    return 0;
}
