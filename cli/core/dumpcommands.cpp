#include "cli/core/dumpcommands.h"

#include "access/core/companycreation.h"
#include "access/core/companyregister.h"
#include "app/core/appcontext.h"
#include "cli/core/clioptions.h"
#include "cli/core/companydump.h"
#include "cli/core/dumpscript.h"
#include "store/dberror.h"
#include "store/inputerror.h"

namespace {

const QString kCompany = QStringLiteral("--company");

std::optional<Options> parse(const QStringList &args, QSet<QString> valued, bool positional)
{
    valued.unite(kAdminOptions);
    valued.insert(kCompany);
    const auto o = parseOptions(args, valued, {}, positional);
    if (!o || o->values.value(kCompany).isEmpty())
        return std::nullopt;
    return o;
}

void configure(AppContext &context, const Options &o)
{
    context.configure(AppConfig::load(AppConfig::configDirectory(o.values.value(QStringLiteral("--config-dir")))));
}

ConnectionSettings administrator(const Options &o, AppContext &context)
{
    for (const QString &option : kAdminOptions)
        if (option != QLatin1String("--config-dir") && o.values.contains(option))
            return adminSettings(o, context.config);
    const std::optional<QString> password =
        CompanyRegister(context.centralConnection).rootPassword(context.GenGroupID, context.config.scrambleKey);
    if (!password)
        throw InputError(QStringLiteral("لم يتم تحديد كلمة المرور الرئيسية لقاعدة البيانات"));
    return CompanyCreation::adminSettings(context.centralConnection.settings(), context.config.adminUser, *password);
}

int restore(const Options &o, QTextStream &out)
{
    AppContext context;
    configure(context, o);
    const QString database = o.values.value(kCompany);
    const ConnectionSettings admin = administrator(o, context);

    CompanyCreation::Request request;
    request.name = o.values.value(QStringLiteral("--name"), database);
    CompanyCreation registration(context.centralConnection, admin, context.GenGroupID, database,
                                 CompanyCreation::workstationAccounts(context.centralConnection, context.companyConnection));
    const CompanyDump::Restored restored = CompanyDump::restore(admin, registration, request, database, o.positional.first());
    for (const QString &problem : restored.problems)
        out << database << ": " << DumpScript::oneLine(problem, 1000) << '\n';
    out << "restored into " << database << '\n';
    if (restored.registeredAs.isEmpty())
        out << "registered as company «" << request.name << "» of group " << context.GenGroupID << '\n';
    else
        out << "already registered as company «" << restored.registeredAs << "»\n";
    return 0;
}

// A refusal on one line without control characters, whatever text it quotes (a name typed,
// the server's words about a statement of the file).
template <typename Body>
int oneLineErrors(Body body)
{
    try {
        return body();
    } catch (const DbError &e) {
        throw DbError(DumpScript::oneLine(e.message(), 600), e.code(), e.sqlState());
    } catch (const UserError &e) {
        throw InputError(DumpScript::oneLine(e.message(), 600));
    }
}

} // namespace

int Backup_Command(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const auto o = parse(args, {QStringLiteral("--output")}, false);
    if (!o || o->values.value(QStringLiteral("--output")).isEmpty()) {
        err << "usage: sijallan-cli backup --company DB --output FILE [--config-dir DIR] [--admin-user USER]\n"
               "       [--admin-socket PATH] [--admin-password-env VAR]\n";
        return 2;
    }
    return oneLineErrors([&] {
        AppContext context;
        configure(context, *o);
        const QString file = o->values.value(QStringLiteral("--output"));
        CompanyDump::backup(administrator(*o, context), o->values.value(kCompany), file);
        out << "backup of " << o->values.value(kCompany) << " written to " << DumpScript::oneLine(file, 1000) << '\n';
        return 0;
    });
}

int Restore_Command(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const auto o = parse(args, {QStringLiteral("--name")}, true);
    if (!o || o->positional.size() != 1) {
        err << "usage: sijallan-cli restore --company NEWDB [--name NAME] FILE [--config-dir DIR] [--admin-user USER]\n"
               "       [--admin-socket PATH] [--admin-password-env VAR]\n";
        return 2;
    }
    return oneLineErrors([&] { return restore(*o, out); });
}