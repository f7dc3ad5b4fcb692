#include "cli/core/assetreports.h"

#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "cli/core/commandfailure.h"
#include "cli/core/reportcommand.h"
#include "cli/core/reportoutput.h"
#include "assets/core/assetlists.h"
#include "assets/core/depreciationschedule.h"
#include "reports/core/renderpdf.h"
#include "reports/layouts/assetcustodyreport.h"
#include "reports/layouts/assetlistreport.h"
#include "reports/layouts/depreciationschedulereport.h"
#include "reports/spreadsheet/spreadsheetwriter.h"
#include "store/amountformat.h"
#include "store/connection.h"
#include "store/identifier.h"
#include "store/inputerror.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include <optional>
#include <tuple>
#include <vector>

namespace {

const QString kDepreciation = QStringLiteral("depreciation");
const QString kAssets = QStringLiteral("assets");

struct Grid
{
    QStringList header;
    std::vector<std::vector<SpreadsheetCell>> rows;
};

// What a report hands to the three outputs.
struct Output
{
    Grid grid;
    ReportDefinition definition;
    ReportRows reportRows;
};

QHash<QString, QString> parse(const QStringList &args)
{
    static const QStringList known = {QStringLiteral("--company"), QStringLiteral("--config-dir"), QStringLiteral("--account"),
                                      QStringLiteral("--date"), QStringLiteral("--from"), QStringLiteral("--to"),
                                      QStringLiteral("--owner"), QStringLiteral("--format"), QStringLiteral("--output")};
    QHash<QString, QString> values;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &name = args.at(i);
        if (!known.contains(name))
            throw UsageError(QStringLiteral("unknown option: ") + name);
        if (i + 1 >= args.size())
            throw UsageError(name + QStringLiteral(" needs a value"));
        if (values.contains(name))
            throw UsageError(name + QStringLiteral(" given twice"));
        values.insert(name, args.at(++i));
    }
    return values;
}

