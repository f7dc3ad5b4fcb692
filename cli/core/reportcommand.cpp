#include "cli/core/reportcommand.h"

#include "cli/core/assetreports.h"
#include "cli/core/commandfailure.h"
#include "cli/core/statementreports.h"

#include "access/core/companyregister.h"
#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "cli/core/ledgerreportcommands.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/transaction.h"

#include <QFile>
#include <QGuiApplication>

#include <algorithm>

namespace {

const QStringList kCommonOptions = {QStringLiteral("--config-dir"), QStringLiteral("--company"),
                                    QStringLiteral("--format"), QStringLiteral("--output")};

} // namespace

QString ReportCommand::placeholder(const QString &option)
{
    static const QHash<QString, QString> kPlaceholders = {
        {QStringLiteral("--from"), QStringLiteral("YYYY-MM-DD")}, {QStringLiteral("--to"), QStringLiteral("YYYY-MM-DD")},
        {QStringLiteral("--date"), QStringLiteral("YYYY-MM-DD")}, {QStringLiteral("--year"), QStringLiteral("Y")},
        {QStringLiteral("--month"), QStringLiteral("M")},         {QStringLiteral("--account"), QStringLiteral("A")},
        {QStringLiteral("--level"), QStringLiteral("N")},         {QStringLiteral("--listing"), QStringLiteral("balance|lines")},
        {QStringLiteral("--sort"), QStringLiteral("FIELD")}};
    return kPlaceholders.value(option, option.mid(2).toUpper());
}

ReportHeadingText Report_Heading(AppContext &context, const QString &database)
{
    try {
        for (const CompanyRegister::Company &c : CompanyRegister(context.centralConnection).groupCompanies(context.GenGroupID)) {
            if (c.compdata.compare(database, Qt::CaseInsensitive) == 0)
                return {c.compname, c.cfooter};
        }
    } catch (const DbError &) {
        // A report of the company's own books does not need the register.
    }
    return {database, {}};
}

QString ReportOptions::required(const QString &name) const
{
    if (!has(name) || value(name).trimmed().isEmpty())
        throw InputError(QStringLiteral("missing %1").arg(name));
    return value(name).trimmed();
}

QDate ReportOptions::date(const QString &name) const
{
    const QString text = required(name);
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw InputError(QStringLiteral("%1 takes a date written YYYY-MM-DD, not «%2»").arg(name, text));
    return d;
}

int ReportOptions::integer(const QString &name) const
{
    const QString text = required(name);
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        throw InputError(QStringLiteral("%1 takes a whole number, not «%2»").arg(name, text));
    return v;
}

std::vector<ReportCommandEntry> ReportCommand::allReports()
{
    std::vector<ReportCommandEntry> all;
    for (auto &entry : Ledger_Report_Commands())
        all.push_back(std::move(entry));
    return all;
}

ReportCommand::ReportCommand(std::vector<ReportCommandEntry> reports)
    : m_reports(std::move(reports))
{
}

QString ReportCommand::usageOf(const ReportCommandEntry &r)
{
    QStringList options;
    for (const QString &o : r.options)
        options << QStringLiteral("[%1 %2]").arg(o, placeholder(o));
    for (const QString &f : r.flags)
        options << QStringLiteral("[%1]").arg(f);
    return QStringLiteral("  report %1 --company DB %2\n      %3\n").arg(r.name, options.join(QLatin1Char(' ')), r.summary);
}

void ReportCommand::help(QTextStream &out) const
{
    out << "usage: sijallan-cli report NAME --company DB [options] [--format csv|xlsx|pdf] [--output FILE]\n"
           "       [--config-dir DIR]\n"
           "CSV goes to standard output unless --output names a file; xlsx and pdf need --output.\n"
           "sijallan-cli report NAME --help shows the options of one report.\n\n";
    for (const ReportCommandEntry &r : m_reports)
        out << usageOf(r);
    out << AssetReports::usage();
    for (const QString &name : Statement_Report_Names())
        out << Statement_Report_Usage(name);
    out.flush();
}

