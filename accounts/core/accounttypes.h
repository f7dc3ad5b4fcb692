#pragma once

#include "store/resultset.h"

#include <QString>

class Connection;

// The account classifications (acctypes): a number and a name, neither of them unique.
class AccountTypes
{
public:
    static constexpr int NameLength = 20;   // acctypes.name

    explicit AccountTypes(Connection &conn);

    // id, name in the table's order.
    ResultSet list();
    // Throws InputError when the number is not a whole number or the name cannot be stored.
    void add(const QString &id, const QString &name);

    // The type number typed by the operator; throws InputError.
    static int parseId(const QString &text);

private:
    Connection &m_conn;
};
