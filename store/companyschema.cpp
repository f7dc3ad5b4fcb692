/*
 * Loads built-in SQL scripts from Qt resources and runs them in a fixed order to create or upgrade
 * a company database. create first runs the creation script; both create and upgrade then check
 * Rights and run the access script before finish. finish runs the audit script, indexes, keys, the
 * audit chain and the kept totals, gathering changes and problems into one TableKeys::Report. The
 * name lists are read from the scripts by pattern, so they follow the scripts' text.
 */
#include "store/companyschema.h"

#include "store/assetkeys.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/ledger/auditchain.h"
#include "store/ledger/kepttotals.h"
#include "store/query.h"
#include "store/scriptrunner.h"
#include "store/tablekeys.h"

#include <QFile>
#include <QRegularExpression>

static void initStoreResources()
{
    // The scripts live in a static library; make sure its resources are linked in.
    Q_INIT_RESOURCE(store);
}

namespace {

// Each read initialises the resources first; a missing script ends the program through qFatal
// rather than throwing.
QString resource(const QString &name)
{
    initStoreResources();
    QFile file(QStringLiteral(":/store/sql/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing built-in script %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

// The names a script creates objects of `kind` (TABLE or VIEW) under.
QStringList created(const QString &script, const char *kind)
{
    // "CREATE TABLE IF NOT EXISTS `details`" yields "details"; a CREATE without IF NOT EXISTS is
    // not listed.
    const QRegularExpression pattern(QStringLiteral("CREATE\\s+%1\\s+IF\\s+NOT\\s+EXISTS\\s+`?(\\w+)")
                                         .arg(QLatin1String(kind)),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto it = pattern.globalMatch(script); it.hasNext();)
        names << it.next().captured(1).toLower();
    return names;
}

} // namespace

// Each call reads the resource again; nothing is cached.
QString CompanySchema::creationScript() { return resource(QStringLiteral("company.sql")); }
QString CompanySchema::accessScript() { return resource(QStringLiteral("company_access.sql")); }
QString CompanySchema::indexScript() { return resource(QStringLiteral("company_indexes.sql")); }

QStringList CompanySchema::creationTables()
{
    return created(creationScript(), "TABLE");
}

QStringList CompanySchema::allTables()
{
    QStringList names;
    // The audit script's tables and the kept-totals table are added to those of the scripts run by
    // create.
    for (const QString &script : {creationScript(), accessScript(), resource(QStringLiteral("company_audit.sql"))})
        names << created(script, "TABLE");
    names << KeptTotals::table();
    return names;
}

QStringList CompanySchema::madeViewsAndTriggers()
{
    // Views are taken from the access script alone; trigger names come from the two classes that
    // make them.
    QStringList names = created(accessScript(), "VIEW");
    for (const QString &trigger : KeptTotals::triggerNames())
        names << trigger.toLower();
    names << AuditChain::triggerName();
    return names;
}

TableKeys::Report CompanySchema::create(Connection &connection, Totals totals)
{
    // On a new company the creation script runs before the Rights check, so the check sees the
    // tables it made.
    ScriptRunner::run(connection, creationScript());
    QStringList rightsProblems;
    ensureRights(connection, rightsProblems);
    ScriptRunner::run(connection, accessScript());
    return finish(connection, rightsProblems, totals);
}

TableKeys::Report CompanySchema::upgrade(Connection &connection, Totals totals)
{
    QStringList rightsProblems;
    ensureRights(connection, rightsProblems);
    ScriptRunner::run(connection, accessScript());
    return finish(connection, rightsProblems, totals);
}

TableKeys::Report CompanySchema::finish(Connection &connection, const QStringList &rightsProblems, Totals totals)
{
    ScriptRunner::run(connection, resource(QStringLiteral("company_audit.sql")));
    ensureIndexes(connection);
    TableKeys::Report report = ensureKeys(connection);
    // Rights problems are placed ahead of those the keys report.
    report.problems = rightsProblems + report.problems;
    AuditChain::ensure(connection, report.changes, report.problems);
    // The kept totals are handled last, with the report from the keys and the audit chain.
    return withKeptTotals(connection, report, totals);
}

void CompanySchema::ensureRights(Connection &connection, QStringList &problems)
{
    Query q(connection);
    // Each Sum counts the table names that match, compared in lower case, in the current database.
    q.add(QStringLiteral("Select Sum(lower(table_name) = 'rights') as rights, Sum(lower(table_name) = 'entrylock') as ours"));
    q.add(QStringLiteral("From information_schema.tables Where table_schema = database()"));
    q.open();
    if (q.field(QStringLiteral("rights")).toInt() > 0)
        return;
    // With no entrylock table, the company is treated as not set up by this program, and an empty
    // Rights table is made. With entrylock present, only the problem is recorded.
    if (q.field(QStringLiteral("ours")).toInt() == 0) {
        createEmptyRights(connection);
        return;
    }
    problems << QStringLiteral("جدول صلاحيات المشغلين (Rights) مفقود من هذه الجهة، ولم يُنشأ من جديد لأن جدولاً فارغاً "
                               "يجعل كل مشغل من الاصدار السابق غير مقيد. لن يُسمح لأي مشغل دون المستوى 3 بأي امر يحتاج صلاحية "
                               "حتى يُستعاد الجدول من نسخة احتياطية، او يُنشأ فارغاً بالامر "
                               "sijallan-cli schema --company <الجهة> --empty-rights ثم تحدد الصلاحيات من جديد");
}

void CompanySchema::createEmptyRights(Connection &connection)
{
    ScriptRunner::run(connection, resource(QStringLiteral("company_rights.sql")));
}

TableKeys::Report CompanySchema::withKeptTotals(Connection &connection, TableKeys::Report report, Totals totals)
{
    // Recompute maps to UnlessExact, Later maps to Later, and AsNeeded maps to AsNeeded.
    KeptTotals::ensure(connection, report.changes, report.problems,
                       totals == Totals::Recompute ? KeptTotals::Rebuild::UnlessExact
                       : totals == Totals::Later   ? KeptTotals::Rebuild::Later
                                                   : KeptTotals::Rebuild::AsNeeded);
    return report;
}

TableKeys::Report CompanySchema::ensureKeys(Connection &connection)
{
    Query current(connection);
    current.add(QStringLiteral("select database() as db"));
    current.open();
    // The keys are applied to whichever database the connection currently uses.
    TableKeys::Report report = TableKeys::ensure(connection, current.field(QStringLiteral("db")).toString());
    // Duplicates an older company holds keep a natural key out; the operator is told which.
    report.problems += Ensure_Asset_Keys(connection);
    return report;
}

void CompanySchema::ensureIndexes(Connection &connection)
{
    // The index script runs alone, without the rest of the schema steps.
    ScriptRunner::run(connection, indexScript());
}
