#pragma once

#include "app/core/appconfig.h"
#include "store/connectionsettings.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

class Connection;
struct AppContext;

// The one reader of every command's options: --name value, --flag and, where the command takes
// them, plain words in order. Anything else (an unknown, repeated or incomplete option) and a
// missing or malformed value is a UsageError carrying the command's usage text, so each command
// states what it takes and nothing more.
class CliOptions
{
public:
    // The connection options every command that reaches a server takes.
    static const QStringList &connectionOptions();

    CliOptions(const QStringList &args, const QStringList &valued, const QStringList &flags = {}, bool positional = false,
               const QString &usage = {});

    // A value or a flag given.
    bool has(const QString &name) const { return m_values.contains(name) || m_flags.contains(name); }
    QString value(const QString &name, const QString &fallback = {}) const { return m_values.value(name, fallback); }
    QString required(const QString &name) const;
    // yyyy-mm-dd; a year range when given (0: any).
    QDate date(const QString &name, int firstYear = 0, int lastYear = 0) const;
    // A date the command acts on (audit's range, the lock date): one that does not exist is a
    // refusal in Arabic, as the screens word it; an invalid QDate when the option is not given.
    QDate dateValue(const QString &name) const;
    // Two options as a date range: both yyyy-mm-dd (in the years given, 0: any) and in order.
    std::pair<QDate, QDate> dateRange(const QString &from, const QString &to, int firstYear = 0, int lastYear = 0) const;
    // The one rule every command applies to a range it is given: the first date not after the
    // second, refused in the listings' own words otherwise. Either end may be missing.
    static void checkOrder(const QDate &from, const QDate &to);
    int integer(const QString &name) const;
    int integer(const QString &name, int low, int high) const;
    int integer(const QString &name, int low, int high, int fallback) const
    {
        return has(name) ? integer(name, low, high) : fallback;
    }
    const QStringList &positional() const { return m_positional; }

    // Throws the UsageError of this command line.
    [[noreturn]] void refuse(const QString &message) const;

    // The configuration of --config-dir (else QAYDIX_DIR, else the default folder).
    AppConfig config() const;
    // True when an administrator's account is named; otherwise the workstation's accounts of
    // info.txt reach the databases, as the screens reach them.
    bool namesAdministrator() const;
    // The administrator's account: through the socket when one is given, else the configured
    // server, root unless --admin-user names another.
    ConnectionSettings administrator(const AppConfig &config) const;
    // The company of --company, through the administrator's account when one is named, else
    // through the workstation's company connection.
    ConnectionSettings company(const AppConfig &config) const;
    // The central register, likewise.
    ConnectionSettings central(const AppConfig &config) const;
    // Opens `company`, set to company()'s settings. A database the server will not let it reach
    // that the register of the configured group does not hold is refused as no company of the
    // group, not as the server's refusal of the account.
    void openCompany(Connection &company, const AppConfig &config) const;

private:
    // The administrator's account when one is named, else the workstation's connection.
    ConnectionSettings reach(const AppConfig &config, Connection AppContext::*workstation) const;

    QHash<QString, QString> m_values;
    QSet<QString> m_flags;
    QStringList m_positional;
    QString m_usage;
};

// Reads a line from the terminal without echoing it.
QString readSecret(const QString &prompt);
