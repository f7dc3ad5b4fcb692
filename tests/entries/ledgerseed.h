#pragma once

#include "store/connection.h"
#include "store/query.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <initializer_list>

// Registered entries written straight into the ledger, so the maintenance suites can start
// from any books, including ones the screens would not have written.
struct SeedLine
{
    const char *accNo;
    const char *debit;
    const char *credit;
};

// The entry's lines into `details` (statement "بيان" + account, document "م" + number), their
// copies (`analysis` from four characters of account number) and its description.
inline void Seed_Entry(Connection &c, int entityNo, const QDate &date, std::initializer_list<SeedLine> lines,
                       const QString &description)
{
    const QString mon = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    const QString yr = QString::number(date.year());
    for (const SeedLine &l : lines) {
        const QString acc = QString::fromLatin1(l.accNo);
        Query d(c);
        d.add(QStringLiteral("insert into details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen, "
                             "description, moredesc, docno) values ('MJ', '', :n, :m, :y, :d, :a, :dr, :cr, :ds, :md, :dn)"));
        d.bindInt(QStringLiteral("n"), entityNo).bindText(QStringLiteral("m"), mon).bindText(QStringLiteral("y"), yr);
        d.bindDate(QStringLiteral("d"), date).bindText(QStringLiteral("a"), acc);
        d.bindText(QStringLiteral("dr"), QString::fromLatin1(l.debit)).bindText(QStringLiteral("cr"), QString::fromLatin1(l.credit));
        d.bindText(QStringLiteral("ds"), description).bindText(QStringLiteral("md"), QStringLiteral("بيان ") + acc);
        d.bindText(QStringLiteral("dn"), QStringLiteral("م") + QString::number(entityNo));
        d.exec();
        QStringList copies{QStringLiteral("balancesheet")};
        if (acc.size() >= 4)
            copies.append(QStringLiteral("analysis"));
        for (const QString &table : copies) {
            Query q(c);
            q.add(QStringLiteral("insert into %1 (entityno, mon, yr, xdate, accno, madeen, daeen, description) "
                                 "values (:n, :m, :y, :d, :a, :dr, :cr, :ds)").arg(table));
            q.bindInt(QStringLiteral("n"), entityNo).bindText(QStringLiteral("m"), mon).bindText(QStringLiteral("y"), yr);
            q.bindDate(QStringLiteral("d"), date).bindText(QStringLiteral("a"), acc);
            q.bindText(QStringLiteral("dr"), QString::fromLatin1(l.debit)).bindText(QStringLiteral("cr"), QString::fromLatin1(l.credit));
            q.bindText(QStringLiteral("ds"), description);
            q.exec();
        }
    }
    Query e(c);
    e.add(QStringLiteral("insert into entitydesc (entityno, entitymonth, entityyear, entitydesc) values (:n, :m, :y, :ds)"));
    e.bindInt(QStringLiteral("n"), entityNo).bindText(QStringLiteral("m"), QString::number(date.month()));
    e.bindText(QStringLiteral("y"), yr).bindText(QStringLiteral("ds"), description);
    e.exec();
}

// A trigger that fails every insert (or delete) of `table` naming the account, the way a full
// disk or a lost connection would stop a write part way.
inline void Fail_On_Account(Connection &c, const QString &table, const QString &event, const QString &accNo)
{
    c.execute(QStringLiteral("DROP TRIGGER IF EXISTS fail_on_account"));
    const QString row = event.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0 ? QStringLiteral("OLD")
                                                                                        : QStringLiteral("NEW");
    c.execute(QStringLiteral("CREATE TRIGGER fail_on_account BEFORE %1 ON %2 FOR EACH ROW BEGIN IF %3.accno = '%4' "
                             "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'; END IF; END")
                  .arg(event, table, row, accNo));
}

inline void Stop_Failing(Connection &c)
{
    c.execute(QStringLiteral("DROP TRIGGER IF EXISTS fail_on_account"));
}
