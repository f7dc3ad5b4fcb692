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
// `topsn`: on a year's row, the highest ledger serial counted into it (see ledgerUnchanged).
const char *const kCreateTable =
    "CREATE TABLE IF NOT EXISTS `kepttotals` ("
    " `kind` tinyint NOT NULL,"
    " `yr` smallint NOT NULL,"
    " `mon` tinyint NOT NULL,"
    " `accno` varchar(25) NOT NULL,"
    " `madeen` decimal(30,3) NOT NULL DEFAULT 0,"
    " `daeen` decimal(30,3) NOT NULL DEFAULT 0,"
    " `topsn` int NOT NULL DEFAULT 0,"
    " PRIMARY KEY (`kind`, `yr`, `mon`, `accno`),"
    " KEY `kepttotals_topsn` (`topsn`)"
    ") ENGINE=InnoDB DEFAULT CHARSET=utf8";

// A table made before the serials were kept.
const char *const kAddTopSn =
    "ALTER TABLE kepttotals ADD COLUMN IF NOT EXISTS `topsn` int NOT NULL DEFAULT 0, "
    "ADD KEY IF NOT EXISTS `kepttotals_topsn` (`topsn`)";

const char *const kDropMarker = "DELETE FROM kepttotals WHERE kind = 0";

// Adds one line's amounts, signed, to its year and its month; a line added also raises its
// year's highest serial.
QString addLine(const QString &row, const QString &sign)
{
    const QString yr = QStringLiteral("IFNULL(YEAR(%1.xdate), -1)").arg(row);
    const QString amounts = QStringLiteral("%1.accno, %2IFNULL(%1.madeen, 0), %2IFNULL(%1.daeen, 0)").arg(row, sign);
    const QString serial = sign.isEmpty() ? row + QStringLiteral(".sn") : QStringLiteral("0");
    return QStringLiteral("IF %1.accno IS NOT NULL THEN "
                          "INSERT INTO kepttotals (kind, yr, mon, accno, madeen, daeen, topsn) VALUES "
                          "(1, %2, 0, %3, %4), (2, %2, IFNULL(MONTH(%1.xdate), 0), %3, 0) "
                          "ON DUPLICATE KEY UPDATE madeen = madeen + VALUES(madeen), daeen = daeen + VALUES(daeen), "
                          "topsn = GREATEST(topsn, VALUES(topsn)); "
                          "END IF;")
        .arg(row, yr, amounts, serial);
}

QStringList triggerStatements()
{
    return {
        // The ledger's serials only grow, so a line numbered at or below one already counted
        // means the table was emptied behind the triggers' back (TRUNCATE): the totals stop
        // being read until they are rebuilt.
        QStringLiteral("CREATE OR REPLACE TRIGGER details_kept_ins AFTER INSERT ON details FOR EACH ROW BEGIN "
                       "IF NEW.sn <= (SELECT IFNULL(MAX(topsn), 0) FROM kepttotals) THEN %1; END IF; %2 END")
            .arg(QLatin1String(kDropMarker), addLine(QStringLiteral("NEW"), QString())),
        // Edits of a description or a number leave the totals alone.
        QStringLiteral("CREATE OR REPLACE TRIGGER details_kept_upd AFTER UPDATE ON details FOR EACH ROW BEGIN "
                       "IF NOT (OLD.accno <=> NEW.accno AND OLD.xdate <=> NEW.xdate AND OLD.madeen <=> NEW.madeen "
                       "AND OLD.daeen <=> NEW.daeen) THEN %1 %2 END IF; END")
            .arg(addLine(QStringLiteral("OLD"), QStringLiteral("-")), addLine(QStringLiteral("NEW"), QString())),
        QStringLiteral("CREATE OR REPLACE TRIGGER details_kept_del AFTER DELETE ON details FOR EACH ROW BEGIN %1 END")
            .arg(addLine(QStringLiteral("OLD"), QStringLiteral("-"))),
    };
}

