/*
 * Lists the base tables of one database with their engine and whether a PRIMARY KEY constraint
 * exists. Each table that is not InnoDB, or lacks a key, is altered under the lenient sql_mode
 * that LenientSession sets and its destructor restores. A table's failure lands in problems and
 * the loop goes on. Tables already InnoDB and keyed are skipped, which is why a second run changes
 * nothing.
 */
#include "store/tablekeys.h"

#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"

#include <QSet>

namespace {

// Rewriting a table copies its rows; older data may hold values today's strict session
// refuses (a zero date), though nothing is being changed in them.
class LenientSession
{
public:
    explicit LenientSession(Connection &c) : m_connection(c)
    {
        m_connection.execute(QStringLiteral("SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'"));
    }
    // Restores the connection's usual mode. Any exception is swallowed, since this may run while
    // another is unwinding; if the restore fails, the session stays lenient.
    ~LenientSession()
    {
        try {
            m_connection.execute(QStringLiteral("SET SESSION sql_mode='%1'").arg(QLatin1String(Connection::sessionSqlMode())));
        } catch (...) {
        }
    }

private:
    Connection &m_connection;
};

} // namespace

TableKeys::Report TableKeys::ensure(Connection &connection, const QString &database)
{
    // The checked name is both bound in the listing query and pasted into each ALTER TABLE.
    const QString db = Checked_Identifier(database);
    Query tables(connection);
    tables.add(QStringLiteral("select t.table_name as name, t.engine as engine,"));
    tables.add(QStringLiteral("  exists (select 1 from information_schema.table_constraints c where c.table_schema = t.table_schema"));
    tables.add(QStringLiteral("          and c.table_name = t.table_name and c.constraint_type = 'PRIMARY KEY') as keyed"));
    tables.add(QStringLiteral("from information_schema.tables t where t.table_schema = :X1 and t.table_type = 'BASE TABLE'"));
    tables.add(QStringLiteral("order by t.table_name"));
    tables.bindText(QStringLiteral("X1"), db);
    tables.open();

    Report report;
    // The lenient mode starts only after the listing is open and lasts through the whole loop,
    // until the function returns.
    LenientSession lenient(connection);
    for (; !tables.eof(); tables.next()) {
        const QString name = tables.field(QStringLiteral("name")).toString();
        // A NULL engine reads as empty text and counts as not InnoDB.
        const bool innodb = tables.field(QStringLiteral("engine")).toString().compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) == 0;
        const bool keyed = tables.field(QStringLiteral("keyed")).toInt() != 0;
        if (innodb && keyed)
            continue;
        try {
            const QString table = db + QLatin1Char('.') + Checked_Identifier(name);
            // Conversion runs before the key is added. A MyISAM table without a key gets two lines
            // in changes; if only the second step fails, its first line stays beside the problem.
            if (!innodb) {
                connection.execute(QStringLiteral("ALTER TABLE %1 ENGINE=InnoDB").arg(table));
                report.changes.append(QStringLiteral("%1: converted to InnoDB").arg(name));
            }
            if (!keyed) {
                // AUTO_INCREMENT numbers the existing rows as the column is added.
                connection.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 int(11) NOT NULL AUTO_INCREMENT INVISIBLE, "
                                                  "ADD PRIMARY KEY (%2)").arg(table, QLatin1String(kSurrogate)));
                report.changes.append(QStringLiteral("%1: primary key %2 added").arg(name, QLatin1String(kSurrogate)));
            }
        } catch (const DbError &e) {
            report.problems.append(QStringLiteral("%1: left as it is: %2").arg(name, e.message()));
        } catch (const InputError &e) {
            report.problems.append(QStringLiteral("%1: left as it is: %2").arg(name, e.message()));
        }
    }
    return report;
}
