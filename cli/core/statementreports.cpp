#include "cli/core/statementreports.h"

#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "cli/core/commandfailure.h"
#include "cli/core/reportcommand.h"
#include "cli/core/reportoutput.h"
#include "reports/core/renderpdf.h"
#include "reports/layouts/balancesheetreport.h"
#include "reports/layouts/periodtrialbalancereport.h"
#include "reports/layouts/sidebysidestatementreport.h"
#include "reports/layouts/statementlistreport.h"
#include "reports/layouts/trialbalancereport.h"
#include "reports/spreadsheet/spreadsheetwriter.h"
#include "statements/core/finalstatement.h"
#include "statements/core/periodtrialbalance.h"
#include "statements/core/trialbalance.h"
#include "store/amountformat.h"
#include "store/bookcalendar.h"
#include "store/connection.h"
#include "store/identifier.h"
#include "store/inputerror.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <functional>

namespace {

struct Table
{
    QStringList header;
    std::vector<std::vector<SpreadsheetCell>> rows;
};

struct Output
{
    Table table;
    // The printed report, made only for a PDF: a CSV of every leaf need not lay them out.
    std::function<std::pair<ReportDefinition, ReportRows>()> printed;
};

struct ReportArguments
{
    const char *name;
    QStringList valued;   // in the order the usage text lists them
    QStringList flags;
    const char *summary;
};

const QSet<QString> kCommon = {QStringLiteral("--company"), QStringLiteral("--format"), QStringLiteral("--output"),
                               QStringLiteral("--company-name"), QStringLiteral("--config-dir"),
                               QStringLiteral("--admin-user"), QStringLiteral("--admin-socket"),
                               QStringLiteral("--admin-password-env")};

class Options
{
public:
    Options(const QStringList &args, const QStringList &valued, const QStringList &flags)
    {
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString &a = args.at(i);
            if ((valued.contains(a) || kCommon.contains(a)) && i + 1 < args.size() && !m_values.contains(a))
                m_values.insert(a, args.at(++i));
            else if (flags.contains(a))
                m_flags.insert(a);
            else
                throw UsageError(QStringLiteral("unknown, repeated or incomplete option: ") + a);
        }
    }

    bool has(const QString &name) const { return m_values.contains(name) || m_flags.contains(name); }
    QString value(const QString &name, const QString &fallback = {}) const { return m_values.value(name, fallback); }
    QString required(const QString &name) const
    {
        if (!m_values.contains(name))
            throw UsageError(name + QStringLiteral(" is required"));
        return m_values.value(name);
    }
    int integer(const QString &name, int low, int high) const
    {
        bool ok = false;
        const int v = required(name).toInt(&ok);
        if (!ok || v < low || v > high)
            throw UsageError(QStringLiteral("%1 takes a whole number from %2 to %3").arg(name).arg(low).arg(high));
        return v;
    }
    int integer(const QString &name, int low, int high, int fallback) const
    {
        return has(name) ? integer(name, low, high) : fallback;
    }
    QDate date(const QString &name) const
    {
        const QDate d = QDate::fromString(required(name), QStringLiteral("yyyy-MM-dd"));
        if (!BookCalendar::contains(d))
            throw UsageError(name + QStringLiteral(" takes a date yyyy-mm-dd from %1 to %2")
                                        .arg(BookCalendar::kFirstYear).arg(BookCalendar::kLastYear));
        return d;
    }

private:
    QHash<QString, QString> m_values;
    QSet<QString> m_flags;
};

// The company database through the administrator's account when one is named, else through
// the workstation's configured connection.
ConnectionSettings companySettings(const Options &o, const AppConfig &c)
{
    ConnectionSettings s;
    if (o.has(QStringLiteral("--admin-user")) || o.has(QStringLiteral("--admin-socket"))) {
        s.user = o.value(QStringLiteral("--admin-user"), QStringLiteral("root"));
        const QString socket = o.value(QStringLiteral("--admin-socket"));
        if (!socket.isEmpty()) {
            s.host = QStringLiteral("localhost");
            s.socket = socket;
        } else {
            s.host = c.line1;
            s.port = c.port.value_or(0);
        }
        const QString var = o.value(QStringLiteral("--admin-password-env"));
        if (!var.isEmpty())
            s.password = qEnvironmentVariable(var.toLocal8Bit().constData());
    } else {
        s.host = c.line1;
        s.port = c.port.value_or(0);
        s.user = c.line2;
        s.password = c.dbPassword;
    }
    s.database = Checked_Identifier(o.required(QStringLiteral("--company")));
    return s;
}

