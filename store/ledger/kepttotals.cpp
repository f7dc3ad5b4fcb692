#include "store/ledger/kepttotals.h"

#include "store/connection.h"
#include "store/dberror.h"
#include "store/query.h"
#include "store/transaction.h"

namespace {

constexpr unsigned int kDeadlock = 1213;
constexpr unsigned int kLockWaitTimeout = 1205;
constexpr int kRebuildAttempts = 3;

const char *const kTriggerNames[] = {"details_kept_ins", "details_kept_upd", "details_kept_del"};

// The account column takes the ledger's character set, so the key groups account numbers
// exactly as the ledger's own GROUP BY does; the sums are wider than any single line.
const char *const kCreateTable =
    "CREATE TABLE IF NOT EXISTS `kepttotals` ("
    " `kind` tinyint NOT NULL,"
    " `yr` smallint NOT NULL,"
    " `mon` tinyint NOT NULL,"
    " `accno` varchar(25) NOT NULL,"
    " `madeen` decimal(30,3) NOT NULL DEFAULT 0,"
    " `daeen` decimal(30,3) NOT NULL DEFAULT 0,"
    " PRIMARY KEY (`kind`, `yr`, `mon`, `accno`)"
    ") ENGINE=InnoDB DEFAULT CHARSET=utf8";

// Adds one line's amounts, signed, to its year and its month.
QString addLine(const QString &row, const QString &sign)
{
    const QString yr = QStringLiteral("IFNULL(YEAR(%1.xdate), -1)").arg(row);
    const QString amounts = QStringLiteral("%1.accno, %2IFNULL(%1.madeen, 0), %2IFNULL(%1.daeen, 0)").arg(row, sign);
    return QStringLiteral("IF %1.accno IS NOT NULL THEN "
                          "INSERT INTO kepttotals (kind, yr, mon, accno, madeen, daeen) VALUES "
                          "(1, %2, 0, %3), (2, %2, IFNULL(MONTH(%1.xdate), 0), %3) "
                          "ON DUPLICATE KEY UPDATE madeen = madeen + VALUES(madeen), daeen = daeen + VALUES(daeen); "
                          "END IF;")
        .arg(row, yr, amounts);
}

QStringList triggerStatements()
{
    return {
        QStringLiteral("CREATE OR REPLACE TRIGGER details_kept_ins AFTER INSERT ON details FOR EACH ROW BEGIN %1 END")
            .arg(addLine(QStringLiteral("NEW"), QString())),
        // Edits of a description or a number leave the totals alone.
        QStringLiteral("CREATE OR REPLACE TRIGGER details_kept_upd AFTER UPDATE ON details FOR EACH ROW BEGIN "
                       "IF NOT (OLD.accno <=> NEW.accno AND OLD.xdate <=> NEW.xdate AND OLD.madeen <=> NEW.madeen "
                       "AND OLD.daeen <=> NEW.daeen) THEN %1 %2 END IF; END")
            .arg(addLine(QStringLiteral("OLD"), QStringLiteral("-")), addLine(QStringLiteral("NEW"), QString())),
        QStringLiteral("CREATE OR REPLACE TRIGGER details_kept_del AFTER DELETE ON details FOR EACH ROW BEGIN %1 END")
            .arg(addLine(QStringLiteral("OLD"), QStringLiteral("-"))),
    };
}

int triggersInPlace(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select count(*) as n From information_schema.TRIGGERS"));
    q.add(QStringLiteral("Where TRIGGER_SCHEMA = database() and EVENT_OBJECT_TABLE = 'details'"));
    q.add(QStringLiteral(" and TRIGGER_NAME in ('details_kept_ins', 'details_kept_upd', 'details_kept_del')"));
    q.open();
    return q.field(QStringLiteral("n")).toInt();
}

bool tableExists(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select count(*) as n From information_schema.TABLES"));
    q.add(QStringLiteral("Where TABLE_SCHEMA = database() and TABLE_NAME = 'kepttotals'"));
    q.open();
    return q.field(QStringLiteral("n")).toInt() > 0;
}

bool marked(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select count(*) as n From kepttotals Where kind = 0 and yr = 0 and mon = 0 and accno = ''"));
    q.open();
    return q.field(QStringLiteral("n")).toInt() > 0;
}

} // namespace

QString KeptTotals::fromLedgerSql()
{
    return QStringLiteral(
        "Select 1 as kind, IFNULL(YEAR(xdate), -1) as yr, 0 as mon, accno, "
        "Sum(IFNULL(madeen, 0)) as madeen, Sum(IFNULL(daeen, 0)) as daeen "
        "From details Where accno is not null Group By IFNULL(YEAR(xdate), -1), accno "
        "Union All "
        "Select 2, IFNULL(YEAR(xdate), -1), IFNULL(MONTH(xdate), 0), accno, "
        "Sum(IFNULL(madeen, 0)), Sum(IFNULL(daeen, 0)) "
        "From details Where accno is not null Group By IFNULL(YEAR(xdate), -1), IFNULL(MONTH(xdate), 0), accno");
}

void KeptTotals::ensure(Connection &company, QStringList &changes, QStringList &problems, Rebuild when)
{
    try {
        company.execute(QString::fromLatin1(kCreateTable));
        const bool triggersMissing = triggersInPlace(company) < int(std::size(kTriggerNames));
        if (triggersMissing) {
            for (const QString &sql : triggerStatements())
                company.execute(sql);
        }
        if (when == Rebuild::Always || triggersMissing || !marked(company)) {
            rebuild(company);
            changes << QStringLiteral("تم احتساب مجاميع الحسابات المحفوظة من دفتر القيود");
        }
    } catch (const DbError &e) {
        // Without them every figure is still summed from the ledger, only slower.
        problems << QStringLiteral("تعذر تجهيز مجاميع الحسابات المحفوظة (يمكن تجهيزها بالامر sijallan-cli schema): ")
                        + e.message();
    }
}

void KeptTotals::rebuild(Connection &company)
{
    for (int attempt = 1;; ++attempt) {
        try {
            // Under repeatable read the copy locks the ledger rows it reads, so a writer
            // waits for the rebuild instead of slipping a line in between.
            if (company.transactionDepth() == 0)
                company.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
            Transaction t(company);
            company.execute(QStringLiteral("Delete From kepttotals"));
            company.execute(QStringLiteral("Insert Into kepttotals (kind, yr, mon, accno, madeen, daeen) ") + fromLedgerSql());
            company.execute(QStringLiteral("Insert Into kepttotals (kind, yr, mon, accno) Values (0, 0, 0, '')"));
            t.commit();
            return;
        } catch (const DbError &e) {
            if ((e.code() != kDeadlock && e.code() != kLockWaitTimeout) || attempt >= kRebuildAttempts
                || company.transactionDepth() > 0)
                throw;
        }
    }
}

void KeptTotals::suspend(Connection &company)
{
    for (const char *name : kTriggerNames)
        company.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(name)));
    if (tableExists(company))
        company.execute(QStringLiteral("Delete From kepttotals Where kind = 0"));
}

bool KeptTotals::ready(Connection &company)
{
    return triggersInPlace(company) == int(std::size(kTriggerNames)) && tableExists(company) && marked(company);
}
