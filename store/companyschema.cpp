#include "store/companyschema.h"

#include "store/assetkeys.h"
#include "store/connection.h"
#include "store/dberror.h"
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
    const QRegularExpression pattern(QStringLiteral("CREATE\\s+%1\\s+IF\\s+NOT\\s+EXISTS\\s+`?(\\w+)")
                                         .arg(QLatin1String(kind)),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto it = pattern.globalMatch(script); it.hasNext();)
        names << it.next().captured(1).toLower();
    return names;
}

} // namespace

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
    for (const QString &script : {creationScript(), accessScript(), resource(QStringLiteral("company_audit.sql"))})
        names << created(script, "TABLE");
    names << KeptTotals::table();
    return names;
}

QStringList CompanySchema::madeViewsAndTriggers()
{
    QStringList names = created(accessScript(), "VIEW");
    for (const QString &trigger : KeptTotals::triggerNames())
        names << trigger.toLower();
    return names;
}

TableKeys::Report CompanySchema::create(Connection &connection, Totals totals)
{
    ScriptRunner::run(connection, creationScript());
    ScriptRunner::run(connection, accessScript());
    ScriptRunner::run(connection, resource(QStringLiteral("company_audit.sql")));
    ensureIndexes(connection);
    return withKeptTotals(connection, ensureKeys(connection), totals);
}

TableKeys::Report CompanySchema::upgrade(Connection &connection, Totals totals)
{
    ScriptRunner::run(connection, accessScript());
    ScriptRunner::run(connection, resource(QStringLiteral("company_audit.sql")));
    ensureIndexes(connection);
    return withKeptTotals(connection, ensureKeys(connection), totals);
}

TableKeys::Report CompanySchema::withKeptTotals(Connection &connection, TableKeys::Report report, Totals totals)
{
    KeptTotals::ensure(connection, report.changes, report.problems,
                       totals == Totals::Recompute ? KeptTotals::Rebuild::Always : KeptTotals::Rebuild::AsNeeded);
    return report;
}

TableKeys::Report CompanySchema::ensureKeys(Connection &connection)
{
    Query current(connection);
    current.add(QStringLiteral("select database() as db"));
    current.open();
    TableKeys::Report report = TableKeys::ensure(connection, current.field(QStringLiteral("db")).toString());
    // Duplicates an older company holds keep a natural key out; the operator is told which.
    report.problems += Ensure_Asset_Keys(connection);
    return report;
}

void CompanySchema::ensureIndexes(Connection &connection)
{
    ScriptRunner::run(connection, indexScript());
}