QDate dateOption(const QHash<QString, QString> &o, const QString &name)
{
    if (!o.contains(name))
        throw UsageError(name + QStringLiteral(" is required"));
    const QDate d = QDate::fromString(o.value(name), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw UsageError(name + QStringLiteral(" takes a date yyyy-mm-dd, not ") + o.value(name));
    return d;
}

QString required(const QHash<QString, QString> &o, const QString &name)
{
    const QString v = o.value(name);
    if (v.trimmed().isEmpty())
        throw UsageError(name + QStringLiteral(" is required"));
    return v;
}

void refuseOptions(const QHash<QString, QString> &o, const QStringList &names, const QString &report)
{
    for (const QString &n : names) {
        if (o.contains(n))
            throw UsageError(n + QStringLiteral(" does not apply to ") + report);
    }
}

QString isoDate(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

Output depreciation(Connection &company, const QHash<QString, QString> &o, const QString &name, const QString &footer)
{
    refuseOptions(o, {QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--owner")}, kDepreciation);
    const QString account = required(o, QStringLiteral("--account"));
    const QDate date = dateOption(o, QStringLiteral("--date"));
    const Schedule s = DepreciationSchedule(company).compute(account, date);
    Output out;
    out.grid.header = {QStringLiteral("Name"), QStringLiteral("Xdate"), QStringLiteral("Qty"), QStringLiteral("UPrice"),
                       QStringLiteral("Total"), QStringLiteral("Interset"), QStringLiteral("Previnterset"),
                       QStringLiteral("Totinterset"), QStringLiteral("Balance")};
    for (const ScheduleRow &r : s.rows)
        out.grid.rows.push_back({r.name, isoDate(r.xdate), r.qty, r.uprice, r.total, r.interset, r.previnterset,
                                 r.totinterset, r.balance});
    out.reportRows = DepreciationScheduleReport::rows(s);
    out.definition = DepreciationScheduleReport::definition(name, footer, s);
    return out;
}

Output assets(Connection &company, const QHash<QString, QString> &o, const QString &name, const QString &footer)
{
    Output out;
    AssetLists lists(company);
    AssetList list;
    if (o.contains(QStringLiteral("--owner"))) {
        refuseOptions(o, {QStringLiteral("--account"), QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--date")},
                      kAssets + QStringLiteral(" --owner"));
        bool ok = false;
        const int dept = o.value(QStringLiteral("--owner")).toInt(&ok);
        if (!ok)
            throw UsageError(QStringLiteral("--owner takes a department number, not ") + o.value(QStringLiteral("--owner")));
        list = lists.byDepartment(dept);
        out.grid.header = {QStringLiteral("Name"), QStringLiteral("Xdate"), QStringLiteral("Qty"), QStringLiteral("UPrice"),
                           QStringLiteral("Total")};
        for (const AssetRecord &r : list.rows)
            out.grid.rows.push_back({r.name, isoDate(r.xdate), r.qty, r.uprice, r.total});
        out.definition = AssetCustodyReport::definition(name, footer, list);
        out.reportRows = AssetCustodyReport::rows(list);
        return out;
    }
    refuseOptions(o, {QStringLiteral("--date")}, kAssets);
    const QString account = required(o, QStringLiteral("--account"));
    const QDate from = dateOption(o, QStringLiteral("--from"));
    const QDate to = dateOption(o, QStringLiteral("--to"));
    list = lists.byAccount(account, from, to);
    out.grid.header = {QStringLiteral("AccNo"), QStringLiteral("Name"), QStringLiteral("Xdate"), QStringLiteral("Qty"),
                       QStringLiteral("UPrice"), QStringLiteral("Total")};
    for (const AssetRecord &r : list.rows)
        out.grid.rows.push_back({r.accNo, r.name, isoDate(r.xdate), r.qty, r.uprice, r.total});
    out.definition = AssetListReport::definition(name, footer, list);
    out.reportRows = AssetListReport::rows(list);
    return out;
}

QString csvCell(const SpreadsheetCell &cell)
{
    if (const Amount *a = cell.amount())
        return Amount_To_Text(*a).trimmed();
    if (const std::int64_t *i = cell.integer())
        return QString::number(*i);
    return ReportOutput::csvField(cell.text() ? *cell.text() : QString());
}

void writeCsv(const Grid &grid, QTextStream &stream)
{
    stream << grid.header.join(QLatin1Char(',')) << '\n';
    for (const auto &row : grid.rows) {
        QStringList cells;
        for (const SpreadsheetCell &cell : row)
            cells.append(csvCell(cell));
        stream << cells.join(QLatin1Char(',')) << '\n';
    }
    stream.flush();
}

} // namespace

bool AssetReports::handles(const QString &report)
{
    return report == kDepreciation || report == kAssets;
}

QString AssetReports::usage(const QString &report)
{
    QString text;
    if (report.isEmpty() || report == kDepreciation)
        text += QStringLiteral("  report depreciation --company DB --account A --date YYYY-MM-DD\n"
                               "      the depreciation schedule of an asset account at a date\n");
    if (report.isEmpty() || report == kAssets)
        text += QStringLiteral("  report assets --company DB --account A --from YYYY-MM-DD --to YYYY-MM-DD\n"
                               "      an account's assets bought in a date range\n"
                               "  report assets --company DB --owner DEPTID\n"
                               "      the assets a department holds in custody\n");
    return text;
}

int AssetReports::run(const QString &report, const QStringList &args, QTextStream &out)
{
    if (!handles(report))
        throw UsageError(QStringLiteral("no such report: ") + report);
    const QHash<QString, QString> o = parse(args);
    const QString database = Checked_Identifier(required(o, QStringLiteral("--company")));
    const QString format = o.value(QStringLiteral("--format"), QStringLiteral("csv"));
    if (format != QLatin1String("csv") && format != QLatin1String("xlsx") && format != QLatin1String("pdf"))
        throw UsageError(QStringLiteral("--format takes csv, xlsx or pdf, not ") + format);
    const QString path = o.value(QStringLiteral("--output"));
    if (format != QLatin1String("csv") && path.isEmpty())
        throw UsageError(QStringLiteral("--format ") + format + QStringLiteral(" needs --output FILE"));
    if (report == kDepreciation)
        refuseOptions(o, {QStringLiteral("--owner")}, report);

    AppContext context;
    context.configure(AppConfig::load(AppConfig::configDirectory(o.value(QStringLiteral("--config-dir")))));
    ConnectionSettings settings = context.companyConnection.settings();
    settings.database = database;
    Connection company(settings);
    company.open();

    ReportHeadingText heading;
    if (format == QLatin1String("pdf"))
        heading = Report_Heading(context, database);
    const Output result = report == kDepreciation ? depreciation(company, o, heading.companyName, heading.footer)
                                                  : assets(company, o, heading.companyName, heading.footer);
    if (format == QLatin1String("csv")) {
        if (path.isEmpty()) {
            writeCsv(result.grid, out);
        } else {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw InputError(QStringLiteral("تعذر انشاء الملف ") + path);
            QTextStream stream(&file);
            writeCsv(result.grid, stream);
        }
    } else if (format == QLatin1String("xlsx")) {
        SpreadsheetWriter writer(path);
        writer.writeHeader(1, 1, result.grid.header);
        writer.writeRows(2, 1, result.grid.rows);
        writer.save();
    } else if (!Render_Pdf(result.definition, result.reportRows, path)) {
        throw InputError(QStringLiteral("تعذر انشاء الملف ") + path);
    }
    return 0;
}
