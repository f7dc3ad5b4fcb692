/*
 * Reads a command's arguments once, in the constructor, into values by option name, flags and
 * positional words. Every accessor then reads those stores and turns a missing or malformed value
 * into a UsageError carrying the command's usage text. All connection settings pass through
 * reach(): any administrator option selects the administrator's account; otherwise a throwaway
 * AppContext configured from info.txt supplies the workstation's connection. openCompany() opens a
 * company and reads the central register only to reword a refusal, and readSecret() reads a
 * password from the terminal.
 */
#include "cli/core/clioptions.h"

#include "access/core/companyregister.h"
#include "app/core/appcontext.h"
#include "cli/core/commandfailure.h"
#include "ledgers/core/ledgerinput.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"

#include <QTextStream>

#include <termios.h>
#include <unistd.h>

const QStringList &CliOptions::connectionOptions()
{
    static const QStringList options = {QStringLiteral("--config-dir"), QStringLiteral("--admin-user"),
                                        QStringLiteral("--admin-socket"), QStringLiteral("--admin-password-env")};
    return options;
}

CliOptions::CliOptions(const QStringList &args, const QStringList &valued, const QStringList &flags, bool positional,
                       const QString &usage)
    : m_usage(usage)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // A valued option takes the next argument whatever it looks like, so "--name --from" makes
        // "--from" the name. A valued option given a second time, or given last with nothing after
        // it, falls through and is refused. A word with a single leading dash counts as positional
        // where positional words are allowed.
        if (valued.contains(a) && i + 1 < args.size() && !m_values.contains(a))
            m_values.insert(a, args.at(++i));
        else if (flags.contains(a) && !m_flags.contains(a))
            m_flags.insert(a);
        else if (positional && !a.startsWith(QLatin1String("--")))
            m_positional.append(a);
        else
            refuse(QStringLiteral("unknown, repeated or incomplete option: ") + a);
    }
}

void CliOptions::refuse(const QString &message) const
{
    throw UsageError(message, m_usage);
}

QString CliOptions::required(const QString &name) const
{
    // Trimmed first, so a value of only spaces counts as not given; callers receive the trimmed
    // text.
    const QString v = m_values.value(name).trimmed();
    if (v.isEmpty())
        refuse(name + QStringLiteral(" is required"));
    return v;
}

QDate CliOptions::date(const QString &name, int firstYear, int lastYear) const
{
    const QString text = required(name);
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        refuse(QStringLiteral("%1 takes a date yyyy-mm-dd, not «%2»").arg(name, text));
    // A firstYear of 0 turns the year check off. With 2000 and 2099, both 1999-12-31 and
    // 2100-01-01 are refused.
    if (firstYear > 0 && (d.year() < firstYear || d.year() > lastYear))
        refuse(QStringLiteral("%1 takes a date yyyy-mm-dd from %2 to %3").arg(name).arg(firstYear).arg(lastYear));
    return d;
}

QDate CliOptions::dateValue(const QString &name) const
{
    const QString text = value(name);
    if (text.isEmpty())
        return {};
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // This is an InputError, not a UsageError, so no usage text follows the message and the
    // refusal code applies rather than 2.
    if (!d.isValid())
        throw InputError(QStringLiteral("التاريخ %1 غير صحيح، يكتب على صورة yyyy-mm-dd").arg(text));
    return d;
}

std::pair<QDate, QDate> CliOptions::dateRange(const QString &from, const QString &to, int firstYear, int lastYear) const
{
    const QDate first = date(from, firstYear, lastYear);
    const QDate last = date(to, firstYear, lastYear);
    checkOrder(first, last);
    return {first, last};
}

void CliOptions::checkOrder(const QDate &from, const QDate &to)
{
    // An invalid date, which dateValue() gives for an option not given, skips the check, so an
    // open-ended range passes. The wording of any refusal is LedgerInput's.
    if (from.isValid() && to.isValid())
        LedgerInput::dateRange(from, to);
}

