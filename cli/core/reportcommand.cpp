/*
 * Dispatches "sijallan-cli report". The ReportCommand table joins the ledger, asset and statement
 * families, and run() either prints help or finds the entry by name. produce() accepts the options
 * of all forms, checks format and output, and lets formOf pick the form and refuse the rest. It
 * then opens the company, finds the heading and writes the entry's ReportOutput inside a snapshot
 * transaction. usageOf and placeholder build help text from that same form table.
 * Report_Application picks a core or GUI application from argv before any of this runs.
 */
#include "cli/core/reportcommand.h"

#include "cli/core/assetreports.h"
#include "cli/core/commandfailure.h"
#include "cli/core/ledgerreportcommands.h"
#include "cli/core/statementreports.h"

#include "access/core/companyregister.h"
#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/transaction.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// What every report takes: where its books are, how they are reached and where the output goes.
QStringList commonOptions()
{
    // CliOptions' connection options plus the four options every report shares. produce() adds
    // every form's own options to these.
    return CliOptions::connectionOptions()
        + QStringList{QStringLiteral("--company"), QStringLiteral("--format"), QStringLiteral("--output"),
                      QStringLiteral("--company-name")};
}
const QString kCommonUsage = QStringLiteral("[--format csv|xlsx|pdf] [--output FILE] [--company-name TEXT] [connection options]");

} // namespace

QString ReportCommand::placeholder(const QString &option)
{
    static const QHash<QString, QString> kPlaceholders = {
        {QStringLiteral("--from"), QStringLiteral("YYYY-MM-DD")}, {QStringLiteral("--to"), QStringLiteral("YYYY-MM-DD")},
        {QStringLiteral("--date"), QStringLiteral("YYYY-MM-DD")}, {QStringLiteral("--year"), QStringLiteral("Y")},
        {QStringLiteral("--month"), QStringLiteral("M")},         {QStringLiteral("--account"), QStringLiteral("A")},
        {QStringLiteral("--level"), QStringLiteral("N")},         {QStringLiteral("--listing"), QStringLiteral("balance|lines")},
        {QStringLiteral("--sort"), QStringLiteral("FIELD")},        {QStringLiteral("--owner"), QStringLiteral("DEPTID")}};
    // An option with no entry falls back to its name without the two dashes, upper-cased. For
    // example, "--rate" shows as "RATE".
    return kPlaceholders.value(option, option.mid(2).toUpper());
}

ReportHeadingText Report_Heading(AppContext &context, const QString &database)
{
    // A DbError from the register is swallowed. That case, and a find() that yields no row, both
    // fall through to the database name with an empty footer.
    try {
        if (const auto row = CompanyRegister(context.centralConnection).find(database))
            return {row->compname, row->cfooter};
    } catch (const DbError &) {
        // A report of the company's own books does not need the register.
    }
    return {database, {}};
}

std::vector<ReportCommandEntry> ReportCommand::allReports()
{
    std::vector<ReportCommandEntry> all;
    // Families are appended ledger, asset, statement. help lists them in this order, and run's
    // find_if takes the first entry with a name, so an earlier family wins a duplicated name.
    for (auto family : {Ledger_Report_Commands, Asset_Report_Commands, Statement_Report_Commands}) {
        for (auto &entry : family())
            all.push_back(std::move(entry));
    }
    return all;
}

ReportCommand::ReportCommand(std::vector<ReportCommandEntry> reports)
    : m_reports(std::move(reports))
{
}

QString ReportCommand::usageOf(const ReportCommandEntry &r)
{
    QString usage;
    // Each form gives one usage line: its selector first when the selector is a flag, then
    // required options with placeholders, then optional ones and the other flags in brackets. For
    // example, required {"--from"} with selector flag "--detail" gives "report NAME --company DB
    // --detail --from YYYY-MM-DD".
    for (const ReportForm &f : r.forms) {
        QStringList words;
        if (f.flags.contains(f.selector))
            words << f.selector;
        for (const QString &o : f.required)
            words << QStringLiteral("%1 %2").arg(o, placeholder(o));
        for (const QString &o : f.optional)
            words << QStringLiteral("[%1 %2]").arg(o, placeholder(o));
        for (const QString &flag : f.flags) {
            if (flag != f.selector)
                words << QStringLiteral("[%1]").arg(flag);
        }
        usage += QStringLiteral("  report %1 --company DB %2\n").arg(r.name, words.join(QLatin1Char(' ')));
        if (!f.summary.isEmpty())
            usage += QStringLiteral("      %1\n").arg(f.summary);
    }
    // The report's own summary is printed once, after the forms, only when no form has a summary
    // of its own.
    if (std::none_of(r.forms.begin(), r.forms.end(), [](const ReportForm &f) { return !f.summary.isEmpty(); }))
        usage += QStringLiteral("      %1\n").arg(r.summary);
    return usage;
}