// Triggers of an older release, which kept no serials, count as missing.
int triggersInPlace(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select count(*) as n From information_schema.TRIGGERS"));
    q.add(QStringLiteral("Where TRIGGER_SCHEMA = database() and EVENT_OBJECT_TABLE = 'details'"));
    q.add(QStringLiteral(" and TRIGGER_NAME in ('details_kept_ins', 'details_kept_upd', 'details_kept_del')"));
    q.add(QStringLiteral(" and ACTION_STATEMENT like '%topsn%'"));
    q.open();
    return q.field(QStringLiteral("n")).toInt();
}

bool hasTopSn(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select count(*) as n From information_schema.COLUMNS"));
    q.add(QStringLiteral("Where TABLE_SCHEMA = database() and TABLE_NAME = 'kepttotals' and COLUMN_NAME = 'topsn'"));
    q.open();
    return q.field(QStringLiteral("n")).toInt() > 0;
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

// TRUNCATE and a table put in the ledger's place fire no trigger. A table put in its place
// comes without the triggers; TRUNCATE keeps them but starts the serials again, so the
// ledger's next serial is then no longer above every serial the totals have counted. (The
// trigger on inserts catches the serials growing past that point again.)
bool ledgerUnchanged(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select (Select AUTO_INCREMENT From information_schema.TABLES"));
    q.add(QStringLiteral("        Where TABLE_SCHEMA = database() and TABLE_NAME = 'details')"));
    q.add(QStringLiteral("       > (Select IFNULL(Max(topsn), 0) From kepttotals) as unchanged"));
    q.open();
    return q.field(QStringLiteral("unchanged")).toInt() == 1;
}

// With `withTopSn`, each year's row also carries its highest serial.
QString ledgerSql(bool withTopSn)
{
    return QStringLiteral(
               "Select 1 as kind, IFNULL(YEAR(xdate), -1) as yr, 0 as mon, accno, "
               "Sum(IFNULL(madeen, 0)) as madeen, Sum(IFNULL(daeen, 0)) as daeen%1 "
               "From details Where accno is not null Group By IFNULL(YEAR(xdate), -1), accno "
               "Union All "
               "Select 2, IFNULL(YEAR(xdate), -1), IFNULL(MONTH(xdate), 0), accno, "
               "Sum(IFNULL(madeen, 0)), Sum(IFNULL(daeen, 0))%2 "
               "From details Where accno is not null Group By IFNULL(YEAR(xdate), -1), IFNULL(MONTH(xdate), 0), accno")
        .arg(withTopSn ? QStringLiteral(", Max(sn) as topsn") : QString(), withTopSn ? QStringLiteral(", 0") : QString());
}

} // namespace

QString KeptTotals::fromLedgerSql()
{
    return ledgerSql(false);
}

QStringList KeptTotals::triggerNames()
{
    QStringList names;
    for (const char *name : kTriggerNames)
        names << QLatin1String(name);
    return names;
}

void KeptTotals::ensure(Connection &company, QStringList &changes, QStringList &problems, Rebuild when)
{
    try {
        company.execute(QString::fromLatin1(kCreateTable));
        // Asked first: on a cluster even an ALTER that changes nothing stops every node.
        if (!hasTopSn(company))
            company.execute(QString::fromLatin1(kAddTopSn));
        const bool triggersMissing = triggersInPlace(company) < int(std::size(kTriggerNames));
        if (triggersMissing) {
            for (const QString &sql : triggerStatements())
                company.execute(sql);
        }
        if (when == Rebuild::Always || triggersMissing || !marked(company) || !ledgerUnchanged(company)) {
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
            company.execute(QStringLiteral("Insert Into kepttotals (kind, yr, mon, accno, madeen, daeen, topsn) ")
                            + ledgerSql(true));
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
        company.execute(QString::fromLatin1(kDropMarker));
}

bool KeptTotals::ready(Connection &company)
{
    return triggersInPlace(company) == int(std::size(kTriggerNames)) && tableExists(company) && marked(company)
           && ledgerUnchanged(company);
}
