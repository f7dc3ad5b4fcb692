/*
 * Adds each unique key in kKeys by running its CREATE statement. When the server rejects one with
 * a duplicate-key error, the entry's duplicates query lists the clashing values from column v.
 * Those values are joined with an Arabic comma into the entry's notice, and the loop moves on. Any
 * other DbError propagates. The result is empty when every key could be added.
 */
#include "store/assetkeys.h"

#include "store/dberror.h"
#include "store/query.h"

namespace {

// The duplicates query must alias its column as v, and the notice takes the values at %1.
struct Key
{
    const char *create;
    const char *duplicates;
    const char *notice;
};

const Key kKeys[] = {
    {"CREATE UNIQUE INDEX IF NOT EXISTS `ux_percentage_accno` ON `percentage` (`accno`)",
     "Select accno as v From percentage where accno is not null group by accno having count(*) > 1 order by accno",
     "في جدول نسب الاستهلاك اكثر من نسبة للحساب: %1. احذف الزائد لتبقى نسبة واحدة لكل حساب"},
    {"CREATE UNIQUE INDEX IF NOT EXISTS `ux_depts_deptid` ON `depts` (`deptid`)",
     "Select deptid as v From depts group by deptid having count(*) > 1 order by deptid",
     "في جدول الاقسام اكثر من قسم بالرقم: %1. غيّر رقم المكرر ليبقى لكل قسم رقم واحد"},
};

} // namespace

QStringList Ensure_Asset_Keys(Connection &conn)
{
    QStringList notices;
    for (const Key &key : kKeys) {
        try {
            Query create(conn);
            create.add(QString::fromUtf8(key.create));
            create.exec();
        } catch (const DbError &e) {
            // Only duplicates are turned into a notice; every other server error stops the loop.
            if (e.code() != DbError::kDuplicateKey)
                throw;
            Query q(conn);
            q.add(QString::fromUtf8(key.duplicates));
            q.open();
            QStringList values;
            // Values appear in the query's ORDER BY order.
            for (; !q.eof(); q.next())
                values.append(q.field(QStringLiteral("v")).toString());
            notices.append(QString::fromUtf8(key.notice).arg(values.join(QStringLiteral("، "))));
        }
    }
    return notices;
}
