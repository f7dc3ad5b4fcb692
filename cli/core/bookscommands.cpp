/*
 * Dispatches the books commands of the CLI: check, audit, backup, restore, import-entries and
 * lock. Each handler parses its options through parse(), which adds the connection options and
 * demands --company, then opens the connections it needs. Read-only commands open a plain company
 * connection; import-entries and changing the lock first sign an operator in through
 * signInOperator, so the writers' own rights checks see who acts. Each handler returns the process
 * exit code and writes its result to out.
 */
#include "cli/core/bookscommands.h"

#include "access/core/operatorrights.h"
#include "access/core/signin.h"
#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "cli/core/clioptions.h"
#include "cli/core/commandfailure.h"
#include "cli/core/csvreader.h"
#include "cli/core/dumpcommands.h"
#include "books/core/audittrail.h"
#include "entries/core/bookscheck.h"
#include "entries/core/entryimport.h"
#include "entries/core/importsummary.h"
#include "books/core/periodlock.h"
#include "reports/spreadsheet/spreadsheetreader.h"
#include "store/connection.h"
#include "store/inputerror.h"
#include "store/ledger/auditchain.h"
#include "store/query.h"

#include <QFileInfo>

namespace {

const QString kCompany = QStringLiteral("--company");

// The connection options plus `valued` and `flags`; a missing --company is a usage error.
CliOptions parse(const QStringList &args, const QStringList &valued, const QStringList &flags = {}, bool positional = false,
                 const QString &usage = {})
{
    // --company is appended to the valued options, so every command accepts it without listing it.
    CliOptions o(args, CliOptions::connectionOptions() + valued + QStringList{kCompany}, flags, positional, usage);
    // Called for its check only; the returned value is not kept here.
    o.required(kCompany);
    return o;
}

int check(const QStringList &args, QTextStream &out, QTextStream &)
{
    const CliOptions o = parse(args, {});
    const AppConfig config = o.config();
    Connection company(o.company(config));
    o.openCompany(company, config);
    const std::vector<BooksCheck::Finding> findings = BooksCheck(company).run();
    for (const BooksCheck::Finding &f : findings) {
        out << BooksCheck::caption(f.kind) << ": " << f.count << '\n';
        for (const QString &e : f.examples)
            out << "    " << e << '\n';
    }
    // The exit code is 1 when the findings leave the books unclean, so a script can test the
    // result.
    const bool clean = BooksCheck::clean(findings);
    out << (clean ? "الدفاتر سليمة" : "توجد اخطاء في الدفاتر") << '\n';
    // Kept elsewhere, it shows later whether the whole trail after it was rewritten.
    out << "بصمة آخر سطر في سجل التدقيق: " << AuditChain::head(company) << '\n';
    return clean ? 0 : 1;
}

int audit(const QStringList &args, QTextStream &out, QTextStream &)
{
    const CliOptions o = parse(args, {QStringLiteral("--from"), QStringLiteral("--to")});
    const QDate from = o.dateValue(QStringLiteral("--from"));
    const QDate to = o.dateValue(QStringLiteral("--to"));
    CliOptions::checkOrder(from, to);
    const AppConfig config = o.config();
    Connection company(o.company(config));
    o.openCompany(company, config);
    const ResultSet rows = AuditTrail::list(company, from, to);
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int col = 0; col < rows.columnCount(); ++col) {
            QString text = Field({}, &rows.cell(r, col)).toString();
            // The action column is matched by name regardless of case and printed as its caption;
            // other cells print as stored, separated by tabs.
            if (rows.columnNames().at(col).compare(QLatin1String("action"), Qt::CaseInsensitive) == 0)
                text = AuditTrail::caption(text);
            cells.append(text);
        }
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
    return 0;
}

// Opens both connections and makes them act for operator `name`, his password taken from
// SIJALLAN_OPERATOR_PASSWORD or asked for without echo.
void signInOperator(const CliOptions &o, const QString &name, AppContext &context)
{
    const AppConfig config = o.config();
    context.configure(config);
    context.centralConnection.setSettings(o.central(config));
    context.companyConnection.setSettings(o.company(config));
    // The environment variable takes precedence, so an unattended run is not prompted; an empty
    // value counts as unset.
    QString password = qEnvironmentVariable("SIJALLAN_OPERATOR_PASSWORD");
    if (password.isEmpty())
        password = readSecret(QStringLiteral("كلمة مرور المشغل %1: ").arg(name));
    context.centralConnection.open();
    o.openCompany(context.companyConnection, config);
    SignIn(context).signInByName(name, password);
}