const ReportForm &ReportCommand::formOf(const ReportCommandEntry &report, const CliOptions &options)
{
    // The first form in table order whose non-empty selector was given wins. If a second selector
    // is also given, it is refused below unless the chosen form lists it too.
    const auto chosen = std::find_if(report.forms.begin(), report.forms.end(), [&](const ReportForm &f) {
        return !f.selector.isEmpty() && options.has(f.selector);
    });
    // With no selector given, the first form with an empty selector is used.
    const auto form = chosen != report.forms.end()
                          ? chosen
                          : std::find_if(report.forms.begin(), report.forms.end(),
                                         [](const ReportForm &f) { return f.selector.isEmpty(); });
    // Every report has a form for no selector, or every form names one.
    if (form == report.forms.end())
        options.refuse(QStringLiteral("report %1 needs one of: %2").arg(report.name, [&] {
            // The refusal lists each form's selector in table order, joined by commas.
            QStringList selectors;
            for (const ReportForm &f : report.forms)
                selectors << f.selector;
            return selectors.join(QStringLiteral(", "));
        }()));
    // A given option is refused when another form lists it and the chosen form does not. Options
    // the chosen form shares with other forms pass. The message names the other form's selector
    // when the default form was chosen, and the chosen selector otherwise.
    const QStringList own = form->required + form->optional + form->flags;
    for (const ReportForm &f : report.forms) {
        for (const QString &o : f.required + f.optional + f.flags) {
            if (!own.contains(o) && options.has(o))
                options.refuse(form->selector.isEmpty()
                                   ? QStringLiteral("%1 does not apply to report %2 without %3").arg(o, report.name, f.selector)
                                   : QStringLiteral("%1 does not apply to report %2 %3").arg(o, report.name, form->selector));
        }
    }
    // Required options are enforced only for the chosen form, so the other forms never demand
    // theirs.
    for (const QString &o : form->required)
        options.required(o);
    return *form;
}

void ReportCommand::help(QTextStream &out) const
{
    out << "usage: sijallan-cli report NAME --company DB [options] " << kCommonUsage << "\n"
           "CSV goes to standard output unless --output names a file; xlsx and pdf need --output.\n"
           "sijallan-cli report NAME --help shows the options of one report.\n\n";
    for (const ReportCommandEntry &r : m_reports)
        out << usageOf(r);
    out.flush();
}

int ReportCommand::run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        // A bare "report" prints help to err and returns 2. An explicit --help or -h prints to out
        // and returns 0.
        help(args.isEmpty() ? err : out);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.first();
    const QStringList options = args.mid(1);
    const auto entry = std::find_if(m_reports.begin(), m_reports.end(),
                                    [&name](const ReportCommandEntry &r) { return r.name == name; });
    if (entry == m_reports.end())
        throw UsageError(QStringLiteral("unknown report: %1 (sijallan-cli report --help lists them)").arg(name));
    // --help or -h anywhere after the name takes precedence, so the report's usage prints without
    // any other option being checked.
    if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
        // The per-report text is usageOf with "  report " widened to the full program name.
        out << "usage:\n" << usageOf(*entry).replace(QStringLiteral("  report "), QStringLiteral("  sijallan-cli report "))
            << "  every report also takes " << kCommonUsage << "\n";
        out.flush();
        return 0;
    }
    return produce(*entry, options, out, err);
}

int ReportCommand::produce(const ReportCommandEntry &report, const QStringList &args, QTextStream &out, QTextStream &err)
{
    // The parser accepts the union of every form's options, with duplicates removed. Whether an
    // option fits the chosen form is left to formOf and its specific message.
    QStringList valued = commonOptions();
    QStringList flags;
    for (const ReportForm &f : report.forms) {
        valued += f.required + f.optional;
        flags += f.flags;
    }
    valued.removeDuplicates();
    flags.removeDuplicates();
    const CliOptions options(args, valued, flags);
    const QString format = options.value(QStringLiteral("--format"), QStringLiteral("csv"));
    const QString output = options.value(QStringLiteral("--output"));
    // Format and output are checked before the company is opened, so these refusals never touch
    // the database. Only csv may go to standard output.
    if (format != QLatin1String("csv") && format != QLatin1String("xlsx") && format != QLatin1String("pdf"))
        options.refuse(QStringLiteral("--format takes csv, xlsx or pdf, not %1").arg(format));
    if (format != QLatin1String("csv") && output.isEmpty())
        options.refuse(QStringLiteral("--format %1 needs --output FILE").arg(format));

    options.required(QStringLiteral("--company"));
    // The returned form is not kept. The call is made for its refusals and required-option checks,
    // and the entry's run reads the options itself.
    formOf(report, options);
    const AppConfig config = options.config();
    const ConnectionSettings settings = options.company(config);
    Connection company(settings);
    options.openCompany(company, config);
    ReportHeadingText heading{settings.database, {}};
    // The register is read only for a PDF, through its own AppContext, so csv and xlsx headings
    // keep the database name. In either case, --company-name then replaces the name.
    if (format == QLatin1String("pdf")) {
        AppContext context;
        context.configure(config);
        heading = Report_Heading(context, settings.database);
    }
    if (options.has(QStringLiteral("--company-name")))
        heading.companyName = options.value(QStringLiteral("--company-name"));
    // Totals, counts and every page of a long listing read one state of the books, whatever
    // a workstation registers meanwhile.
    company.execute(QStringLiteral("Set Transaction Isolation Level Repeatable Read"));
    Transaction snapshot(company, Transaction::Start::Snapshot);
    const ReportOutput written = report.run(company, options, heading);
    // Writing runs inside the transaction, so a streaming eachRow still reads the snapshot while
    // rows go out. The commit follows only after write returns, and a throw skips it.
    written.write(format, output, out);
    snapshot.commit();
    // The notice goes to err after the output, as one line, so a CSV on standard output holds only
    // the grid.
    if (!written.notice.isEmpty()) {
        err << One_Line(written.notice) << '\n';
        err.flush();
    }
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
    // argv is scanned before Qt parses it. Only "--format" followed by a separate "pdf" argument
    // counts, and the bound i + 1 < argc keeps argv[i + 1] in range.
    for (int i = 1; i + 1 < argc; ++i)
        printed = printed || (qstrcmp(argv[i], "--format") == 0 && qstrcmp(argv[i + 1], "pdf") == 0);
    if (!printed)
        return std::make_unique<QCoreApplication>(argc, argv);
    // A platform the user set is left alone. Only an unset or empty QT_QPA_PLATFORM becomes
    // offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}
