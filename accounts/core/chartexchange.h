#pragma once

#include "store/resultset.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;

// The chart to and from a spreadsheet: column A the level, B the number, C the name, row 1
// headings. An import replaces the whole chart, so the file is read and checked to the end
// before anything is deleted, and the replacement is one transaction: a bad file leaves the
// old chart as it was.
class ChartExchange
{
public:
    struct Account
    {
        int row = 0;          // sheet row, counted from 1
        int level = 0;
        QString ano;
        QString name;
    };

    explicit ChartExchange(Connection &conn);

    // Heading row, then one row per account of the list (ano, aname, acclevel columns).
    static QList<QStringList> exportRows(const ResultSet &list);
    // The whole chart into a new workbook; throws InputError when it cannot be written.
    void exportFile(const QString &path);

    // The accounts of sheet rows 2 on. Throws InputError naming the first bad row. A row left
    // wholly empty is passed over; an empty level is taken from the number's length, and a
    // level must agree with the length when the length has a level.
    static QList<Account> checkRows(const std::vector<QStringList> &rows);
    // The level a number of this many digits has in the numbering; 0 for none.
    static int levelOfLength(qsizetype digits);

    // Throws InputError naming the first account used by registered lines that the new
    // chart lacks: replacing would leave those lines without their account.
    void checkPostedAccounts(const QList<Account> &accounts);

    // Throws InputError for an empty list: a chart is never replaced by nothing. The posted
    // accounts are checked again under the entries lock, so no line is registered meanwhile.
    void replaceChart(const QList<Account> &accounts);
    // Reads and checks a file without changing anything.
    QList<Account> readFile(const QString &path);
    // Reads, checks and replaces; returns the number of accounts imported.
    int importFile(const QString &path);

private:
    Connection &m_conn;
};
