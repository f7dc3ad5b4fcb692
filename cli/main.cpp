/*
 * Runs the command-line tool. main builds the application object and passes the arguments after
 * the program name to dispatch through Run_Command, then flushes both streams and returns the
 * code. dispatch takes the first word as the command: help and version print directly; words, init
 * and schema are handled in this file; report, company and operator go to their own modules;
 * anything else is offered to Books_Command before the usage error. Every handler writes through
 * the same two function-local static streams.
 */
#include "app/core/appconfig.h"
#include "cli/core/companycommand.h"
#include "cli/core/operatorcommand.h"
#include "cli/core/reportcommand.h"
#include "cli/core/bookscommands.h"
#include "cli/core/clihelp.h"
#include "cli/core/clioptions.h"
#include "cli/core/commandfailure.h"
#include "cli/core/serverinitialiser.h"
#include "app/core/appversion.h"
#include "store/amountwords.h"
#include "store/bookcalendar.h"
#include "store/companyschema.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// The stream is created on first use and shared by every handler. QTextStream buffers its writes,
// so main flushes it before returning.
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

// It throws instead of returning, which lets dispatch end with a call to it.
[[noreturn]] void usage()
{
    throw UsageError({}, CliHelp::synopsis());
}

// Exactly one argument, the amount, is accepted. Any other count is a usage error carrying the
// words synopsis.
int words(const QStringList &args)
{
    if (args.size() != 1)
        throw UsageError({}, QStringLiteral("usage: sijallan-cli words AMOUNT\n"));
    const QString words = Amount_In_Words(args.first());
    // A refusal, not words: a script must not print it on a cheque.
    if (words == Amount_Words_Refusal())
        throw InputError(words);
    out() << words << '\n';
    return 0;
}

int init(const QStringList &args)
{
    // init accepts the connection options, four options that take values and three flags.
    const CliOptions o(args,
                       CliOptions::connectionOptions()
                           + QStringList{QStringLiteral("--company-db"), QStringLiteral("--operator"),
                                         QStringLiteral("--data-dir"), QStringLiteral("--year")},
                       {QStringLiteral("--private-instance"), QStringLiteral("--no-demo"), QStringLiteral("--rekey-accounts")},
                       false, CliHelp::synopsis());
    const AppConfig config = o.config();
    InitOptions options;
    options.admin = o.administrator(config);
    // --company-db falls back to the default already in InitOptions.
    options.companyDb = o.value(QStringLiteral("--company-db"), options.companyDb);
    options.operatorName = o.value(QStringLiteral("--operator"));
    options.privateInstance = o.has(QStringLiteral("--private-instance"));
    options.rekeyAccounts = o.has(QStringLiteral("--rekey-accounts"));
    // The demo entries are on unless --no-demo is given.
    options.demo = !o.has(QStringLiteral("--no-demo"));
    options.dataDir = o.value(QStringLiteral("--data-dir"));
    // --year is read only when given, so otherwise year stays 0.
    if (o.has(QStringLiteral("--year")))
        options.year = o.integer(QStringLiteral("--year"), BookCalendar::kFirstYear, BookCalendar::kLastYear);
    // The initialiser is a temporary that runs straight away and writes its progress to standard
    // output.
    ServerInitialiser(config, options, readSecret).run(out());
    return 0;
}

int schema(const QStringList &args)
{
    // The company name must pass Checked_Identifier before it is used as the database name.
    const CliOptions o(args, CliOptions::connectionOptions() + QStringList{QStringLiteral("--company")},
                       {QStringLiteral("--empty-rights")}, false, CliHelp::synopsis());
    const QString database = o.required(QStringLiteral("--company"));
    ConnectionSettings settings = o.administrator(o.config());
    settings.database = Checked_Identifier(database);
    Connection company(settings);
    company.open();
    // Only on the administrator's word: every operator of an older release is free again.
    if (o.has(QStringLiteral("--empty-rights")))
        CompanySchema::createEmptyRights(company);
    // Whatever wrote the ledger since, the kept totals leave this command exact.
    const TableKeys::Report report = CompanySchema::create(company, CompanySchema::Totals::Recompute);
    // Changes are printed before problems, each prefixed with the database name, followed by one
    // closing line.
    for (const QString &note : report.changes + report.problems)
        out() << settings.database << ": " << note << '\n';
    out() << "company " << settings.database << " up to date\n";
    return 0;
}

// Help, version and the commands handled here are checked first. When Books_Command returns no
// value the word is not one of its commands, and control falls through to usage.
int dispatch(QStringList args)
{
    if (args.isEmpty())
        usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out() << CliHelp::full();
        return 0;
    }
    if (command == QLatin1String("--version")) {
        out() << "sijallan-cli " << GetAppVersion() << '\n';
        return 0;
    }
    if (command == QLatin1String("words"))
        return words(args);
    if (command == QLatin1String("init"))
        return init(args);
    if (command == QLatin1String("schema"))
        return schema(args);
    if (command == QLatin1String("report"))
        return ReportCommand().run(args, out(), err());
    if (command == QLatin1String("company"))
        return Company_Command(args, out(), err());
    if (command == QLatin1String("operator"))
        return Operator_Command(args, out(), err(), readSecret);
    if (const auto books = Books_Command(command, args, out(), err()))
        return *books;
    usage();
}

} // namespace

int main(int argc, char *argv[])
{
    // Reports lay out text, which needs fonts: a GUI-less application of its own.
    const std::unique_ptr<QCoreApplication> app = argc > 1 && qstrcmp(argv[1], "report") == 0
        ? Report_Application(argc, argv)
        : std::make_unique<QCoreApplication>(argc, argv);
    // The program name is dropped, so args starts at the command word.
    const QStringList args = QCoreApplication::arguments().mid(1);
    // The check reports what it found with 1, so a check that could not run gives 2.
    const int refusal = !args.isEmpty() && args.first() == QLatin1String("check") ? 2 : 1;
    const int code = Run_Command(err(), [&args] { return dispatch(args); }, refusal);
    // The streams are function-local statics, so they are flushed here rather than left to the end
    // of the program.
    out().flush();
    err().flush();
    return code;
}
