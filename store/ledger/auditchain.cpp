#include "store/ledger/auditchain.h"

#include "store/connection.h"
#include "store/dberror.h"
#include "store/query.h"

namespace {

const char *const kTrigger = "audittrail_chain";

QString column(const QString &row, const char *name)
{
    return row.isEmpty() ? QString::fromLatin1(name) : row + QLatin1Char('.') + QLatin1String(name);
}

bool triggerInPlace(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select count(*) as n From information_schema.TRIGGERS"));
    q.add(QStringLiteral("Where TRIGGER_SCHEMA = database() and TRIGGER_NAME = :X1"));
    q.bindText(QStringLiteral("X1"), QString::fromLatin1(kTrigger));
    q.open();
    return q.field(QStringLiteral("n")).toInt() > 0;
}

} // namespace

QString AuditChain::triggerName()
{
    return QString::fromLatin1(kTrigger);
}

QString AuditChain::contentSql(const QString &row)
{
    // Hex of every text, so no separator inside a value can make two rows read alike.
    const auto text = [&row](const char *name) {
        return QStringLiteral("IfNull(Hex(%1), '-')").arg(column(row, name));
    };
    return QStringLiteral("Concat_Ws('|', %1, %2, %3, IfNull(%4, '-'), %5, %6, Date_Format(%7, '%Y%m%d%H%i%s'), %8)")
        .arg(text("opname"), text("workstation"), text("action"), column(row, "entityno"), text("mon"), text("yr"),
             column(row, "xtime"), text("detail"));
}

void AuditChain::ensure(Connection &company, QStringList &changes, QStringList &problems)
{
    try {
        company.execute(QStringLiteral("ALTER TABLE audittrail ADD COLUMN IF NOT EXISTS chain char(64) DEFAULT NULL"));
        company.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS auditchain (id int NOT NULL, head char(64) NOT NULL, "
                                       "PRIMARY KEY (id)) ENGINE=InnoDB DEFAULT CHARSET=latin1"));
        // A chain already there (a restore) goes on from its last hash.
        company.execute(QStringLiteral("INSERT IGNORE INTO auditchain (id, head) SELECT 1, IfNull((SELECT chain FROM audittrail "
                                       "WHERE chain IS NOT NULL ORDER BY sn DESC LIMIT 1), '')"));
        if (triggerInPlace(company))
            return;
        // A hash given with the row (a restore of a chained trail) is kept, and the head follows it.
        company.execute(QStringLiteral(
            "CREATE TRIGGER %1 BEFORE INSERT ON audittrail FOR EACH ROW BEGIN "
            "IF NEW.chain IS NULL THEN "
            "UPDATE auditchain SET head = Sha2(Concat(head, '|', %2), 256) WHERE id = 1; "
            "ELSE UPDATE auditchain SET head = NEW.chain WHERE id = 1; END IF; "
            "SET NEW.chain = (SELECT head FROM auditchain WHERE id = 1); END")
                            .arg(QString::fromLatin1(kTrigger), contentSql(QStringLiteral("NEW"))));
        changes << QStringLiteral("سجل التدقيق صار سلسلة مترابطة: كل سطر جديد يحمل بصمة ما قبله");
    } catch (const DbError &e) {
        problems << QStringLiteral("تعذر ربط سجل التدقيق بالبصمات (يمكن تجهيزه بالامر sijallan-cli schema): ") + e.message();
    }
}

std::optional<AuditChain::Break> AuditChain::firstBreak(Connection &company)
{
    // Rows are taken in their order; a row without a hash after the first one that has one
    // was written past the trigger.
    Query q(company);
    q.add(QStringLiteral("Select sn, chain Is Null as bare From ("));
    // The first hashed row is found once: a running maximum over every row before each is
    // summed again row by row, which takes hours on a large trail.
    q.add(QStringLiteral("  Select sn, chain, Sha2(Concat(IfNull(Lag(chain) Over w, ''), '|', %1), 256) as expected")
              .arg(contentSql({})));
    q.add(QStringLiteral("  From audittrail Window w As (Order By sn)) x"));
    q.add(QStringLiteral("Where (chain Is Null and sn > (Select Min(sn) From audittrail Where chain Is Not Null)) or chain <> expected"));
    q.add(QStringLiteral("Order By sn Limit 1"));
    q.open();
    if (!q.isEmpty()) {
        const qint64 sn = q.field(QStringLiteral("sn")).toLongLong();
        const QString why = q.field(QStringLiteral("bare")).toInt() ? QStringLiteral("كتب بلا بصمة")
                                                                  : QStringLiteral("لا يتبع ما قبله (حذف سطر قبله او غير او اضيف في غير موضعه)");
        return Break{sn, QStringLiteral("السطر %1 من سجل التدقيق %2").arg(sn).arg(why)};
    }
    // The last rows deleted leave the rest whole; the head still names the hash they ended with.
    Query end(company);
    end.add(QStringLiteral("Select (Select head From auditchain Where id = 1) as head,"));
    end.add(QStringLiteral("IfNull((Select chain From audittrail Where chain Is Not Null Order By sn Desc Limit 1), '') as last,"));
    end.add(QStringLiteral("(Select Max(sn) From audittrail) as sn"));
    end.open();
    if (end.field(QStringLiteral("head")).isNull())
        return Break{0, QStringLiteral("سطر بداية سلسلة سجل التدقيق (auditchain) مفقود")};
    if (end.field(QStringLiteral("head")).toString() != end.field(QStringLiteral("last")).toString())
        return Break{0, QStringLiteral("حذفت سطور من آخر سجل التدقيق بعد السطر %1").arg(end.field(QStringLiteral("sn")).toLongLong())};
    return std::nullopt;
}

QString AuditChain::head(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select head From auditchain Where id = 1"));
    q.open();
    return q.isEmpty() ? QString() : q.field(QStringLiteral("head")).toString();
}
