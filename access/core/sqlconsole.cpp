#include "access/core/sqlconsole.h"

#include "access/core/operatorrights.h"
#include "app/core/appcontext.h"
#include "app/core/commandmap.h"
#include "store/dberror.h"
#include "store/rightsgate.h"

SqlConsole::SqlConsole(const ConnectionSettings &company)
    : m_connection(company), m_stream(m_connection)
{
    // A USE typed here must not move the rights looked at to another database.
    ActingOperator acting = company.acting;
    if (acting.rightsDatabase.isEmpty())
        acting.rightsDatabase = company.database;
    m_connection.actFor(acting);
}

bool SqlConsole::mayUse(const AppContext &context)
{
    const CommandSpec *spec = CommandMap::find(QStringLiteral("access.sqlConsole"));
    const QString right = spec ? spec->right : QString();
    if (context.OperatorLevel >= OperatorRights::kUnrestrictedLevel)
        return context.allows(right);
    // Below that level "every command" only means no rights row: not enough for the console.
    return !context.allRights && context.grantedRights.contains(right);
}

bool SqlConsole::run(const QString &sql)
{
    m_stream.close();
    RightsGate::requireGranted(m_connection, Right::Rights);
    try {
        m_stream.start(sql);
    } catch (const DbError &e) {
        // A lost session is opened afresh on the next run.
        if (e.code() >= 2000 && e.code() < 3000)
            m_connection.close();
        throw;
    }
    return !m_stream.columns().isEmpty();
}

int SqlConsole::fetchPage(ResultSet &into, int rows)
{
    return m_stream.fetch(rows, into);
}
