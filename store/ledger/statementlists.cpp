#include "store/ledger/statementlists.h"

#include "store/inputerror.h"
#include "store/query.h"

namespace {

// The name is pasted into the statement, so only the statement item tables get through.
QString statementTable(const QString &table)
{
    constexpr const char *known[] = {"motajara", "takaleef", "arbahkhasaer", "erad_masrof", "mezania"};
    for (const char *name : known) {
        if (table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QLatin1String(name);
    }
    throw InputError(QStringLiteral("الجدول «%1» ليس من جداول القوائم الختامية").arg(table));
}

bool isInList(Connection &conn, const QString &list, const QString &accNo, const QString &code)
{
    Query q(conn);
    q.add(QStringLiteral("Select AccNo From %1 where Rep= :X1 and AccNo= :X2").arg(list));
    q.bindText(QStringLiteral("X1"), code);
    q.bindText(QStringLiteral("X2"), accNo);
    q.open();
    return !q.isEmpty();
}

void deleteFromList(Connection &conn, const QString &list, const QString &accNo, const QString &code)
{
    Query q(conn);
    q.add(QStringLiteral("Delete From %1 where AccNo= :X1 and Rep= :X2").arg(list));
    q.bindText(QStringLiteral("X1"), accNo);
    q.bindText(QStringLiteral("X2"), code);
    q.exec();
}

} // namespace

void Insert_Statement_Line(Connection &conn, const QString &table, const QString &accNo,
                           const QString &accName, const Amount &debit, const Amount &credit,
                           const QString &flag)
{
    const QString name = statementTable(table);
    Query q(conn);
    q.add(QStringLiteral("Insert into %1 (AccNo, AccName, Madeen, Daeen, Flg) ").arg(name));
    q.add(QStringLiteral("values (:X1, :X2, :X3, :X4, :X5)"));
    q.bindText(QStringLiteral("X1"), accNo);
    q.bindText(QStringLiteral("X2"), accName);
    q.bindAmount(QStringLiteral("X3"), debit);
    q.bindAmount(QStringLiteral("X4"), credit);
    q.bindText(QStringLiteral("X5"), flag);
    q.exec();
}

void Insert_Sheet_Line(Connection &conn, const SheetLine &line)
{
    Query q(conn);
    q.add(QStringLiteral("insert into sheet (AccNo, Accname, PrevMadeen,PrevDaeen, Madeen, Daeen, balanceMa, BalanceDa) "));
    q.add(QStringLiteral("values (:x1, :x2, :xPrevMadeen, :xPrevDaeen, :x3, :x4, :x5, :x6) "));
    q.bindText(QStringLiteral("x1"), line.accNo);
    q.bindText(QStringLiteral("x2"), line.accName);
    q.bindAmount(QStringLiteral("xPrevMadeen"), line.prevDebit);
    q.bindAmount(QStringLiteral("xPrevDaeen"), line.prevCredit);
    q.bindAmount(QStringLiteral("x3"), line.debit);
    q.bindAmount(QStringLiteral("x4"), line.credit);
    q.bindAmount(QStringLiteral("x5"), line.balanceDebit);
    q.bindAmount(QStringLiteral("x6"), line.balanceCredit);
    q.exec();
}

bool Is_In_Madeen_List(Connection &conn, const QString &accNo, const QString &code)
{
    return isInList(conn, QStringLiteral("Madeen"), accNo, code);
}

bool Is_In_Daeen_List(Connection &conn, const QString &accNo, const QString &code)
{
    return isInList(conn, QStringLiteral("Daeen"), accNo, code);
}

void Delete_Madeen_Account(Connection &conn, const QString &accNo, const QString &code)
{
    deleteFromList(conn, QStringLiteral("Madeen"), accNo, code);
}

void Delete_Daeen_Account(Connection &conn, const QString &accNo, const QString &code)
{
    deleteFromList(conn, QStringLiteral("Daeen"), accNo, code);
}
