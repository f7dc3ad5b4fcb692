#include "cli/core/assetreports.h"

#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "app/core/configerror.h"
#include "assets/core/assetlists.h"
#include "assets/core/depreciationschedule.h"
#include "reports/core/renderpdf.h"
#include "reports/layouts/assetcustodyreport.h"
#include "reports/layouts/assetlistreport.h"
#include "reports/layouts/depreciationschedulereport.h"
#include "reports/spreadsheet/spreadsheetwriter.h"
#include "store/amountformat.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include <optional>
#include <tuple>
#include <vector>

namespace {

const QString kDepreciation = QStringLiteral("depreciation");
const QString kAssets = QStringLiteral("assets");

// A bad command line: said in one line, exit 2.
struct UsageFault
{
    QString message;
};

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
            throw UsageFault{QStringLiteral("unknown option: ") + name};
        if (i + 1 >= args.size())
            throw UsageFault{name + QStringLiteral(" needs a value")};
        if (values.contains(name))
            throw UsageFault{name + QStringLiteral(" given twice")};
        values.insert(name, args.at(++i));
    }
    return values;
}

QDate dateOption(const QHash<QString, QString> &o, const QString &name)
{
    if (!o.contains(name))
        throw UsageFault{name + QStringLiteral(" is required")};
    const QDate d = QDate::fromString(o.value(name), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw UsageFault{name + QStringLiteral(" takes a date yyyy-mm-dd, not ") + o.value(name)};
    return d;
}

QString required(const QHash<QString, QString> &o, const QString &name)
{
    const QString v = o.value(name);
    if (v.trimmed().isEmpty())
        throw UsageFault{name + QStringLiteral(" is required")};
    return v;
}

void refuseOptions(const QHash<QString, QString> &o, const QStringList &names, const QString &report)
{
    for (const QString &n : names) {
        if (o.contains(n))
            throw UsageFault{n + QStringLiteral(" does not apply to ") + report};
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
            throw UsageFault{QStringLiteral("--owner takes a department number, not ") + o.value(QStringLiteral("--owner"))};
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
    QString text = cell.text() ? *cell.text() : QString();
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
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

// The company's printed name and footer from the central register; the database name when the
// register cannot be read, so a report never fails for want of a heading.
std::pair<QString, QString> heading(const AppContext &context, const QString &database)
{
    try {
        Connection central(context.centralConnection.settings());
        Query q(central);
        q.add(QStringLiteral("Select CompName, cfooter from portfolio where upper(compdata)= :x1"));
        q.bindText(QStringLiteral("x1"), database.toUpper());
        q.open();
        if (!q.isEmpty())
            return {q.field(QStringLiteral("CompName")).toString(), q.field(QStringLiteral("cfooter")).toString()};
    } catch (const DbError &) {
    }
    return {database, {}};
}

} // namespace

bool AssetReports::handles(const QString &report)
{
    return report == kDepreciation || report == kAssets;
}

QString AssetReports::usage()
{
    return QStringLiteral(
        "  report depreciation --company DB --account A --date YYYY-MM-DD [--format csv|xlsx|pdf] [--output FILE] [--config-dir DIR]\n"
        "  report assets --company DB --account A --from YYYY-MM-DD --to YYYY-MM-DD [--format ...] [--output FILE]\n"
        "  report assets --company DB --owner DEPTID [--format ...] [--output FILE]\n");
}

int AssetReports::run(const QString &report, const QStringList &args, QTextStream &out, QTextStream &err)
{
    try {
        if (!handles(report))
            throw UsageFault{QStringLiteral("no such report: ") + report};
        const QHash<QString, QString> o = parse(args);
        const QString database = Checked_Identifier(required(o, QStringLiteral("--company")));
        const QString format = o.value(QStringLiteral("--format"), QStringLiteral("csv"));
        if (format != QLatin1String("csv") && format != QLatin1String("xlsx") && format != QLatin1String("pdf"))
            throw UsageFault{QStringLiteral("--format takes csv, xlsx or pdf, not ") + format};
        const QString path = o.value(QStringLiteral("--output"));
        if (format != QLatin1String("csv") && path.isEmpty())
            throw UsageFault{QStringLiteral("--format ") + format + QStringLiteral(" needs --output FILE")};
        if (report == kDepreciation)
            refuseOptions(o, {QStringLiteral("--owner")}, report);

        AppContext context;
        context.configure(AppConfig::load(AppConfig::configDirectory(o.value(QStringLiteral("--config-dir")))));
        ConnectionSettings settings = context.companyConnection.settings();
        settings.database = database;
        Connection company(settings);
        company.open();

        QString name, footer;
        if (format == QLatin1String("pdf"))
            std::tie(name, footer) = heading(context, database);
        const Output result = report == kDepreciation ? depreciation(company, o, name, footer) : assets(company, o, name, footer);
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
        } else {
            if (!Render_Pdf(result.definition, result.reportRows, path))
                throw InputError(QStringLiteral("تعذر انشاء الملف ") + path);
        }
        return 0;
    } catch (const UsageFault &f) {
        err << "sijallan-cli report " << report << ": " << f.message << '\n';
        err.flush();
        return 2;
    } catch (const InputError &e) {
        err << e.message() << '\n';
    } catch (const DbError &e) {
        err << e.message() << '\n';
    } catch (const ConfigError &e) {
        err << e.message() << '\n';
    }
    err.flush();
    return 1;
}
