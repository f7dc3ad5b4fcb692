/*
 * Reads and writes each operator's Rights row in the company database and relates it to the
 * central users register. Rights column names come from RightsGate::columns() and pass through
 * Checked_Identifier before they are pasted into SQL; operator names always travel as bound
 * values. Writes are single INSERT … ON DUPLICATE KEY UPDATE statements, so two workstations
 * acting on one name cannot both insert. Whether an operator may use a command is left to
 * RightsGate, which read, Load_Rights and reread hand the row or the operator to.
 */
#include "access/core/operatorrights.h"

#include "store/connection.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/transaction.h"

#include <stdexcept>

// Written to users.rightsID for operators of this release; olderOperator treats any other value,
// an empty one included, as an older operator.
const QString OperatorRights::kRowsOnly = QStringLiteral("0");

OperatorRights::OperatorRights(Connection &company)
    : m_company(company)
{
}

QStringList OperatorRights::operatorNames()
{
    Query q(m_company);
    q.add(QStringLiteral("SELECT USERNAME FROM Login"));
    q.add(QStringLiteral("WHERE USERNAME IS NOT NULL AND USERNAME <> ''"));
    q.open();
    QStringList names;
    for (; !q.eof(); q.next())
        names.append(q.field(QStringLiteral("USERNAME")).toString());
    return names;
}

std::vector<OperatorRights::Listed> OperatorRights::activeOperators(Connection &central)
{
    Query q(central);
    // Ordered by id so the list follows the register; a name met twice keeps its first row, and
    // blank names are skipped.
    q.add(QStringLiteral("Select username, OperatorLevel, rightsID From users where status=1 order by id"));
    q.open();
    std::vector<Listed> listed;
    QSet<QString> seen;
    for (; !q.eof(); q.next()) {
        const QString name = q.field(QStringLiteral("username")).toString();
        if (name.trimmed().isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        listed.push_back({name, q.field(QStringLiteral("OperatorLevel")).toInt(),
                          olderOperator(q.field(QStringLiteral("rightsID")).toString()), false});
    }
    // With no operators there is nothing to match, so the Rights table is not read.
    if (listed.empty())
        return listed;
    Query rows(m_company);
    rows.add(QStringLiteral("SELECT Name FROM Rights"));
    rows.open();
    // Names are compared lower-cased, so a Rights row named "OPS" counts for the user "ops".
    QSet<QString> withRow;
    for (; !rows.eof(); rows.next())
        withRow.insert(rows.field(QStringLiteral("Name")).toString().toLower());
    for (Listed &l : listed)
        l.hasRow = withRow.contains(l.name.toLower());
    return listed;
}

void OperatorRights::ensureRow(const QString &name, bool everyRightWithoutRow)
{
    QStringList pasted, values;
    for (const QString &c : columns()) {
        pasted.append(Checked_Identifier(c));
        // Every column gets the same value: 1 for an older operator, 0 for one of this release.
        values.append(everyRightWithoutRow ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // A row another workstation added meanwhile is kept as it is.
    Query q(m_company);
    q.add(QStringLiteral("INSERT INTO Rights (Name, %1)").arg(pasted.join(QStringLiteral(", "))));
    q.add(QStringLiteral("VALUES (:X1, %1)").arg(values.join(QStringLiteral(", "))));
    // Name = Name turns the duplicate key into a no-op instead of an error, leaving the existing
    // row's ticks untouched.
    q.add(QStringLiteral("ON DUPLICATE KEY UPDATE Name = Name"));
    q.bindText(QStringLiteral("X1"), name);
    q.exec();
}

std::optional<QSet<QString>> OperatorRights::read(const QString &name)
{
    ActingOperator who;
    who.name = name;
    return RightsGate::readRow(m_company, who);
}

void OperatorRights::save(const QString &name, const QSet<QString> &granted)
{
    if (name.trimmed().isEmpty())
        throw InputError(QStringLiteral("يجب اختيار المشغل اولاً"));
    // Checked before any SQL is built, so a column outside columns() never reaches the statement
    // and nothing is written.
    for (const QString &c : granted)
        if (!columns().contains(c))
            throw std::invalid_argument("unknown rights column: " + c.toStdString());

    QStringList pasted, markers, updates;
    for (const QString &c : columns()) {
        const QString column = Checked_Identifier(c);
        pasted.append(column);
        markers.append(QLatin1Char(':') + column);
        updates.append(QStringLiteral("%1 = VALUES(%1)").arg(column));
    }
    Transaction transaction(m_company);
    // The right to edit rights is checked inside the transaction that writes, so check and write
    // see the same state; a refusal throws before the insert.
    RightsGate::require(m_company, Right::Rights);
    // One statement, so a second workstation saving the same operator cannot slip in between
    // a look-up and an insert.
    Query q(m_company);
    q.add(QStringLiteral("INSERT INTO Rights (Name, %1)").arg(pasted.join(QStringLiteral(", "))));
    q.add(QStringLiteral("VALUES (:X1, %1)").arg(markers.join(QStringLiteral(", "))));
    q.add(QStringLiteral("ON DUPLICATE KEY UPDATE %1").arg(updates.join(QStringLiteral(", "))));
    q.bindText(QStringLiteral("X1"), name);
    for (const QString &c : columns())
        q.bindInt(c, granted.contains(c) ? 1 : 0);
    q.exec();
    transaction.commit();
}

RightsSet OperatorRights::Load_Rights(const ActingOperator &who)
{
    return RightsGate::rightsOf(m_company, who);
}

RightsSet OperatorRights::Load_Rights(const QString &name, int level)
{
    return Load_Rights(ActingOperator::signedIn(name, level, true, {}));
}

OperatorRights::Standing OperatorRights::reread(Connection &central, const QString &companyDatabase,
                                                const QString &operatorId)
{
    QStringList pasted;
    for (const QString &c : columns())
        pasted.append(QStringLiteral("r.") + Checked_Identifier(c));
    Query q(central);
    q.add(QStringLiteral("Select u.username, u.OperatorLevel, u.rightsID, r.Name as rightsrow, ") + pasted.join(QStringLiteral(", ")));
    // The company's Rights table is reached through the central connection by database name, so
    // that name is checked as an identifier before it is pasted.
    q.add(QStringLiteral("From users u Left Join %1.Rights r On r.Name = u.username").arg(Checked_Identifier(companyDatabase)));
    q.add(QStringLiteral("Where u.id = :X1 and u.status = 1"));
    q.bindText(QStringLiteral("X1"), operatorId);
    q.open();
    Standing s;
    // No active user with this id: the Standing stays inactive with default who and rights.
    if (q.isEmpty())
        return s;
    s.active = true;
    s.who = ActingOperator::signedIn(q.field(QStringLiteral("username")).toString(),
                                     q.field(QStringLiteral("OperatorLevel")).toInt(),
                                     olderOperator(q.field(QStringLiteral("rightsID")).toString()), companyDatabase);
    std::optional<QSet<QString>> row;
    // r.Name is NULL only when the left join found no Rights row; row then stays empty-optional,
    // unlike a row with no ticks, so rightsFrom can apply the older-operator rule.
    if (!q.field(QStringLiteral("rightsrow")).isNull()) {
        row.emplace();
        for (const QString &c : columns())
            if (q.field(c).toBool())
                row->insert(c);
    }
    s.rights = RightsGate::rightsFrom(s.who, row);
    return s;
}
