#include "cli/core/clioptions.h"

#include <QTextStream>

#include <termios.h>
#include <unistd.h>

std::optional<Options> parseOptions(const QStringList &args, const QSet<QString> &valued, const QSet<QString> &flags,
                                    bool positional)
{
    Options o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (valued.contains(a) && i + 1 < args.size())
            o.values.insert(a, args.at(++i));
        else if (flags.contains(a))
            o.flags.insert(a);
        else if (positional && !a.startsWith(QLatin1String("--")))
            o.positional.append(a);
        else {
            QTextStream(stderr) << "unknown or incomplete option: " << a << '\n';
            return std::nullopt;
        }
    }
    return o;
}

QString readSecret(const QString &prompt)
{
    QTextStream err(stderr);
    err << prompt;
    err.flush();
    termios old{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
        err << '\n';
    }
    return line;
}

ConnectionSettings adminSettings(const Options &o, const AppConfig &config)
{
    ConnectionSettings s;
    s.user = o.values.value(QStringLiteral("--admin-user"), QStringLiteral("root"));
    const QString socket = o.values.value(QStringLiteral("--admin-socket"));
    if (!socket.isEmpty()) {
        s.host = QStringLiteral("localhost");
        s.socket = socket;
    } else {
        s.host = config.line1;
        s.port = config.port.value_or(0);
    }
    const QString passwordVar = o.values.value(QStringLiteral("--admin-password-env"));
    if (!passwordVar.isEmpty())
        s.password = qEnvironmentVariable(passwordVar.toLocal8Bit().constData());
    return s;
}

const QSet<QString> kAdminOptions = {QStringLiteral("--config-dir"), QStringLiteral("--admin-user"),
                                     QStringLiteral("--admin-socket"), QStringLiteral("--admin-password-env")};
