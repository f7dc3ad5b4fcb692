#include "app/core/appconfig.h"
#include "cli/core/companycommand.h"
#include "cli/core/operatorcommand.h"
#include "cli/core/reportcommand.h"
#include "cli/core/bookscommands.h"
#include "cli/core/clioptions.h"
#include "cli/core/serverinitialiser.h"
#include "app/core/configerror.h"
#include "store/amountwords.h"
#include "store/companyschema.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

int usage()
{
    err() << "usage: sijallan-cli <command> [options]\n"
             "  init [--config-dir DIR] [--admin-user USER] [--admin-socket PATH]\n"
             "       [--admin-password-env VAR] [--company-db NAME] [--operator NAME]\n"
             "       [--private-instance] [--no-demo] [--rekey-accounts]\n"
             "  words AMOUNT\n"
             "  schema --company DB [--config-dir DIR] [--admin-user USER] [--admin-socket PATH]\n"
             "       [--admin-password-env VAR] [--empty-rights]\n"
             "  report NAME --company DB [options]   (report --help lists the reports)\n"
             "  company create --from DB --name NAME [--english-name T] [--header T] [--footer T]\n"
             "  company list\n"
             "  operator add|remove|password NAME\n"
             "  operator list [--company DB]\n"
             "  check --company DB\n"
             "  audit --company DB [--from yyyy-mm-dd] [--to yyyy-mm-dd]\n"
             "  backup --company DB --output FILE\n"
             "  restore --company NEWDB FILE\n"
             "  import-entries --company DB --operator NAME FILE\n"
             "  (these five take the connection options of schema)\n";
    err().flush();
    return 2;
}

int words(const QStringList &args)
{
    if (args.size() != 1) {
        err() << "usage: sijallan-cli words AMOUNT\n";
        return 2;
    }
    out() << Amount_In_Words(args.first()) << '\n';
    return 0;
}

int init(const QStringList &args)
{
    QSet<QString> valued = kAdminOptions;
    valued.unite({QStringLiteral("--company-db"), QStringLiteral("--operator"), QStringLiteral("--data-dir"),
                  QStringLiteral("--year")});
    const auto o = parseOptions(args, valued, {QStringLiteral("--private-instance"), QStringLiteral("--no-demo"),
                                               QStringLiteral("--rekey-accounts")});
    if (!o)
        return usage();
    const AppConfig config = AppConfig::load(AppConfig::configDirectory(o->values.value(QStringLiteral("--config-dir"))));
    InitOptions options;
    options.admin = adminSettings(*o, config);
    options.companyDb = o->values.value(QStringLiteral("--company-db"), options.companyDb);
    options.operatorName = o->values.value(QStringLiteral("--operator"));
    options.privateInstance = o->flags.contains(QStringLiteral("--private-instance"));
    options.rekeyAccounts = o->flags.contains(QStringLiteral("--rekey-accounts"));
    options.demo = !o->flags.contains(QStringLiteral("--no-demo"));
    options.dataDir = o->values.value(QStringLiteral("--data-dir"));
    if (o->values.contains(QStringLiteral("--year"))) {
        bool ok = false;
        options.year = o->values.value(QStringLiteral("--year")).toInt(&ok);
        if (!ok || options.year < 2000 || options.year > 2099) {
            err() << "--year takes a year from 2000 to 2099\n";
            return 2;
        }
    }
    ServerInitialiser(config, options, readSecret).run(out());
    return 0;
}

int schema(const QStringList &args)
{
    QSet<QString> valued = kAdminOptions;
    valued.insert(QStringLiteral("--company"));
    const auto o = parseOptions(args, valued, {QStringLiteral("--empty-rights")});
    if (!o || !o->values.contains(QStringLiteral("--company")))
        return usage();
    const AppConfig config = AppConfig::load(AppConfig::configDirectory(o->values.value(QStringLiteral("--config-dir"))));
    ConnectionSettings settings = adminSettings(*o, config);
    settings.database = Checked_Identifier(o->values.value(QStringLiteral("--company")));
    Connection company(settings);
    company.open();
    // Only on the administrator's word: every operator of an older release is free again.
    if (o->flags.contains(QStringLiteral("--empty-rights")))
        CompanySchema::createEmptyRights(company);
    // Whatever wrote the ledger since, the kept totals leave this command exact.
    const TableKeys::Report report = CompanySchema::create(company, CompanySchema::Totals::Recompute);
    for (const QString &note : report.changes + report.problems)
        out() << settings.database << ": " << note << '\n';
    out() << "company " << settings.database << " up to date\n";
    return 0;
}


} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "report") == 0)
        return Report_Main(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("words"))
            return words(args);
        if (command == QLatin1String("init"))
            return init(args);
        if (command == QLatin1String("schema"))
            return schema(args);
        if (command == QLatin1String("company"))
            return Company_Command(args, out(), err());
        if (command == QLatin1String("operator"))
            return Operator_Command(args, out(), err(), readSecret);
        if (const auto books = Books_Command(command, args, out(), err()))
            return *books;
        return usage();
    } catch (const InputError &e) {
        err() << e.message() << '\n';
        return 1;
    } catch (const DbError &e) {
        err() << e.message() << '\n';
        return 1;
    } catch (const ConfigError &e) {
        err() << e.message() << '\n';
        return 1;
    }
}