int ReportCommand::run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        help(args.isEmpty() ? err : out);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.first();
    const QStringList options = args.mid(1);
    const auto entry = std::find_if(m_reports.begin(), m_reports.end(),
                                    [&name](const ReportCommandEntry &r) { return r.name == name; });
    if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
        QString usage;
        if (AssetReports::handles(name))
            usage = AssetReports::usage(name);
        else if (Statement_Report_Names().contains(name))
            usage = Statement_Report_Usage(name);
        else if (entry != m_reports.end())
            usage = usageOf(*entry);
        else
            throw UsageError(QStringLiteral("unknown report: %1 (sijallan-cli report --help lists them)").arg(name));
        out << "usage:\n" << usage.replace(QStringLiteral("  report "), QStringLiteral("  sijallan-cli report "))
            << "  every report also takes [--format csv|xlsx|pdf] [--output FILE] [--config-dir DIR]\n";
        out.flush();
        return 0;
    }
    // The asset and statement families read their own options; the ledger table reads the rest.
    if (AssetReports::handles(name))
        return AssetReports::run(name, options, out);
    if (const std::optional<int> code = Run_Statement_Report(name, options, out))
        return *code;
    if (entry != m_reports.end())
        return produce(*entry, options, out);
    throw UsageError(QStringLiteral("unknown report: %1 (sijallan-cli report --help lists them)").arg(name));
}

int ReportCommand::produce(const ReportCommandEntry &report, const QStringList &args, QTextStream &out)
{
    ReportOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if ((kCommonOptions.contains(a) || report.options.contains(a)) && i + 1 < args.size())
            options.values.insert(a, args.at(++i));
        else if (report.flags.contains(a))
            options.flags.insert(a);
        else
            throw UsageError(QStringLiteral("unknown or incomplete option for report %1: %2").arg(report.name, a));
    }
    const QString format = options.values.value(QStringLiteral("--format"), QStringLiteral("csv"));
    const QString output = options.value(QStringLiteral("--output"));
    if (format != QLatin1String("csv") && format != QLatin1String("xlsx") && format != QLatin1String("pdf"))
        throw UsageError(QStringLiteral("--format takes csv, xlsx or pdf, not %1").arg(format));
    if (format != QLatin1String("csv") && output.isEmpty())
        throw UsageError(QStringLiteral("--format %1 needs --output FILE").arg(format));
    if (!options.has(QStringLiteral("--company")))
        throw UsageError(QStringLiteral("missing --company DB"));

    const QString database = Checked_Identifier(options.value(QStringLiteral("--company")));
    AppContext context;
    context.configure(AppConfig::load(AppConfig::configDirectory(options.value(QStringLiteral("--config-dir")))));
    ConnectionSettings settings = context.companyConnection.settings();
    settings.database = database;
    Connection company(settings);
    company.open();
    const ReportHeadingText heading = format == QLatin1String("pdf") ? Report_Heading(context, database)
                                                                     : ReportHeadingText{database, {}};
    // Totals, counts and every page of a long listing read one state of the books, whatever
    // a workstation registers meanwhile.
    company.execute(QStringLiteral("Set Transaction Isolation Level Repeatable Read"));
    Transaction snapshot(company, Transaction::Start::WithCallersStatement);
    company.execute(QStringLiteral("Start Transaction With Consistent Snapshot"));
    const ReportOutput result = report.run(company, options, heading);

    if (format == QLatin1String("xlsx")) {
        result.writeXlsx(output);
    } else if (format == QLatin1String("pdf")) {
        if (!result.writePdf || !result.writePdf(output))
            throw InputError(QStringLiteral("cannot write %1").arg(output));
    } else if (output.isEmpty()) {
        result.writeCsv(out);
    } else {
        QFile file(output);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw InputError(QStringLiteral("cannot write %1: %2").arg(output, file.errorString()));
        QTextStream csv(&file);
        csv.setEncoding(QStringConverter::Utf8);
        result.writeCsv(csv);
    }
    snapshot.commit();
    return 0;
}

std::unique_ptr<QCoreApplication> Report_Application(int &argc, char **argv)
{
    // Qt's own notices (e.g. about the runtime directory) would crowd the one line a failure prints.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            QTextStream(stderr) << One_Line(message) << '\n';
    });
    // Laying out a PDF measures text, which needs fonts but no screen; a CSV or a sheet needs
    // neither, and starts sooner without them.
    bool printed = false;
    for (int i = 1; i + 1 < argc; ++i)
        printed = printed || (qstrcmp(argv[i], "--format") == 0 && qstrcmp(argv[i + 1], "pdf") == 0);
    if (!printed)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}
