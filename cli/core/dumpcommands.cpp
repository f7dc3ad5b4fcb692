/*
 * Runs the backup and restore commands. Each one parses its options with --company required, loads
 * the configuration into an AppContext and works out the administrator's connection, then hands
 * the work to CompanyDump. Backup writes one file. Restore loads one file into the named database
 * and registers it through CompanyCreation. Every line the dump code returns is printed before a
 * closing summary, and 0 is returned; a missing stored password throws InputError.
 */
#include "cli/core/dumpcommands.h"

#include "access/core/companycreation.h"
#include "access/core/companyregister.h"
#include "app/core/appcontext.h"
#include "cli/core/clioptions.h"
#include "cli/core/commandfailure.h"
#include "cli/core/companydump.h"
#include "cli/core/dumpscript.h"
#include "store/inputerror.h"

namespace {

const QString kCompany = QStringLiteral("--company");

// The accepted valued options are the connection options, the command's own and --company. The
// result of required() is dropped here, so the call serves only to refuse a command without
// --company; callers read the value later with value().
CliOptions parse(const QStringList &args, const QStringList &valued, bool positional, const QString &usage)
{
    CliOptions o(args, CliOptions::connectionOptions() + valued + QStringList{kCompany}, {}, positional, usage);
    o.required(kCompany);
    return o;
}

// Options that name an administrator take precedence. Otherwise the group's stored root password,
// read with the configured scramble key, is paired with the admin_user setting over the central
// connection's settings.
ConnectionSettings administrator(const CliOptions &o, AppContext &context)
{
    if (o.namesAdministrator())
        return o.administrator(context.config);
    const std::optional<QString> password =
        CompanyRegister(context.centralConnection).rootPassword(context.GenGroupID, context.config.scrambleKey);
    if (!password)
        throw InputError(QStringLiteral("لم يتم تحديد كلمة المرور الرئيسية لقاعدة البيانات"));
    return CompanyCreation::adminSettings(context.centralConnection.settings(), context.config.adminUser, *password);
}

// The company name defaults to the database name. An empty registeredAs means a new register entry
// was made; otherwise it holds the name the database was already registered under.
int restore(const CliOptions &o, QTextStream &out)
{
    AppContext context;
    context.configure(o.config());
    const QString database = o.value(kCompany);
    const ConnectionSettings admin = administrator(o, context);

    CompanyCreation::Request request;
    request.name = o.value(QStringLiteral("--name"), database);
    CompanyCreation registration(context.centralConnection, admin, context.GenGroupID, database,
                                 CompanyCreation::workstationAccounts(context.centralConnection, context.companyConnection));
    const CompanyDump::Restored restored = CompanyDump::restore(admin, registration, request, database, o.positional().first());
    for (const QString &line : restored.removed)
        out << line << '\n';
    // Each problem is prefixed with the database and flattened by One_Line so it stays on one
    // output line.
    for (const QString &problem : restored.problems)
        out << database << ": " << One_Line(problem, 1000) << '\n';
    out << "restored into " << database << '\n';
    if (restored.registeredAs.isEmpty())
        out << "registered as company «" << request.name << "» of group " << context.GenGroupID << '\n';
    else
        out << "already registered as company «" << restored.registeredAs << "»\n";
    return 0;
}

} // namespace

int Backup_Command(const QStringList &args, QTextStream &out, QTextStream &)
{
    const CliOptions o = parse(args, {QStringLiteral("--output")}, false,
                               QStringLiteral("usage: sijallan-cli backup --company DB --output FILE [--config-dir DIR] [--admin-user USER]\n"
                                              "       [--admin-socket PATH] [--admin-password-env VAR]\n"));
    const QString file = o.required(QStringLiteral("--output"));
    AppContext context;
    context.configure(o.config());
    // administrator() runs after configure(), because it reads the config and central connection
    // that the context sets up.
    for (const QString &line : CompanyDump::backup(administrator(o, context), o.value(kCompany), file))
        out << line << '\n';
    out << "backup of " << o.value(kCompany) << " written to " << One_Line(file, 1000) << '\n';
    return 0;
}

int Restore_Command(const QStringList &args, QTextStream &out, QTextStream &)
{
    const CliOptions o = parse(args, {QStringLiteral("--name")}, true,
                               QStringLiteral("usage: sijallan-cli restore --company NEWDB [--name NAME] FILE [--config-dir DIR] [--admin-user USER]\n"
                                              "       [--admin-socket PATH] [--admin-password-env VAR]\n"));
    // positional().first() in restore() relies on this check for exactly one file.
    if (o.positional().size() != 1)
        o.refuse(QStringLiteral("restore takes one file"));
    return restore(o, out);
}
