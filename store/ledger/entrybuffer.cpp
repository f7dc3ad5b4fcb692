/*
 * Writes and removes lines of the two entry buffers TempEntity and TempEntity2. insertLine checks
 * the entry's numbers and inserts one row with the amount on its side and zero on the other,
 * returning the new serial. deleteLine removes by serial only when opname matches, and for
 * TempEntity2 the owner too, both compared null-safely.
 */
#include "store/ledger/entrybuffer.h"

#include "store/query.h"

namespace {

enum class Side { Debit, Credit };

// Empty text is stored as NULL, so the <=> conditions in deleteLine match lines written with an
// empty operator or owner.
void bindNullable(Query &q, const QString &name, const QString &value)
{
    if (value.isEmpty())
        q.bindNull(name);
    else
        q.bindText(name, value);
}

int insertLine(Connection &conn, const QString &table, const BufferLine &line, Side side)
{
    // The checked numbers are discarded; these calls only throw before any statement exists, and
    // the trimmed text is what gets bound.
    Checked_Integer(line.entityNo, IntegerField::EntryNo);
    Checked_Integer(line.mon, IntegerField::Month);
    Checked_Integer(line.yr, IntegerField::Year);

    Query q(conn);
    // Only the second buffer has an owning screen.
    const bool owned = table == QLatin1String("TempEntity2");
    // The table name is pasted, but it only ever comes from the two literals used in this file.
    q.add(QStringLiteral("Insert into %1 (EntityNo, Mon, Yr, Xdate, Madeen, Daeen, Description, MoreDesc, DocNo, AccNo, Aname, opname%2) ")
              .arg(table, owned ? QStringLiteral(", owner") : QString()));
    q.add(QStringLiteral("values (:x1, :x2, :x3, :x4, :x5, :x6, :x7, :x8, :x9, :x10, :x11, :xop%1 ) ")
              .arg(owned ? QStringLiteral(", :xow") : QString()));
    if (owned)
        bindNullable(q, QStringLiteral("xow"), line.owner);
    q.bindText(QStringLiteral("x1"), line.entityNo.trimmed());
    q.bindText(QStringLiteral("x2"), line.mon.trimmed());
    q.bindText(QStringLiteral("x3"), line.yr.trimmed());
    q.bindDate(QStringLiteral("x4"), line.date);
    // A debit of 150 binds 150 to Madeen (x5) and a zero Amount to Daeen (x6); a credit swaps the
    // two.
    q.bindAmount(side == Side::Debit ? QStringLiteral("x5") : QStringLiteral("x6"), line.amount);
    q.bindAmount(side == Side::Debit ? QStringLiteral("x6") : QStringLiteral("x5"), Amount());
    q.bindText(QStringLiteral("x7"), line.description);
    q.bindText(QStringLiteral("x8"), line.moreDesc);
    q.bindText(QStringLiteral("x9"), line.docNo);
    q.bindText(QStringLiteral("x10"), line.accNo);
    q.bindText(QStringLiteral("x11"), line.aName);
    bindNullable(q, QStringLiteral("xop"), line.opName);
    q.exec();
    // The insert id is narrowed to int for the caller.
    return static_cast<int>(q.lastInsertId());
}

void deleteLine(Connection &conn, const QString &table, const QString &serial, const QString &opName,
                const QString *owner)
{
    const int sn = Checked_Integer(serial, IntegerField::Serial);
    Query q(conn);
    q.add(QStringLiteral("Delete From %1 where sn= :X1").arg(table));
    // One operator's (or screen's) serial never removes another's line.
    q.add(QStringLiteral("and opname <=> :X2"));
    // TempEntity passes no owner, so there is no owner condition for it.
    if (owner)
        q.add(QStringLiteral("and owner <=> :X3"));
    q.bindInt(QStringLiteral("X1"), sn);
    bindNullable(q, QStringLiteral("X2"), opName);
    if (owner)
        bindNullable(q, QStringLiteral("X3"), *owner);
    // A serial that is absent, or that belongs to another operator or screen, matches no row, so
    // nothing is removed.
    q.exec();
}

} // namespace

void Insert_TempEntity2_Debit(Connection &conn, const BufferLine &line)
{
    // The new serial is not returned by these two.
    insertLine(conn, QStringLiteral("TempEntity2"), line, Side::Debit);
}

void Insert_TempEntity2_Credit(Connection &conn, const BufferLine &line)
{
    insertLine(conn, QStringLiteral("TempEntity2"), line, Side::Credit);
}

int Insert_TempEntity_Line(Connection &conn, const BufferLine &line, bool debit)
{
    return insertLine(conn, QStringLiteral("TempEntity"), line, debit ? Side::Debit : Side::Credit);
}

int Insert_TempEntity2_Line(Connection &conn, const BufferLine &line, bool debit)
{
    return insertLine(conn, QStringLiteral("TempEntity2"), line, debit ? Side::Debit : Side::Credit);
}

void Delete_TempEntity_Line(Connection &conn, const QString &serial, const QString &opName)
{
    deleteLine(conn, QStringLiteral("TempEntity"), serial, opName, nullptr);
}

void Delete_TempEntity2_Line(Connection &conn, const QString &serial, const QString &opName)
{
    // An empty owner is bound as NULL, so only lines with no owning screen can be removed this
    // way.
    Delete_TempEntity2_Line(conn, serial, opName, QString());
}

void Delete_TempEntity2_Line(Connection &conn, const QString &serial, const QString &opName, const QString &owner)
{
    deleteLine(conn, QStringLiteral("TempEntity2"), serial, opName, &owner);
}
