#include "cli/core/bookscommands.h"

#include "access/core/operatorrights.h"
#include "access/core/passwordhash.h"
#include "access/core/signinattempts.h"
#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "cli/core/clioptions.h"
#include "cli/core/csvreader.h"
#include "cli/core/dumpcommands.h"
#include "books/core/audittrail.h"
#include "entries/core/bookscheck.h"
#include "entries/core/entryimport.h"
#include "entries/core/importsummary.h"
#include "books/core/periodlock.h"
#include "reports/spreadsheet/spreadsheetreader.h"
#include "store/connection.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/ledger/auditchain.h"
#include "store/query.h"

#include <QFileInfo>
#include <QThread>

namespace {

const QString kCompany = QStringLiteral("--company");

struct Command
{
    Options options;
    AppConfig config;
    ConnectionSettings server;   // the administrator's account
    // No administrator option named: the workstation's own accounts of info.txt reach the
    // books, as the screens and the reports reach them.
    bool workstation = true;
};

// Parses the connection options plus `valued` and `flags`; `--company` is required.
std::optional<Command> parse(const QStringList &args, QSet<QString> valued, bool positional, QTextStream &err,
                             const QSet<QString> &flags = {})
{
    valued.unite(kAdminOptions);
    valued.insert(kCompany);
    const auto o = parseOptions(args, valued, flags, positional);
    if (!o || !o->values.contains(kCompany)) {
        err << "missing --company\n";
        return std::nullopt;
    }
    Command c;
    c.options = *o;
    c.config = AppConfig::load(AppConfig::configDirectory(o->values.value(QStringLiteral("--config-dir"))));
    c.server = adminSettings(*o, c.config);
    c.workstation = !o->values.contains(QStringLiteral("--admin-user")) && !o->values.contains(QStringLiteral("--admin-socket"))
        && !o->values.contains(QStringLiteral("--admin-password-env"));
    return c;
}

// The company connection of info.txt, or the administrator's account when one is named.
ConnectionSettings companySettings(const Command &c)
{
    ConnectionSettings s = c.server;
    if (c.workstation) {
        AppContext context;
        context.configure(c.config);
        s = context.companyConnection.settings();
    }
    s.database = Checked_Identifier(c.options.values.value(kCompany));
    return s;
}

// The central register, through the program's central account unless an administrator is named.
ConnectionSettings centralSettings(const Command &c)
{
    ConnectionSettings s = c.server;
    if (c.workstation) {
        AppContext context;
        context.configure(c.config);
        s = context.centralConnection.settings();
    }
    s.database = Checked_Identifier(c.config.centralDatabase);
    return s;
}

int check(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const auto c = parse(args, {}, false, err);
    if (!c)
        return 2;
    Connection company(companySettings(*c));
    company.open();
    const std::vector<BooksCheck::Finding> findings = BooksCheck(company).run();
    for (const BooksCheck::Finding &f : findings) {
        out << BooksCheck::caption(f.kind) << ": " << f.count << '\n';
        for (const QString &e : f.examples)
            out << "    " << e << '\n';
    }
    const bool clean = BooksCheck::clean(findings);
    out << (clean ? "الدفاتر سليمة" : "توجد اخطاء في الدفاتر") << '\n';
    // Kept elsewhere, it shows later whether the whole trail after it was rewritten.
    out << "بصمة آخر سطر في سجل التدقيق: " << AuditChain::head(company) << '\n';
    return clean ? 0 : 1;
}

QDate dateOption(const Options &o, const QString &name)
{
    const QString text = o.values.value(name);
    if (text.isEmpty())
        return {};
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw InputError(QStringLiteral("التاريخ %1 غير صحيح، يكتب على صورة yyyy-mm-dd").arg(text));
    return d;
}

int audit(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const auto c = parse(args, {QStringLiteral("--from"), QStringLiteral("--to")}, false, err);
    if (!c)
        return 2;
    const QDate from = dateOption(c->options, QStringLiteral("--from"));
    const QDate to = dateOption(c->options, QStringLiteral("--to"));
    Connection company(companySettings(*c));
    company.open();
    const ResultSet rows = AuditTrail::list(company, from, to);
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int col = 0; col < rows.columnCount(); ++col) {
            QString text = Field({}, &rows.cell(r, col)).toString();
            if (rows.columnNames().at(col).compare(QLatin1String("action"), Qt::CaseInsensitive) == 0)
                text = AuditTrail::caption(text);
            cells.append(text);
        }
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
    return 0;
}

