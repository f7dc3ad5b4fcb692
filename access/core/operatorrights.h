#pragma once

#include "store/rightsgate.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Connection;

// The command rights each operator holds in the company database: one Rights row per
// operator name, one yes/no column per right. Who may use what is RightsGate's rule.
class OperatorRights
{
public:
    static constexpr int kUnrestrictedLevel = RightsGate::kUnrestrictedLevel;
    // `users.rightsID` of an operator added by this release: his rights are his rows alone.
    // Older releases wrote "1"; such an operator keeps every command where he has no row.
    static const QString kRowsOnly;

    explicit OperatorRights(Connection &company);

    // "M1" … "M32", "M36", "M37", in the order the rights screen lists them.
    static const QStringList &columns() { return RightsGate::columns(); }

    // The names in Login, in table order; rows without a name are left out.
    QStringList operatorNames();

    struct Listed
    {
        QString name;
        int level = 0;
        bool everyRightWithoutRow = false;   // added by an older release
        bool hasRow = false;
        // Every command whatever is ticked: level 3 and up, or an older operator without a row.
        bool unrestricted() const
        {
            return level >= kUnrestrictedLevel || (!hasRow && everyRightWithoutRow);
        }
    };
    // Every active operator of the central register, in its order, with what his rights are
    // made of here. Nothing is written: a row appears when his rights are saved.
    std::vector<Listed> activeOperators(Connection &central);
    // Whether `users.rightsID` marks an operator of an older release.
    static bool olderOperator(const QString &rightsId) { return rightsId != kRowsOnly; }

    // Adds the row an operator has without one (every right for an older operator, none for
    // a new one), keeping a row that exists.
    void ensureRow(const QString &name, bool everyRightWithoutRow);

    // The granted columns, or nothing when the operator has no row yet.
    std::optional<QSet<QString>> read(const QString &name);

    // Writes all the columns at once, adding the operator's row when it is missing. Only an
    // operator holding the rights command's right may. Throws InputError for an empty name or
    // a refusal, std::invalid_argument for an unknown column.
    void save(const QString &name, const QSet<QString> &granted);

    // What the main window leaves enabled for the operator the connection acts for.
    RightsSet Load_Rights(const ActingOperator &who);
    // The same for an operator known only by name and level (an older operator without a row
    // keeps every command).
    RightsSet Load_Rights(const QString &name, int level);

    // The signed-in operator as the register and the company hold him now, in one query
    // through the central connection: not active (removed, or gone), or whom to act for and
    // what he may use. A missing Rights table is the server's error.
    struct Standing
    {
        bool active = false;
        ActingOperator who;
        RightsSet rights;
    };
    static Standing reread(Connection &central, const QString &companyDatabase, const QString &operatorId);

private:
    Connection &m_company;
};
