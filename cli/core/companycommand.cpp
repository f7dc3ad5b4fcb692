#include "cli/core/companycommand.h"

#include "access/core/companycreation.h"
#include "access/core/companyregister.h"
#include "app/core/appcontext.h"
#include "store/inputerror.h"

#include <QHash>

namespace {

int usage(QTextStream &err)
{
    err << "usage: sijallan-cli company create --from DB --name NAME [--english-name TEXT] [--header TEXT]\n"
           "                                  [--footer TEXT] [--config-dir DIR]\n"
           "       sijallan-cli company list [--config-dir DIR]\n";
    err.flush();
    return 2;
}

bool parse(const QStringList &args, const QStringList &known, QHash<QString, QString> &values)
{
    for (qsizetype i = 0; i < args.size(); i += 2) {
        if (!known.contains(args.at(i)) || i + 1 >= args.size())
            return false;
        values.insert(args.at(i), args.at(i + 1));
    }
    return true;
}

void configure(AppContext &context, const QHash<QString, QString> &values)
{
    context.configure(AppConfig::load(AppConfig::configDirectory(values.value(QStringLiteral("--config-dir")))));
}

int list(AppContext &context, QTextStream &out)
{
    for (const CompanyRegister::Company &c : CompanyRegister(context.centralConnection).groupCompanies(context.GenGroupID))
        out << c.compid << '\t' << c.compdata << '\t' << c.compname << '\t' << c.compename << '\n';
    out.flush();
    return 0;
}

int create(AppContext &context, const QHash<QString, QString> &values, QTextStream &out)
{
    const QString source = values.value(QStringLiteral("--from"));
    const std::optional<QString> password =
        CompanyRegister(context.centralConnection).rootPassword(context.GenGroupID, context.config.scrambleKey);
    if (!password)
        throw InputError(QStringLiteral("لم يتم تحديد كلمة المرور الرئيسية لقاعدة البيانات"));

    // The program's company account signs in to the source, as a workstation does.
    ConnectionSettings companySettings = context.companyConnection.settings();
    companySettings.database = source;
    context.companyConnection.setSettings(companySettings);
    const QStringList grantees = CompanyCreation::workstationAccounts(context.centralConnection, context.companyConnection);

    CompanyCreation::Request request;
    request.sourceData = source;
    request.name = values.value(QStringLiteral("--name"));
    request.englishName = values.value(QStringLiteral("--english-name"));
    request.header = values.value(QStringLiteral("--header"));
    request.footer = values.value(QStringLiteral("--footer"));
    CompanyCreation creation(context.centralConnection,
                             CompanyCreation::adminSettings(context.centralConnection.settings(), context.config.adminUser, *password),
                             context.GenGroupID, source, grantees);
    out << "company " << creation.create(request) << " created\n";
    out.flush();
    return 0;
}

} // namespace

int Company_Command(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.isEmpty())
        return usage(err);
    const QString action = args.first();
    QHash<QString, QString> values;
    AppContext context;
    if (action == QLatin1String("list")) {
        if (!parse(args.mid(1), {QStringLiteral("--config-dir")}, values))
            return usage(err);
        configure(context, values);
        return list(context, out);
    }
    if (action == QLatin1String("create")) {
        const QStringList known{QStringLiteral("--from"), QStringLiteral("--name"), QStringLiteral("--english-name"),
                                QStringLiteral("--header"), QStringLiteral("--footer"), QStringLiteral("--config-dir")};
        if (!parse(args.mid(1), known, values) || !values.contains(QStringLiteral("--from")) ||
            !values.contains(QStringLiteral("--name")))
            return usage(err);
        configure(context, values);
        return create(context, values, out);
    }
    return usage(err);
}
