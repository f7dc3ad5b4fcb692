/*
 * Hashes an entry's ledger lines and description with SHA-1, so that two reads can be compared for
 * equality.
 */
#include "entries/core/entryfingerprint.h"

#include "store/ledger/entitydesc.h"
#include "store/query.h"
#include "store/resultset.h"

#include <QCryptographicHash>

QByteArray EntryFingerprint::read(Connection &company, int number, const QString &month, const QString &year,
                                  const QDate &descriptionPeriod)
{
    Query q(company);
    q.add(QStringLiteral("Select sn, EntityNo, Mon, Yr, XDate, AccNo, Madeen, Daeen, Description, MoreDesc, DocNo"));
    q.add(QStringLiteral("From Details Where EntityNo= :X1 and Yr= :X3"));
    if (!month.isEmpty()) {
        q.add(QStringLiteral("and Mon= :X2"));
        q.bindText(QStringLiteral("X2"), month);
    }
    q.add(QStringLiteral("order by sn"));
    q.bindInt(QStringLiteral("X1"), number).bindText(QStringLiteral("X3"), year);
    q.open();
    const ResultSet rows = q.result();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (int c = 0; c < rows.columnCount(); ++c) {
            // Each cell is hashed as text followed by a separator byte, and each row is closed by
            // another, so cells 12 and 3 never hash like 1 and 23.
            hash.addData(Field({}, &rows.cell(r, c)).toString().toUtf8());
            hash.addData(QByteArrayView("\x1f", 1));
        }
        hash.addData(QByteArrayView("\x1e", 1));
    }
    // The description is hashed last, so an entry with no lines still yields a digest, of the
    // description alone.
    hash.addData(Get_EntityDesc(company, number, descriptionPeriod.month(), descriptionPeriod.year()).toUtf8());
    return hash.result();
}
