#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The workstation's configuration file "info.txt": six positional lines, then optional
// "key=value" settings for what older releases compiled in (password, central user, key).
class AppConfig
{
public:
    static constexpr const char *kDefaultDbPassword = "Qx7mLedger#26";
    static constexpr const char *kDefaultCentralUser = "zorvan";
    static constexpr quint16 kDefaultScrambleKey = 47931;

    // The folder holding info.txt: --config-dir, else QAYDIX_DIR, else the user's own
    // ($XDG_CONFIG_HOME/Qaydix) when it holds one, else the first of $XDG_CONFIG_DIRS (default
    // /etc/xdg) whose Qaydix folder holds one, else the user's own, where a first start writes it.
    static QString configDirectory(const QString &commandLineDir = {});
    static QString filePath(const QString &directory);

    // info.txt's lines as they stand (none when there is no file), and the file written anew,
    // readable by its owner only from the start: it holds the database password.
    static QStringList readLines(const QString &directory);
    static bool writeLines(const QString &directory, const QStringList &lines);

    // Throws ConfigError with a message naming the file and, for a bad value, the line.
    static AppConfig load(const QString &directory);
    static AppConfig parse(const QString &path, const QStringList &lines);

    QString path;
    QString line1;            // server as written
    QString line2;            // database user
    int groupId = 0;
    std::optional<unsigned int> port;
    bool isRozServer = false;

    QString dbPassword = QString::fromLatin1(kDefaultDbPassword);
    QString centralUser = QString::fromLatin1(kDefaultCentralUser);
    quint16 scrambleKey = kDefaultScrambleKey;
    QString webPage;          // the maker's page; empty opens nothing
    QString centralDatabase = QStringLiteral("revazuzo");
    // The server account that creates company databases; its password is the group's stored one.
    QString adminUser = QStringLiteral("root");
    // The first wait after five failed sign-ins of an operator, doubling with each further one.
    int signInDelayMs = 1000;
};
