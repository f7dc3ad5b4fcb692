#pragma once

#include "store/resultset.h"

#include <QString>

class Connection;

// The chart of one company (acclist): its list, renaming and deleting accounts.
class AccountChart
{
public:
    // The columns of the list, as the tree, the grid, the printed list and the spreadsheet name them.
    static inline const QString kAno = QStringLiteral("ano");
    static inline const QString kAName = QStringLiteral("aname");
    static inline const QString kAccLevel = QStringLiteral("acclevel");

    explicit AccountChart(Connection &conn);

    // kAno, kAName, kAccLevel of every account, ordered by number as text.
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