// Whom to act for when the name and password match an active operator of the central database.
// Failures count, and are waited for, as at the sign-in window: in the company's audit trail.
ActingOperator signIn(Connection &central, Connection &company, const AppConfig &config, const QString &name,
                      const QString &password)
{
    SignInAttempts attempts(company, std::chrono::milliseconds(config.signInDelayMs));
    const int failures = attempts.waitForTurn(name, [](std::chrono::milliseconds ms) {
        QThread::msleep(static_cast<unsigned long>(ms.count()));
    });
    Query q(central);
    q.add(QStringLiteral("Select OperatorLevel, rightsID, password1 From users where status=1 and username= :X1"));
    q.bindText(QStringLiteral("X1"), name);
    q.open();
    bool matches = false;
    try {
        matches = !q.isEmpty() && Password_Hash(password) == q.field(QStringLiteral("password1")).toString();
    } catch (const InputError &) {
        // A character outside the code page is in no stored password.
    }
    if (!matches) {
        if (!q.isEmpty())
            attempts.recordFailure(name);
        throw InputError(QStringLiteral("اسم المشغل او كلمة المرور غير صحيحة"));
    }
    attempts.recordSignIn(name, failures);
    return ActingOperator::signedIn(name, q.field(QStringLiteral("OperatorLevel")).toInt(),
                                    OperatorRights::olderOperator(q.field(QStringLiteral("rightsID")).toString()),
                                    company.settings().database);
}

// Opens both connections and makes the company's act for operator `name`, his password taken
// from SIJALLAN_OPERATOR_PASSWORD or asked for without echo.
void signInOperator(const Command &c, const QString &name, Connection &central, Connection &company)
{
    QString password = qEnvironmentVariable("SIJALLAN_OPERATOR_PASSWORD");
    if (password.isEmpty())
        password = readSecret(QStringLiteral("كلمة مرور المشغل %1: ").arg(name));
    central.open();
    company.open();
    company.actFor(signIn(central, company, c.config, name, password));
}

std::vector<QStringList> readRows(const QString &path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return Read_Csv(path, true);
    return SpreadsheetReader::read(path);
}

int importEntries(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const auto c = parse(args, {QStringLiteral("--operator")}, true, err);
    const QString name = c ? c->options.values.value(QStringLiteral("--operator")) : QString();
    if (!c || name.isEmpty() || c->options.positional.size() != 1) {
        err << "usage: sijallan-cli import-entries --company DB --operator NAME FILE\n";
        return 2;
    }
    Connection central(centralSettings(*c));
    Connection company(companySettings(*c));
    signInOperator(*c, name, central, company);
    // Told before the file is read; the registration asks again as it writes.
    if (!OperatorRights(company).Load_Rights(company.acting()).allows(Right::Journal))
        throw InputError(QStringLiteral("لا يملك المشغل %1 صلاحية تسجيل القيود").arg(name));

    EntryImport import(company, name);
    const auto entries = import.check(readRows(c->options.positional.first()));
    const std::vector<int> numbers = import.registerAll(entries);
    out << ImportSummary::text(entries, numbers) << '\n';
    return 0;
}

QString lockText(const QDate &lockDate)
{
    return lockDate.isValid() ? QStringLiteral("الفترة مقفلة حتى %1").arg(lockDate.toString(QStringLiteral("dd/MM/yyyy")))
                              : QStringLiteral("لا يوجد قفل للفترة");
}

int lock(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const QString through = QStringLiteral("--through");
    const QString show = QStringLiteral("--show");
    const QString remove = QStringLiteral("--remove");
    const QString lower = QStringLiteral("--lower");
    const auto c = parse(args, {through, QStringLiteral("--operator")}, false, err, {show, remove, lower});
    const int asked = c ? int(c->options.values.contains(through)) + int(c->options.flags.contains(show))
                              + int(c->options.flags.contains(remove))
                        : 0;
    const QString name = c ? c->options.values.value(QStringLiteral("--operator")) : QString();
    const bool showing = c && c->options.flags.contains(show);
    if (!c || asked != 1 || (!showing && name.isEmpty()) || (c->options.flags.contains(lower) && !c->options.values.contains(through))) {
        err << "usage: sijallan-cli lock --company DB --show\n"
               "       sijallan-cli lock --company DB --operator NAME (--through YYYY-MM-DD [--lower] | --remove)\n";
        return 2;
    }
    if (showing) {
        Connection company(companySettings(*c));
        company.open();
        out << lockText(PeriodLock::read(company)) << '\n';
        return 0;
    }
    const QDate date = dateOption(c->options, through);
    Connection central(centralSettings(*c));
    Connection company(companySettings(*c));
    signInOperator(*c, name, central, company);
    // Removing the lock is asked for by name; lowering it only with --lower.
    PeriodLock::set(company, date, c->options.flags.contains(remove) || c->options.flags.contains(lower));
    out << lockText(PeriodLock::read(company)) << '\n';
    return 0;
}

} // namespace

std::optional<int> Books_Command(const QString &command, const QStringList &args, QTextStream &out, QTextStream &err)
{
    using Handler = int (*)(const QStringList &, QTextStream &, QTextStream &);
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("check"), check},       {QStringLiteral("audit"), audit},
        {QStringLiteral("backup"), Backup_Command}, {QStringLiteral("restore"), Restore_Command},
        {QStringLiteral("import-entries"), importEntries}, {QStringLiteral("lock"), lock},
    };
    const auto it = handlers.find(command);
    if (it == handlers.end())
        return std::nullopt;
    return (*it)(args, out, err);
}
