#pragma once

#include <QSet>
#include <QString>

// Which Rights columns ("M1" … "M37") an operator may use; `all` stands for every command,
// including any added after the operator's row was saved.
struct RightsSet
{
    bool all = false;
    QSet<QString> granted;

    bool allows(const QString &column) const { return all || granted.contains(column); }
};