std::vector<QStringList> readRows(const QString &path)
{
    // Only a .csv suffix, in any case, goes to the CSV reader; any other suffix, or none, is read
    // as a spreadsheet.
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return Read_Csv(path, true);
    return SpreadsheetReader::read(path);
}

int importEntries(const QStringList &args, QTextStream &out, QTextStream &)
{
    const CliOptions o = parse(args, {QStringLiteral("--operator")}, {}, true,
                               QStringLiteral("usage: sijallan-cli import-entries --company DB --operator NAME FILE\n"));
    const QString name = o.required(QStringLiteral("--operator"));
    // Exactly one file is accepted; zero or several are refused through o.refuse.
    if (o.positional().size() != 1)
        o.refuse(QStringLiteral("import-entries takes one file"));
    AppContext context;
    signInOperator(o, name, context);
    Connection &company = context.companyConnection;
    // Told before the file is read; the registration asks again as it writes.
    if (!OperatorRights(company).Load_Rights(company.acting()).allows(Right::Journal))
        throw InputError(QStringLiteral("لا يملك المشغل %1 صلاحية تسجيل القيود").arg(name));

    EntryImport import(company, name);
    const auto entries = import.check(readRows(o.positional().first()));
    // The summary is built from the checked entries together with the numbers that registerAll
    // returned.
    const std::vector<int> numbers = import.registerAll(entries);
    out << ImportSummary::text(entries, numbers) << '\n';
    return 0;
}

QString lockText(const QDate &lockDate)
{
    return lockDate.isValid() ? QStringLiteral("الفترة مقفلة حتى %1").arg(lockDate.toString(QStringLiteral("dd/MM/yyyy")))
                              : QStringLiteral("لا يوجد قفل للفترة");
}

int lock(const QStringList &args, QTextStream &out, QTextStream &)
{
    const QString through = QStringLiteral("--through");
    const QString show = QStringLiteral("--show");
    const QString remove = QStringLiteral("--remove");
    const QString lower = QStringLiteral("--lower");
    const QString usage = QStringLiteral(
        "usage: sijallan-cli lock --company DB --show\n"
        "       sijallan-cli lock --company DB --operator NAME (--through YYYY-MM-DD [--lower] | --remove)\n");
    const CliOptions o = parse(args, {through, QStringLiteral("--operator")}, {show, remove, lower}, false, usage);
    // Exactly one of --through, --show and --remove must be given: --show together with --remove
    // counts 2 and is a usage error.
    const int asked = int(o.has(through)) + int(o.has(show)) + int(o.has(remove));
    const QString name = o.value(QStringLiteral("--operator"));
    const bool showing = o.has(show);
    // An operator is needed for every change but not for --show, and --lower is only accepted
    // together with --through.
    if (asked != 1 || (!showing && name.isEmpty()) || (o.has(lower) && !o.has(through)))
        throw UsageError({}, usage);
    if (showing) {
        const AppConfig config = o.config();
        Connection company(o.company(config));
        o.openCompany(company, config);
        out << lockText(PeriodLock::read(company)) << '\n';
        return 0;
    }
    const QDate date = o.dateValue(through);
    AppContext context;
    signInOperator(o, name, context);
    // Removing the lock is asked for by name; lowering it only with --lower.
    PeriodLock::set(context.companyConnection, date, o.has(remove) || o.has(lower));
    // The lock is read back after set(), so the output shows what is stored, even when set() found
    // nothing to change.
    out << lockText(PeriodLock::read(context.companyConnection)) << '\n';
    return 0;
}

} // namespace

std::optional<int> Books_Command(const QString &command, const QStringList &args, QTextStream &out, QTextStream &err)
{
    using Handler = int (*)(const QStringList &, QTextStream &, QTextStream &);
    // The handlers are plain function pointers sharing one signature, so backup and restore from
    // the dump commands sit in the same table.
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("check"), check},       {QStringLiteral("audit"), audit},
        {QStringLiteral("backup"), Backup_Command}, {QStringLiteral("restore"), Restore_Command},
        {QStringLiteral("import-entries"), importEntries}, {QStringLiteral("lock"), lock},
    };
    const auto it = handlers.find(command);
    // nullopt marks an unknown command, distinct from any exit code a handler returns.
    if (it == handlers.end())
        return std::nullopt;
    return (*it)(args, out, err);
}
