/*
 * Decides what the operator a connection acts for may use. rightsFrom turns the operator's kind
 * and level, plus an optional set of ticked Rights columns, into a RightsSet. readRow fetches that
 * set from the Rights table, and rightsOf reads it only when it can change the answer. require and
 * requireGranted throw InputError carrying refusal() when a right is not held; requireGranted,
 * below kUnrestrictedLevel, also refuses the everyRightWithoutRow fallback.
 */
#include "store/rightsgate.h"

#include "store/connection.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"

const QString &RightsGate::refusal()
{
    static const QString text = QStringLiteral("لا تملك صلاحية استخدام هذا الامر");
    return text;
}

// Built once, on first call, by a function-local static: 34 names, "M1" to "M32" then "M36" and
// "M37", with M33 to M35 left out.
const QStringList &RightsGate::columns()
{
    static const QStringList names = [] {
        QStringList list;
        for (int i = 1; i <= 32; ++i)
            list.append(QStringLiteral("M%1").arg(i));
        list << QStringLiteral("M36") << QStringLiteral("M37");
        return list;
    }();
    return names;
}

// Kind decides first, then level, then the row; an Operator at level 3 whose row ticks only "M1"
// still gets `all`.
RightsSet RightsGate::rightsFrom(const ActingOperator &who, const std::optional<QSet<QString>> &row)
{
    RightsSet set;
    switch (who.kind) {
    case ActingOperator::Kind::Installation:
        set.all = true;
        return set;
    case ActingOperator::Kind::Nobody:
        return set;
    case ActingOperator::Kind::Operator:
        break;
    }
    // Level is checked before the row, so a row that ticks nothing cannot lock out an operator at
    // level 3 or above.
    if (who.level >= kUnrestrictedLevel)
        set.all = true;
    else if (row)
        set.granted = *row;
    else
        set.all = who.everyRightWithoutRow;
    return set;
}

std::optional<QSet<QString>> RightsGate::readRow(Connection &connection, const ActingOperator &who)
{
    // Column names are pasted into the SQL text only after Checked_Identifier; the operator's name
    // alone travels as a bound parameter.
    QStringList pasted;
    for (const QString &c : columns())
        pasted.append(Checked_Identifier(c));
    // An empty rightsDatabase reads the unqualified Rights table of the connection's current
    // database.
    const QString table = who.rightsDatabase.isEmpty()
                              ? QStringLiteral("Rights")
                              : Checked_Identifier(who.rightsDatabase) + QStringLiteral(".Rights");
    Query q(connection);
    q.add(QStringLiteral("SELECT ") + pasted.join(QStringLiteral(", ")));
    q.add(QStringLiteral("FROM %1 WHERE Name = :X1").arg(table));
    if (connection.transactionDepth() > 0)
        q.add(QStringLiteral("LOCK IN SHARE MODE"));
    q.bindText(QStringLiteral("X1"), who.name);
    q.open();
    // No row for the name gives nullopt, which rightsFrom turns into everyRightWithoutRow.
    if (q.isEmpty())
        return std::nullopt;
    QSet<QString> granted;
    // A column counts when its value converts to true; 0 or NULL leaves it out.
    for (const QString &c : columns())
        if (q.field(c).toBool())
            granted.insert(c);
    return granted;
}

RightsSet RightsGate::rightsOf(Connection &connection, const ActingOperator &who)
{
    // Nothing to read for those the row cannot change.
    if (who.kind != ActingOperator::Kind::Operator || who.level >= kUnrestrictedLevel)
        return rightsFrom(who, std::nullopt);
    return rightsFrom(who, readRow(connection, who));
}

void RightsGate::require(Connection &connection, const QString &right)
{
    // allows() also passes an empty right name, so an ungoverned command needs nothing.
    if (!rightsOf(connection, connection.acting()).allows(right))
        throw InputError(refusal());
}

void RightsGate::requireGranted(Connection &connection, const QString &right)
{
    const ActingOperator &who = connection.acting();
    // For a restricted operator a missing row refuses, whatever everyRightWithoutRow says. Any
    // other operator falls through to require(), which allows everything for the installation and
    // level 3 and up, and nothing for Nobody.
    if (who.kind == ActingOperator::Kind::Operator && who.level < kUnrestrictedLevel) {
        const std::optional<QSet<QString>> row = readRow(connection, who);
        if (row && row->contains(right))
            return;
        throw InputError(refusal());
    }
    require(connection, right);
}
