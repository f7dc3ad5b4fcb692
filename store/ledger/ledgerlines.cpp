/*
 * Deletes, renumbers and refreshes ledger rows by entry number, month and year. Each function
 * checks its number texts through Checked_Integer or Checked_Month before any statement runs, so
 * bad text throws InputError and touches nothing. The functions open no transaction, so the
 * caller's transaction decides whether their statements stand together.
 */
#include "store/ledger/ledgerlines.h"

#include "store/ledger/worktables.h"
#include "store/query.h"

namespace {

// An entry's lines live in all three tables.
constexpr const char *kEntryTables[] = {"Details", "Analysis", "BalanceSheet"};

} // namespace

void Delete_Entity_In_Year(Connection &conn, const QString &entityNo, const QString &year)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    // Only validated here. The trimmed text is what gets bound, so " 2024 " finds the rows stored
    // as "2024".
    Checked_Integer(year, IntegerField::Year);
    // One DELETE per table, in the order of kEntryTables.
    for (const char *table : kEntryTables) {
        Query q(conn);
        q.add(QStringLiteral("Delete From %1 where EntityNo= :X1 and Yr= :X2").arg(QLatin1String(table)));
        q.bindInt(QStringLiteral("X1"), number);
        q.bindText(QStringLiteral("X2"), year.trimmed());
        q.exec();
    }
}

void Delete_Entity_In_Month(Connection &conn, const QString &entityNo, const QString &month, const QString &year)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    // Normalised to the stored code, so a month given as "3" still matches rows holding "03".
    const QString mon = Checked_Month(month);
    Checked_Integer(year, IntegerField::Year);
    for (const char *table : kEntryTables) {
        Query q(conn);
        q.add(QStringLiteral("Delete From %1 where EntityNo= :X1 and Mon= :X2 and Yr= :X3").arg(QLatin1String(table)));
        q.bindInt(QStringLiteral("X1"), number);
        q.bindText(QStringLiteral("X2"), mon);
        q.bindText(QStringLiteral("X3"), year.trimmed());
        q.exec();
    }
}

void Shift_Entity_Numbers_In_Month(Connection &conn, int first, const QString &month, const QString &year)
{
    const QString mon = Checked_Month(month);
    Checked_Integer(year, IntegerField::Year);
    Query q(conn);
    // Limited to the year as well: the same month of other years has its own numbering.
    q.add(QStringLiteral("UPDATE Details SET EntityNo= EntityNo+ 1 Where EntityNo >= :X1 and Mon= :X2 and Yr= :X3"));
    // `first` is already an int, so it needs no check.
    q.bindInt(QStringLiteral("X1"), first);
    q.bindText(QStringLiteral("X2"), mon);
    q.bindText(QStringLiteral("X3"), year.trimmed());
    q.exec();
}

void Reset_BalanceSheet(Connection &conn)
{
    Clear_Table(conn, QStringLiteral("BalanceSheet"));
}

void Refresh_BalanceSheet_Period(Connection &conn)
{
    // Taken from the date value itself, so the workstation's date format cannot shift it.
    Query q(conn);
    // DATE_FORMAT yields a two-digit month and a four-digit year, so a March date gives Mon "03",
    // the same form Checked_Month produces.
    q.add(QStringLiteral("UPDATE BalanceSheet SET Mon= DATE_FORMAT(XDate, '%m'), Yr= DATE_FORMAT(XDate, '%Y')"));
    q.add(QStringLiteral("Where XDate Is Not Null"));
    q.exec();
}
