/*
 * Both helpers build a parameterised insert with Query, turn each numeric text into an amount
 * through Amount::parse, and run it on whichever connection they are given, so a test can write
 * from a second connection too. Nothing is checked first. This lets tests set up rows the register
 * classes would refuse, such as a department with no Depts row or a duplicate rate.
 */
#pragma once

#include "store/amount.h"
#include "store/query.h"

#include <QDate>
#include <QString>

// Register rows and rates written straight into a test company.
inline int Seed_Asset(Connection &conn, const QString &name, const QString &accNo, const QDate &date, const QString &qty,
                      const QString &price, const QString &total, int dept = 1)
{
    Query q(conn);
    q.add(QStringLiteral("Insert into Asset (Name, AccNo, XDate, Qty, UPrice, Total, Previnterset, DeptNo)"));
    // Previnterset is always written as 0, so a seeded asset carries no earlier depreciation.
    q.add(QStringLiteral("values (:X1, :X2, :X3, :X4, :X5, :X6, 0, :X7)"));
    q.bindText(QStringLiteral("X1"), name).bindText(QStringLiteral("X2"), accNo).bindDate(QStringLiteral("X3"), date);
    q.bindAmount(QStringLiteral("X4"), Amount::parse(qty)).bindAmount(QStringLiteral("X5"), Amount::parse(price));
    q.bindAmount(QStringLiteral("X6"), Amount::parse(total)).bindInt(QStringLiteral("X7"), dept);
    q.exec();
    // The generated key is returned, and tests keep it as the asset's Sn.
    return int(q.lastInsertId());
}

inline void Seed_Rate(Connection &conn, const QString &accNo, const QString &rate)
{
    Query q(conn);
    q.add(QStringLiteral("Insert into Percentage (AccNo, Description, Percentage) values (:X1, 'اصول', :X2)"));
    q.bindText(QStringLiteral("X1"), accNo).bindAmount(QStringLiteral("X2"), Amount::parse(rate));
    q.exec();
}