int CliOptions::integer(const QString &name) const
{
    const QString text = required(name);
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        refuse(QStringLiteral("%1 takes a whole number, not «%2»").arg(name, text));
    return v;
}

int CliOptions::integer(const QString &name, int low, int high) const
{
    bool ok = false;
    const int v = required(name).toInt(&ok);
    if (!ok || v < low || v > high)
        refuse(QStringLiteral("%1 takes a whole number from %2 to %3").arg(name).arg(low).arg(high));
    return v;
}

AppConfig CliOptions::config() const
{
    return AppConfig::load(AppConfig::configDirectory(value(QStringLiteral("--config-dir"))));
}

bool CliOptions::namesAdministrator() const
{
    return has(QStringLiteral("--admin-user")) || has(QStringLiteral("--admin-socket"))
        || has(QStringLiteral("--admin-password-env"));
}

ConnectionSettings CliOptions::administrator(const AppConfig &config) const
{
    ConnectionSettings s;
    s.user = value(QStringLiteral("--admin-user"), QStringLiteral("root"));
    const QString socket = value(QStringLiteral("--admin-socket"));
    // A socket replaces the host and port. Otherwise the host is info.txt's first line and the
    // port is the configured one, or 0 when none is set.
    if (!socket.isEmpty()) {
        s.host = QStringLiteral("localhost");
        s.socket = socket;
    } else {
        s.host = config.line1;
        s.port = config.port.value_or(0);
    }
    const QString passwordVar = value(QStringLiteral("--admin-password-env"));
    // No password is set when the option is absent, and a named variable that is unset gives an
    // empty password.
    if (!passwordVar.isEmpty())
        s.password = qEnvironmentVariable(passwordVar.toLocal8Bit().constData());
    return s;
}

ConnectionSettings CliOptions::company(const AppConfig &config) const
{
    const QString database = Checked_Identifier(required(QStringLiteral("--company")));
    ConnectionSettings s = reach(config, &AppContext::companyConnection);
    s.database = database;
    return s;
}

ConnectionSettings CliOptions::central(const AppConfig &config) const
{
    ConnectionSettings s = reach(config, &AppContext::centralConnection);
    s.database = Checked_Identifier(config.centralDatabase);
    return s;
}

void CliOptions::openCompany(Connection &company, const AppConfig &config) const
{
    constexpr unsigned int kDatabaseDenied = 1044;
    constexpr unsigned int kUnknownDatabase = 1049;
    try {
        company.open();
    } catch (const DbError &e) {
        // Only an access refusal or an unknown database is reworded; every other server error
        // passes through unchanged.
        if (e.code() != kDatabaseDenied && e.code() != kUnknownDatabase)
            throw;
        const QString database = company.settings().database;
        QList<CompanyRegister::Company> registered;
        try {
            Connection central(this->central(config));
            central.open();
            registered = CompanyRegister(central).groupCompanies(config.groupId);
        } catch (const DbError &) {
            throw e;
        }
        for (const CompanyRegister::Company &c : std::as_const(registered)) {
            // The match is case-insensitive. A registered database that the server still refuses
            // keeps the server's own error, since the problem is then access, not absence.
            if (c.compdata.compare(database, Qt::CaseInsensitive) == 0)
                throw;
        }
        throw InputError(QStringLiteral("الجهة %1 غير موجودة في سجل جهات المجموعة %2").arg(database).arg(config.groupId));
    }
}

ConnectionSettings CliOptions::reach(const AppConfig &config, Connection AppContext::*workstation) const
{
    if (namesAdministrator())
        return administrator(config);
    AppContext context;
    context.configure(config);
    return (context.*workstation).settings();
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
        // TCSAFLUSH also discards anything typed before the prompt, so early keystrokes do not
        // become part of the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (tty) {
        // The newline stands in for the unechoed Enter key. When stdin is not a terminal, as with
        // a pipe, echo is never touched and no newline is written.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
        err << '\n';
    }
    return line;
}