Table sheetTable(const QStringList &header, const std::vector<SheetLine> &lines, bool previous)
{
    Table t{header, {}};
    for (const SheetLine &l : lines) {
        std::vector<SpreadsheetCell> row{l.accNo, l.accName};
        if (previous) {
            row.emplace_back(l.prevDebit);
            row.emplace_back(l.prevCredit);
        }
        for (const Amount &a : {l.debit, l.credit, l.balanceDebit, l.balanceCredit})
            row.emplace_back(a);
        t.rows.push_back(std::move(row));
    }
    return t;
}

Table statementTable(const FinalStatement::Result &r)
{
    Table t{{QStringLiteral("side"), QStringLiteral("AccNo"), QStringLiteral("AccName"), QStringLiteral("Madeen"),
             QStringLiteral("Daeen")},
            {}};
    for (const auto &l : r.debitLines)
        t.rows.push_back({QStringLiteral("M"), l.accNo, l.accName, l.amount, Amount()});
    for (const auto &l : r.creditLines)
        t.rows.push_back({QStringLiteral("D"), l.accNo, l.accName, Amount(), l.amount});
    return t;
}

QString csvCell(const SpreadsheetCell &c)
{
    if (const QString *s = c.text())
        return ReportOutput::csvField(*s);
    if (const Amount *a = c.amount())
        return Amount_To_Text(*a).trimmed();
    if (const std::int64_t *i = c.integer())
        return QString::number(*i);
    return {};
}

void writeCsv(const Table &t, QTextStream &stream)
{
    stream << t.header.join(QLatin1Char(',')) << '\n';
    for (const auto &row : t.rows) {
        QStringList cells;
        for (const SpreadsheetCell &c : row)
            cells.append(csvCell(c));
        stream << cells.join(QLatin1Char(',')) << '\n';
    }
    stream.flush();
}

Output compute(const QString &name, const Options &o, Connection &company, const ReportHeadingText &heading)
{
    const QString companyName = heading.companyName;
    const SideBySideStatementReport::Header header{companyName, QString(), heading.footer};
    if (name == QLatin1String("tb")) {
        TrialBalance::Inputs in;
        in.level = o.integer(QStringLiteral("--level"), 1, 5, 1);
        in.byDate = !o.has(QStringLiteral("--all-dates"));
        if (in.byDate) {
            in.from = o.date(QStringLiteral("--from"));
            in.to = o.date(QStringLiteral("--to"));
        } else if (o.has(QStringLiteral("--from")) || o.has(QStringLiteral("--to"))) {
            throw UsageError(QStringLiteral("--all-dates takes no --from or --to"));
        }
        const TrialBalance::Result r = TrialBalance::compute(company, in);
        return {sheetTable({QStringLiteral("Accno"), QStringLiteral("accname"), QStringLiteral("PrevMadeen"),
                            QStringLiteral("PrevDaeen"), QStringLiteral("TotMa"), QStringLiteral("TotDa"),
                            QStringLiteral("BalMa"), QStringLiteral("BalDa")},
                           r.rows, true),
                [companyName, r] { return std::pair{TrialBalanceReport::definition(companyName, r), TrialBalanceReport::rows(r)}; }};
    }
    if (name == QLatin1String("tb-period")) {
        const PeriodTrialBalance::Inputs in{o.integer(QStringLiteral("--year"), BookCalendar::kFirstYear, BookCalendar::kLastYear), o.date(QStringLiteral("--date"))};
        const PeriodTrialBalance::Result r = PeriodTrialBalance::compute(company, in);
        return {sheetTable({QStringLiteral("AccNo"), QStringLiteral("AccName"), QStringLiteral("Madeen"),
                            QStringLiteral("Daeen"), QStringLiteral("BalanceMa"), QStringLiteral("BalanceDa")},
                           r.rows, false),
                [companyName, r] {
                    return std::pair{PeriodTrialBalanceReport::definition(companyName, r), PeriodTrialBalanceReport::rows(r)};
                }};
    }
    static const QHash<QString, StatementKind> kinds = {
        {QStringLiteral("trading"), StatementKind::Trading},
        {QStringLiteral("revenues-expenses"), StatementKind::RevenuesExpenses},
        {QStringLiteral("profit-loss"), StatementKind::ProfitLoss},
        {QStringLiteral("operating-cost"), StatementKind::OperatingCost},
        {QStringLiteral("balance-sheet"), StatementKind::BalanceSheet},
    };
    FinalStatement::Inputs in;
    in.kind = kinds.value(name);
    in.period.year = o.integer(QStringLiteral("--year"), BookCalendar::kFirstYear, BookCalendar::kLastYear);
    if (StatementTraits::of(in.kind).monthly)
        in.period.month = o.integer(QStringLiteral("--month"), 1, 12);
    const FinalStatement::Result r = FinalStatement::compute(company, in);
    switch (in.kind) {
    case StatementKind::Trading:
    case StatementKind::OperatingCost:
        return {statementTable(r), [header, r] {
                    return std::pair{SideBySideStatementReport::definition(header, r), SideBySideStatementReport::rows(r)};
                }};
    case StatementKind::BalanceSheet:
        return {statementTable(r), [header, r] {
                    return std::pair{BalanceSheetReport::definition(header, r), BalanceSheetReport::rows(r)};
                }};
    default:
        return {statementTable(r), [companyName, r] {
                    return std::pair{StatementListReport::definition(companyName, r), StatementListReport::rows(r)};
                }};
    }
}

