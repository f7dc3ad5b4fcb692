#include "access/core/operatorrights.h"

#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"

#include <stdexcept>

OperatorRights::OperatorRights(Connection &company)
    : m_company(company)
{
}

const QStringList &OperatorRights::columns()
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

QStringList OperatorRights::activeOperators(Connection &central)
{
    Query q(central);
    q.add(QStringLiteral("Select username From users where status=1 order by id"));
    q.open();
    QStringList names;
    for (; !q.eof(); q.next()) {
        const QString name = q.field(QStringLiteral("username")).toString();
        if (!name.trimmed().isEmpty() && !names.contains(name))
            names.append(name);
    }
    for (const QString &name : names)
        ensureRow(name);
    return names;
}

void OperatorRights::ensureRow(const QString &name)
{
    QStringList pasted, ones;
    for (const QString &c : columns()) {
        pasted.append(Checked_Identifier(c));
        ones.append(QStringLiteral("1"));
    }
    // A row another workstation added meanwhile is kept as it is.
    Query q(m_company);
    q.add(QStringLiteral("INSERT INTO Rights (Name, %1)").arg(pasted.join(QStringLiteral(", "))));
    q.add(QStringLiteral("VALUES (:X1, %1)").arg(ones.join(QStringLiteral(", "))));
    q.add(QStringLiteral("ON DUPLICATE KEY UPDATE Name = Name"));
    q.bindText(QStringLiteral("X1"), name);
    q.exec();
}

std::optional<QSet<QString>> OperatorRights::read(const QString &name)
{
    QStringList pasted;
    for (const QString &c : columns())
        pasted.append(Checked_Identifier(c));
    Query q(m_company);
    q.add(QStringLiteral("SELECT ") + pasted.join(QStringLiteral(", ")));
    q.add(QStringLiteral("FROM Rights WHERE Name = :X1"));
    q.bindText(QStringLiteral("X1"), name);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    QSet<QString> granted;
    for (const QString &c : columns())
        if (q.field(c).toBool())
            granted.insert(c);
    return granted;
}

void OperatorRights::save(const QString &name, const QSet<QString> &granted)
{
    if (name.trimmed().isEmpty())
        throw InputError(QStringLiteral("يجب اختيار المشغل اولاً"));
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
}

RightsSet OperatorRights::Load_Rights(const QString &name, int level)
{
    RightsSet set;
    if (level >= kUnrestrictedLevel) {
        set.all = true;
        return set;
    }
    const std::optional<QSet<QString>> stored = read(name);
    if (!stored)
        set.all = true;
    else
        set.granted = *stored;
    return set;
}
