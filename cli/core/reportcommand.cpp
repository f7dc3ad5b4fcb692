#include "cli/core/reportcommand.h"

#include "cli/core/assetreports.h"
#include "cli/core/statementreports.h"

#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "app/core/configerror.h"
#include "cli/core/ledgerreportcommands.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"

#include <QFile>
#include <QGuiApplication>

namespace {

const QStringList kCommonOptions = {QStringLiteral("--config-dir"), QStringLiteral("--company"),
                                    QStringLiteral("--format"), QStringLiteral("--output")};

// The register's name and footer of the company; its database name when the register is out of reach.
ReportHeadingText headingFor(AppContext &context, const QString &database)
{
    ReportHeadingText heading{database, {}};
    try {
        Query q(context.centralConnection);
        q.add(QStringLiteral("Select CompName, cfooter from portfolio where upper(compdata)= :x1"));
        q.bindText(QStringLiteral("x1"), database.toUpper());
        q.open();
        if (!q.isEmpty()) {
            heading.companyName = q.field(QStringLiteral("CompName")).toString();
            heading.footer = q.field(QStringLiteral("cfooter")).toString();
        }
    } catch (const DbError &) {
        // A report of the company's own books does not need the register.
    }
    return heading;
}

} // namespace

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

void ReportCommand::help(QTextStream &out) const
{
    out << "usage: sijallan-cli report NAME --company DB [options] [--format csv|xlsx|pdf] [--output FILE]\n"
           "       [--config-dir DIR]\n"
           "CSV goes to standard output unless --output names a file; xlsx and pdf need --output.\n\n";
    for (const ReportCommandEntry &r : m_reports) {
        out << "  " << r.name << "  " << r.summary << '\n';
        static const QHash<QString, QString> kPlaceholders = {
            {QStringLiteral("--from"), QStringLiteral("YYYY-MM-DD")}, {QStringLiteral("--to"), QStringLiteral("YYYY-MM-DD")},
            {QStringLiteral("--date"), QStringLiteral("YYYY-MM-DD")}, {QStringLiteral("--year"), QStringLiteral("Y")},
            {QStringLiteral("--month"), QStringLiteral("M")},         {QStringLiteral("--account"), QStringLiteral("A")},
            {QStringLiteral("--level"), QStringLiteral("N")},         {QStringLiteral("--listing"), QStringLiteral("balance|lines")},
            {QStringLiteral("--sort"), QStringLiteral("FIELD")}};
        QStringList options;
        for (const QString &o : r.options)
            options << QStringLiteral("[%1 %2]").arg(o, kPlaceholders.value(o, o.mid(2).toUpper()));
        for (const QString &f : r.flags)
            options << QStringLiteral("[%1]").arg(f);
        if (!options.isEmpty())
            out << "      " << options.join(QLatin1Char(' ')) << '\n';
    }
    out << AssetReports::usage();
    out << Statement_Report_Usage();
    out.flush();
}

int ReportCommand::run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        help(args.isEmpty() ? err : out);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.first();
    // The asset and statement families read their own options; the ledger table reads the rest.
    if (AssetReports::handles(name))
        return AssetReports::run(name, args.mid(1), out, err);
    if (const std::optional<int> code = Run_Statement_Report(name, args.mid(1), out, err))
        return *code;
    for (const ReportCommandEntry &r : m_reports) {
        if (r.name == name)
            return produce(r, args.mid(1), out, err);
    }
    err << "unknown report: " << name << " (sijallan-cli report --help lists them)\n";
    err.flush();
    return 2;
}

int ReportCommand::produce(const ReportCommandEntry &report, const QStringList &args, QTextStream &out, QTextStream &err)
{
    auto fail = [&err](const QString &message, int code) {
        err << message << '\n';
        err.flush();
        return code;
    };
    ReportOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--help")) {
            help(out);
            return 0;
        }
        if ((kCommonOptions.contains(a) || report.options.contains(a)) && i + 1 < args.size())
            options.values.insert(a, args.at(++i));
        else if (report.flags.contains(a))
            options.flags.insert(a);
        else
            return fail(QStringLiteral("unknown or incomplete option for report %1: %2").arg(report.name, a), 2);
    }
    const QString format = options.values.value(QStringLiteral("--format"), QStringLiteral("csv"));
    const QString output = options.value(QStringLiteral("--output"));
    if (format != QLatin1String("csv") && format != QLatin1String("xlsx") && format != QLatin1String("pdf"))
        return fail(QStringLiteral("--format takes csv, xlsx or pdf, not %1").arg(format), 2);
    if (format != QLatin1String("csv") && output.isEmpty())
        return fail(QStringLiteral("--format %1 needs --output FILE").arg(format), 2);
    if (!options.has(QStringLiteral("--company")))
        return fail(QStringLiteral("missing --company DB"), 2);

    try {
        const QString database = Checked_Identifier(options.value(QStringLiteral("--company")));
        AppContext context;
        context.configure(AppConfig::load(AppConfig::configDirectory(options.value(QStringLiteral("--config-dir")))));
        ConnectionSettings settings = context.companyConnection.settings();
        settings.database = database;
        Connection company(settings);
        company.open();
        const ReportHeadingText heading = format == QLatin1String("pdf") ? headingFor(context, database)
                                                                         : ReportHeadingText{database, {}};
        const ReportOutput result = report.run(company, options, heading);

        if (format == QLatin1String("xlsx")) {
            result.writeXlsx(output);
        } else if (format == QLatin1String("pdf")) {
            if (!result.writePdf || !result.writePdf(output))
                return fail(QStringLiteral("cannot write %1").arg(output), 1);
        } else if (output.isEmpty()) {
            result.writeCsv(out);
        } else {
            QFile file(output);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return fail(QStringLiteral("cannot write %1: %2").arg(output, file.errorString()), 1);
            QTextStream csv(&file);
            csv.setEncoding(QStringConverter::Utf8);
            result.writeCsv(csv);
        }
        return 0;
    } catch (const InputError &e) {
        return fail(e.message(), 1);
    } catch (const DbError &e) {
        return fail(e.message().simplified(), 1);
    } catch (const ConfigError &e) {
        return fail(e.message().simplified(), 1);
    }
}

int Report_Main(int argc, char **argv)
{
    // Laying out a report measures text, which needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notices (e.g. about the runtime directory) would crowd the one line a failure prints.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            QTextStream(stderr) << message << '\n';
    });
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return ReportCommand().run(QCoreApplication::arguments().mid(2), out, err);
}