const std::vector<ReportArguments> &reportArguments()
{
    static const std::vector<ReportArguments> s = {
        {"tb", {QStringLiteral("--level"), QStringLiteral("--from"), QStringLiteral("--to")}, {QStringLiteral("--all-dates")},
         "the trial balance of one chart level: previous balance, movement and balance (--all-dates: every line)"},
        {"tb-period", {QStringLiteral("--year"), QStringLiteral("--date")}, {}, "the trial balance of one year up to a date"},
        {"trading", {QStringLiteral("--year")}, {}, "the trading account of a year"},
        {"revenues-expenses", {QStringLiteral("--year"), QStringLiteral("--month")}, {}, "the revenues and expenses account of a month"},
        {"profit-loss", {QStringLiteral("--year"), QStringLiteral("--month")}, {}, "the profit and loss account of a month"},
        {"operating-cost", {QStringLiteral("--year")}, {}, "the operating cost account of a year"},
        {"balance-sheet", {QStringLiteral("--year")}, {}, "the balance sheet of a year"},
    };
    return s;
}

} // namespace

QStringList Statement_Report_Names()
{
    QStringList names;
    for (const ReportArguments &s : reportArguments())
        names.append(QLatin1String(s.name));
    return names;
}

QString Statement_Report_Usage(const QString &name)
{
    for (const ReportArguments &s : reportArguments()) {
        if (name != QLatin1String(s.name))
            continue;
        QStringList options;
        for (const QString &o : s.valued)
            options << QStringLiteral("[%1 %2]").arg(o, ReportCommand::placeholder(o));
        for (const QString &f : s.flags)
            options << QStringLiteral("[%1]").arg(f);
        options << QStringLiteral("[--company-name TEXT] [connection options]");
        return QStringLiteral("  report %1 --company DB %2\n      %3\n").arg(name, options.join(QLatin1Char(' ')),
                                                                           QLatin1String(s.summary));
    }
    return {};
}

std::optional<int> Run_Statement_Report(const QString &name, const QStringList &args, QTextStream &out)
{
    const ReportArguments *arguments = nullptr;
    for (const ReportArguments &s : reportArguments()) {
        if (name == QLatin1String(s.name))
            arguments = &s;
    }
    if (!arguments)
        return std::nullopt;
    const Options o(args, arguments->valued, arguments->flags);
    const QString format = o.value(QStringLiteral("--format"), QStringLiteral("csv"));
    if (format != QLatin1String("csv") && format != QLatin1String("xlsx") && format != QLatin1String("pdf"))
        throw UsageError(QStringLiteral("--format takes csv, xlsx or pdf"));
    const QString path = o.value(QStringLiteral("--output"));
    if (format != QLatin1String("csv") && path.isEmpty())
        throw UsageError(QStringLiteral("--format %1 needs --output FILE").arg(format));
    AppContext context;
    context.configure(AppConfig::load(AppConfig::configDirectory(o.value(QStringLiteral("--config-dir")))));
    const ConnectionSettings settings = companySettings(o, context.config);
    Connection company(settings);
    company.open();
    ReportHeadingText heading{settings.database, {}};
    if (format == QLatin1String("pdf"))
        heading = Report_Heading(context, settings.database);
    if (o.has(QStringLiteral("--company-name")))
        heading.companyName = o.value(QStringLiteral("--company-name"));
    const Output output = compute(name, o, company, heading);

    if (format == QLatin1String("csv")) {
        if (path.isEmpty()) {
            writeCsv(output.table, out);
        } else {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw InputError(QStringLiteral("cannot write ") + path);
            QTextStream stream(&file);
            writeCsv(output.table, stream);
        }
    } else if (format == QLatin1String("xlsx")) {
        SpreadsheetWriter writer(path);
        writer.writeHeader(1, 1, output.table.header);
        writer.writeRows(2, 1, output.table.rows);
        writer.save();
    } else {
        const auto [definition, rows] = output.printed();
        if (!Render_Pdf(definition, rows, path))
            throw InputError(QStringLiteral("cannot write ") + path);
    }
    return 0;
}
