#pragma once

#include "store/resultset.h"

#include <QString>

class Connection;

// The chart of one company (acclist): its list, renaming and deleting accounts.
class AccountChart
{
public:
    explicit AccountChart(Connection &conn);

    // ano, aname, acclevel of every account, ordered by number as text.
    ResultSet list();

    // Throws InputError for a name the chart cannot store.
    void rename(const QString &ano, const QString &newName);

    // The refusals of a delete, in the order the operator meets them; throws InputError
    // with the first that applies.
    void checkRemoval(const QString &ano, int level);
    // Checks again (the question before it may have stood open while another workstation
    // posted to the account), then deletes, both under the entries lock.
    void remove(const QString &ano, int level);

private:
    Connection &m_conn;
};
