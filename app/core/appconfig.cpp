/*
 * Finds, reads, writes and parses the workstation's info.txt. configDirectory picks the folder,
 * and filePath joins the file name to it. load reads the file's lines as UTF-8 and hands them to
 * parse, which fills an AppConfig in three passes: positional lines, then key=value lines, then
 * environment overrides. readLines and writeLines let other code edit the file line by line
 * without parsing it. Every rejection is a ConfigError that carries the path with native
 * separators.
 */
#include "app/core/appconfig.h"

#include "app/core/configerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <climits>

namespace {

// Accepts surrounding whitespace and any base-10 value within [min, max], else throws naming path,
// line and text. Reading through qint64 lets 70000 be refused for 1..65535 instead of wrapping; "
// 3306 " with 1..65535 gives 3306, and an empty text fails the conversion and throws.
int parseInteger(const QString &path, int lineNo, const QString &text, qint64 min, qint64 max)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < min || v > max)
        throw ConfigError(QStringLiteral("خطأ في ملف الاعدادات %1، السطر %2: «%3» ليس رقماً صحيحاً مقبولاً")
                              .arg(QDir::toNativeSeparators(path))
                              .arg(lineNo)
                              .arg(text));
    // Every caller passes bounds inside int's range, so the range check keeps this cast lossless.
    return static_cast<int>(v);
}

QString environment(const char *name)
{
    // An unset variable reads as an empty string, so callers treat unset and empty alike.
    return qEnvironmentVariable(name);
}

} // namespace

QString AppConfig::configDirectory(const QString &commandLineDir)
{
    if (!commandLineDir.isEmpty())
        return commandLineDir;
    const QString fromEnv = environment("QAYDIX_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
#ifdef Q_OS_WIN
    // On Windows there is no XDG lookup and no existence check: the folder is fixed.
    return QStringLiteral("C:\\Qaydix");
#else
    QString base = environment("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    const QString own = base + QStringLiteral("/Qaydix");
    // The user's own folder wins only when it already holds info.txt; an empty or absent folder
    // falls through to the system folders.
    if (QFileInfo::exists(filePath(own)))
        return own;
    // An administrator's info.txt serves every user of the machine who has none of his own.
    QString systemDirs = environment("XDG_CONFIG_DIRS");
    if (systemDirs.isEmpty())
        systemDirs = QStringLiteral("/etc/xdg");
    // Tried in listed order, skipping empty entries: "/etc/xdg::/opt/xdg" tries /etc/xdg/Qaydix,
    // then /opt/xdg/Qaydix.
    for (const QString &dir : systemDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString shared = dir + QStringLiteral("/Qaydix");
        if (QFileInfo::exists(filePath(shared)))
            return shared;
    }
    // With no info.txt anywhere, the user's own folder is returned even if it does not exist yet.
    return own;
#endif
}

QString AppConfig::filePath(const QString &directory)
{
    return QDir(directory).filePath(QStringLiteral("info.txt"));
}

QStringList AppConfig::readLines(const QString &directory)
{
    QFile file(filePath(directory));
    QStringList lines;
    // A missing or unreadable file yields an empty list, not an error.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd())
        lines.append(in.readLine());
    return lines;
}

bool AppConfig::writeLines(const QString &directory, const QStringList &lines)
{
    QFile file(filePath(directory));
    // Truncate replaces the whole file, so lines not passed in are gone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    // Before a byte of the password is in it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Joined with '\n' plus a final newline, so readLines on the result gives back the same list
    // for lines without embedded newlines.
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.write("\n");
    return file.flush() && file.error() == QFileDevice::NoError;
}

AppConfig AppConfig::load(const QString &directory)
{
    const QString path = filePath(directory);
    QFile file(path);
    if (!QFileInfo::exists(path) || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ConfigError(QDir::toNativeSeparators(path) + QStringLiteral(" File does not exist"));
    QStringList lines;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd())
        lines.append(in.readLine());
    return parse(path, lines);
}

AppConfig AppConfig::parse(const QString &path, const QStringList &lines)
{
    AppConfig c;
    c.path = path;
    // Lines are numbered from 1; a number past the end reads as empty. A two-line file therefore
    // gives an empty line(3), and the groupId parse throws.
    auto line = [&](int n) { return n <= lines.size() ? lines.at(n - 1) : QString(); };
    c.line1 = line(1);
    c.line2 = line(2);
    // Only the first two characters of the server line are tested.
    c.isRozServer = c.line1.startsWith(QStringLiteral("41"));
    c.groupId = parseInteger(path, 3, line(3), INT_MIN, INT_MAX);
    if (!line(5).trimmed().isEmpty())
        c.port = static_cast<unsigned int>(parseInteger(path, 5, line(5), 1, 65535));

    for (int n = 7; n <= lines.size(); ++n) {
        const QString text = lines.at(n - 1).trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        // eq <= 0 rejects both a line without '=' (-1) and an empty key such as "=x" (0).
        if (eq <= 0)
            throw ConfigError(QStringLiteral("خطأ في ملف الاعدادات %1، السطر %2: يتوقع «اسم=قيمة»")
                                  .arg(QDir::toNativeSeparators(path))
                                  .arg(n));
        // Keys are trimmed and case-insensitive, and the text is split at the first '=':
        // "DB_Password = a=b" gives key db_password and value "a=b". For a repeated key the last
        // line wins.
        const QString key = text.left(eq).trimmed().toLower();
        const QString value = text.mid(eq + 1).trimmed();
        if (key == QLatin1String("db_password"))
            c.dbPassword = value;
        else if (key == QLatin1String("central_user"))
            c.centralUser = value;
        else if (key == QLatin1String("scramble_key"))
            c.scrambleKey = static_cast<quint16>(parseInteger(path, n, value, 0, 65535));
        else if (key == QLatin1String("web_page"))
            c.webPage = value;
        else if (key == QLatin1String("central_database"))
            c.centralDatabase = value;
        else if (key == QLatin1String("admin_user"))
            c.adminUser = value;
        else if (key == QLatin1String("signin_delay_ms"))
            c.signInDelayMs = parseInteger(path, n, value, 0, 30000);
        // Unknown keys are left for newer releases.
    }

    // The environment wins over the file, for unattended set-ups.
    if (const QString v = environment("QAYDIX_DB_PASSWORD"); !v.isEmpty())
        c.dbPassword = v;
    if (const QString v = environment("QAYDIX_CENTRAL_USER"); !v.isEmpty())
        c.centralUser = v;
    if (const QString v = environment("QAYDIX_SCRAMBLE_KEY"); !v.isEmpty())
        c.scrambleKey = static_cast<quint16>(parseInteger(QStringLiteral("QAYDIX_SCRAMBLE_KEY"), 1, v, 0, 65535));
    return c;
}
