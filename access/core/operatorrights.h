#pragma once

#include "access/core/rightsset.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// The command rights each operator holds in the company database: one Rights row per
// operator name, one yes/no column per right.
class OperatorRights
{
public:
    // Operators at this level or above are never restricted, so someone can always fix rights.
    static constexpr int kUnrestrictedLevel = 3;

    explicit OperatorRights(Connection &company);

    // "M1" … "M32", "M36", "M37", in the order the rights screen lists them.
    static const QStringList &columns();

    // The names in Login, in table order; rows without a name are left out.
    QStringList operatorNames();

    // Every active operator of the central register, in its order. Each one without a rights
    // row in this company gets one holding every right (what he has without a row), so the
    // rights screen shows what he may do and can restrict him.
    QStringList activeOperators(Connection &central);
    void ensureRow(const QString &name);

    // The granted columns, or nothing when the operator has no row yet.
    std::optional<QSet<QString>> read(const QString &name);

    // Writes all the columns at once, adding the operator's row when it is missing.
    // Throws InputError for an empty name, std::invalid_argument for an unknown column.
    void save(const QString &name, const QSet<QString> &granted);

    // What the main window leaves enabled for this operator. Without a row every command
    // stays, so installations that never used the rights screen keep working.
    RightsSet Load_Rights(const QString &name, int level);

private:
    Connection &m_company;
};
