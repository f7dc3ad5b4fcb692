#pragma once

#include "store/amount.h"
#include "store/inputerror.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;

// A refused import: the row of the file (the header is row 1) and why.
class ImportRefusal : public InputError
{
public:
    ImportRefusal(int row, const QString &reason)
        : InputError(QStringLiteral("السطر %1: %2").arg(row).arg(reason)), m_row(row) {}
    int row() const { return m_row; }

private:
    int m_row;
};

// Entries read from a table of rows under the header
// entry,date,account,debit,credit,statement,description,document. The whole table is checked
// before anything is written; then every entry goes through the journal's own registration
// (numbers, entries lock, number check, copies, audit row) inside one transaction, so the
// books get all of the file or none of it. The lines go to the registration directly, not
// through the operator's buffer, which stays as the journal screen left it.
class EntryImport
{
public:
    static const QStringList &header();

    struct Line
    {
        int row = 0;
        QString accNo;
        QString accName;
        Amount debit;
        Amount credit;
        QString statement;
        QString document;
    };
    struct Entry
    {
        QString key;
        int firstRow = 0;
        QDate date;
        QString description;
        std::vector<Line> lines;
    };

    EntryImport(Connection &company, const QString &operatorName);

    // The entries of the rows, in the order their keys first appear; ImportRefusal for the first
    // bad row. Blank rows are passed over.
    std::vector<Entry> check(const std::vector<QStringList> &rows);
    // Registers checked entries; returns their numbers in order.
    std::vector<int> registerAll(const std::vector<Entry> &entries);

private:
    Line readLine(const QStringList &cells, int row, QDate &date, QString &description);

    struct ChartAccount
    {
        bool exists = false;
        QString name;
        int level = 0;
    };

    Connection &m_company;
    QString m_operator;
    QHash<QString, ChartAccount> m_chart;   // the accounts check() has looked up
};
