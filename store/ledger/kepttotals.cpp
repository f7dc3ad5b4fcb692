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
// `nextsn`: on the rebuild's marker, the lowest serial a line written after it can have
// (see ledgerUnchanged and the insert trigger).
const char *const kCreateTable =
    "CREATE TABLE IF NOT EXISTS `kepttotals` ("
    " `kind` tinyint NOT NULL,"
    " `yr` smallint NOT NULL,"
    " `mon` tinyint NOT NULL,"
    " `accno` varchar(25) NOT NULL,"
    " `madeen` decimal(30,3) NOT NULL DEFAULT 0,"
    " `daeen` decimal(30,3) NOT NULL DEFAULT 0,"
    " `nextsn` int NOT NULL DEFAULT 0,"
    " PRIMARY KEY (`kind`, `yr`, `mon`, `accno`)"
    ") ENGINE=InnoDB DEFAULT CHARSET=utf8";

// A table made before the marker kept a serial.
const char *const kAddNextSn = "ALTER TABLE kepttotals ADD COLUMN IF NOT EXISTS `nextsn` int NOT NULL DEFAULT 0";

const char *const kMarker = "kind = 0 and yr = 0 and mon = 0 and accno = ''";

const char *const kDropMarker = "DELETE FROM kepttotals WHERE kind = 0";

// The entry's year or month as its number when the text is that many plain digits: only
// plain digits are certain to compare equal to the text a statement asks for exactly when
// their numbers are equal, whatever the column's collation.
QString periodCode(const QString &column, int digits)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN %3 WHEN %1 REGEXP '^[0-9]{%2}$' THEN CAST(%1 AS UNSIGNED) ELSE %4 END")
        .arg(column)
        .arg(digits)
        .arg(KeptTotals::kNoPeriod)
        .arg(KeptTotals::kOddPeriod);
}

// Odd entry periods' rows that have come to nothing: a statement sums the ledger while any
// is left that its period might match, so once the odd lines are corrected they must go.
const char *const kDropSpentOddRows =
    "DELETE FROM kepttotals WHERE kind in (3, 4) and (yr = %1 or mon = %1) and madeen = 0 and daeen = 0";

// Adds one line's amounts, signed, to its year and its month, and to its entry's month and year.
QString addLine(const QString &row, const QString &sign)
{
    const QString yr = QStringLiteral("IFNULL(YEAR(%1.xdate), -1)").arg(row);
    const QString amounts = QStringLiteral("%1.accno, %2IFNULL(%1.madeen, 0), %2IFNULL(%1.daeen, 0)").arg(row, sign);
    const QString periodYear = periodCode(row + QStringLiteral(".yr"), 4);
    const QString periodMonth = periodCode(row + QStringLiteral(".mon"), 2);
    return QStringLiteral("IF %1.accno IS NOT NULL THEN "
                          "INSERT INTO kepttotals (kind, yr, mon, accno, madeen, daeen) VALUES "
                          "(1, %2, 0, %3), (2, %2, IFNULL(MONTH(%1.xdate), 0), %3), (3, %4, %5, %3), (4, %4, 0, %3) "
                          "ON DUPLICATE KEY UPDATE madeen = madeen + VALUES(madeen), daeen = daeen + VALUES(daeen); "
                          "IF %4 = %6 or %5 = %6 THEN %7 and accno = %1.accno; END IF; "
                          "END IF;")
        .arg(row, yr, amounts, periodYear, periodMonth)
        .arg(KeptTotals::kOddPeriod)
        .arg(QString::fromLatin1(kDropSpentOddRows).arg(KeptTotals::kOddPeriod));
}

QStringList triggerStatements()
{
    return {
        // A ledger numbers its lines from 1 up, and TRUNCATE starts it at 1 again: line 1 is
        // written once in a ledger's life unless it was emptied behind the triggers' back.
        // The marker's serial is above 1 once the totals have counted a line (the first one
        // raises it), so a line 1 after that means they still count lines that are gone:
        // they stop being read until rebuilt. Other lines pay one comparison.
        QStringLiteral("CREATE OR REPLACE TRIGGER details_kept_ins AFTER INSERT ON details FOR EACH ROW BEGIN "
                       "IF NEW.sn < 2 THEN "
                       "IF (SELECT nextsn FROM kepttotals WHERE %1) > 1 THEN %2; "
                       "ELSE UPDATE kepttotals SET nextsn = 2 WHERE %1; END IF; "
                       "END IF; %3 END")
            .arg(QLatin1String(kMarker), QLatin1String(kDropMarker), addLine(QStringLiteral("NEW"), QString())),
        // Edits of a description or a number leave the totals alone.
        QStringLiteral("CREATE OR REPLACE TRIGGER details_kept_upd AFTER UPDATE ON details FOR EACH ROW BEGIN "
                       "IF NOT (OLD.accno <=> NEW.accno AND OLD.xdate <=> NEW.xdate AND OLD.madeen <=> NEW.madeen "
                       "AND OLD.daeen <=> NEW.daeen AND BINARY OLD.yr <=> BINARY NEW.yr AND BINARY OLD.mon <=> BINARY NEW.mon) "
                       "THEN %1 %2 END IF; END")
            .arg(addLine(QStringLiteral("OLD"), QStringLiteral("-")), addLine(QStringLiteral("NEW"), QString())),
        QStringLiteral("CREATE OR REPLACE TRIGGER details_kept_del AFTER DELETE ON details FOR EACH ROW BEGIN %1 END")
            .arg(addLine(QStringLiteral("OLD"), QStringLiteral("-"))),
    };
}

// A trigger of an older release counts as missing: an insert trigger that read no serial,
// and any that kept no entry periods or kept their spent odd rows.
int triggersInPlace(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select count(*) as n From information_schema.TRIGGERS"));
    q.add(QStringLiteral("Where TRIGGER_SCHEMA = database() and EVENT_OBJECT_TABLE = 'details'"));
    q.add(QStringLiteral(" and TRIGGER_NAME in ('details_kept_ins', 'details_kept_upd', 'details_kept_del')"));
    q.add(QStringLiteral(" and (TRIGGER_NAME <> 'details_kept_ins' or ACTION_STATEMENT like '%nextsn%')"));
    q.add(QStringLiteral(" and ACTION_STATEMENT like '%(4, CASE WHEN%' and ACTION_STATEMENT like '%and madeen = 0 and daeen = 0%'"));
    q.open();
    return q.field(QStringLiteral("n")).toInt();
}

bool hasNextSn(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select count(*) as n From information_schema.COLUMNS"));
    q.add(QStringLiteral("Where TABLE_SCHEMA = database() and TABLE_NAME = 'kepttotals' and COLUMN_NAME = 'nextsn'"));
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
    q.add(QStringLiteral("Select count(*) as n From kepttotals Where ") + QLatin1String(kMarker));
    q.open();
    return q.field(QStringLiteral("n")).toInt() > 0;
}

// TRUNCATE and a table put in the ledger's place fire no trigger. A table put in its place
// comes without the triggers; TRUNCATE keeps them but starts the serials again at 1, below
// the one the marker notes (the trigger on inserts catches the next line 1).
bool ledgerUnchanged(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select (Select AUTO_INCREMENT From information_schema.TABLES"));
    q.add(QStringLiteral("        Where TABLE_SCHEMA = database() and TABLE_NAME = 'details')"));
    q.add(QStringLiteral("       >= (Select nextsn From kepttotals Where %1) as unchanged").arg(QLatin1String(kMarker)));
    q.open();
    return q.field(QStringLiteral("unchanged")).toInt() == 1;
}

} // namespace

namespace {

// The ledger's months, by date (kind 2) and by entry (kind 3).
QString monthsFromLedgerSql()
{
    return QStringLiteral(
        "Select 2 as kind, IFNULL(YEAR(xdate), -1) as yr, IFNULL(MONTH(xdate), 0) as mon, accno, "
        "Sum(IFNULL(madeen, 0)) as madeen, Sum(IFNULL(daeen, 0)) as daeen "
        "From details Where accno is not null Group By IFNULL(YEAR(xdate), -1), IFNULL(MONTH(xdate), 0), accno "
        "Union All "
        "Select 3, %1, %2, accno, Sum(IFNULL(madeen, 0)), Sum(IFNULL(daeen, 0)) "
        "From details Where accno is not null Group By 2, 3, accno")
        .arg(periodCode(QStringLiteral("yr"), 4), periodCode(QStringLiteral("mon"), 2));
}

} // namespace

QString KeptTotals::fromLedgerSql()
{
    return monthsFromLedgerSql()
           + QStringLiteral(
                 " Union All "
                 "Select 1, IFNULL(YEAR(xdate), -1), 0, accno, Sum(IFNULL(madeen, 0)), Sum(IFNULL(daeen, 0)) "
                 "From details Where accno is not null Group By IFNULL(YEAR(xdate), -1), accno "
                 "Union All "
                 "Select 4, %1, 0, accno, Sum(IFNULL(madeen, 0)), Sum(IFNULL(daeen, 0)) "
                 "From details Where accno is not null Group By 2, accno")
                 .arg(periodCode(QStringLiteral("yr"), 4));
}

std::vector<KeptTotals::Group> KeptTotals::differingGroups(Connection &company)
{
    // Weighted by two sums of the account number, so that amounts moved between accounts of
    // one month show as surely as amounts added or lost.
    const QString sums = QStringLiteral(
        "Sum(IFNULL(madeen, 0)) as dr, Sum(IFNULL(daeen, 0)) as cr, "
        "Sum(IFNULL(madeen, 0) * Crc32(accno)) as dr1, Sum(IFNULL(daeen, 0) * Crc32(accno)) as cr1, "
        "Sum(IFNULL(madeen, 0) * Crc32(Concat(accno, '#'))) as dr2, Sum(IFNULL(daeen, 0) * Crc32(Concat(accno, '#'))) as cr2");
    const QString regroup = QStringLiteral("Sum(dr) as dr, Sum(cr) as cr, Sum(dr1) as dr1, Sum(cr1) as cr1, Sum(dr2) as dr2, Sum(cr2) as cr2");
    Query q(company);
    // The ledger's months by date and by entry period together: a few hundred rows, regrouped
    // into the four kinds. The periods are grouped as their exact texts, which is what their
    // codes are made from.
    q.add(QStringLiteral("With g As (Select IFNULL(YEAR(xdate), -1) as y, IFNULL(MONTH(xdate), 0) as m,"));
    q.add(QStringLiteral(" %1 as py, %2 as pm, %3 From details Where accno is not null")
              .arg(periodCode(QStringLiteral("Min(yr)"), 4), periodCode(QStringLiteral("Min(mon)"), 2), sums));
    q.add(QStringLiteral(" Group By IFNULL(YEAR(xdate), -1), IFNULL(MONTH(xdate), 0), Cast(yr as Binary), Cast(mon as Binary))"));
    q.add(QStringLiteral("Select kind, yr, mon From ("));
    // Through one reference: each reference would read the ledger again.
    q.add(QStringLiteral(" Select k.kind, If(k.kind < 3, y, py) as yr, Case k.kind When 2 Then m When 3 Then pm Else 0 End as mon, %1")
              .arg(regroup));
    q.add(QStringLiteral(" From g Cross Join (Select 1 as kind Union All Select 2 Union All Select 3 Union All Select 4) k"));
    q.add(QStringLiteral(" Group By k.kind, If(k.kind < 3, y, py), Case k.kind When 2 Then m When 3 Then pm Else 0 End"));
    q.add(QStringLiteral(" Union All Select kind, yr, mon, -Sum(madeen), -Sum(daeen), -Sum(madeen * Crc32(accno)), -Sum(daeen * Crc32(accno)),"));
    q.add(QStringLiteral("  -Sum(madeen * Crc32(Concat(accno, '#'))), -Sum(daeen * Crc32(Concat(accno, '#')))"));
    q.add(QStringLiteral("  From kepttotals Where kind in (1, 2, 3, 4) Group By kind, yr, mon"));
    q.add(QStringLiteral(") x Group By kind, yr, mon"));
    q.add(QStringLiteral("Having Sum(dr) <> 0 or Sum(cr) <> 0 or Sum(dr1) <> 0 or Sum(cr1) <> 0 or Sum(dr2) <> 0 or Sum(cr2) <> 0"));
    q.open();
    std::vector<Group> groups;
    for (q.first(); !q.eof(); q.next())
        groups.push_back({q.field(QStringLiteral("kind")).toInt(), q.field(QStringLiteral("yr")).toInt(),
                          q.field(QStringLiteral("mon")).toInt()});
    return groups;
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
        if (!hasNextSn(company))
            company.execute(QString::fromLatin1(kAddNextSn));
        const bool triggersMissing = triggersInPlace(company) < int(std::size(kTriggerNames));
        if (triggersMissing) {
            for (const QString &sql : triggerStatements())
                company.execute(sql);
        }
        if (when == Rebuild::Later)
            return;
        bool needed = triggersMissing || !marked(company) || !ledgerUnchanged(company);
        // Compared first: the comparison reads the ledger once by month, a rebuild rewrites
        // every total under lock.
        if (!needed && when == Rebuild::UnlessExact)
            needed = !differingGroups(company).empty();
        if (needed) {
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
            // Grouping a million lines is several times faster in memory than on disk.
            company.execute(QStringLiteral("SET SESSION tmp_table_size = 268435456, max_heap_table_size = 268435456"));
            if (company.transactionDepth() == 0)
                company.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
            Transaction t(company);
            company.execute(QStringLiteral("Delete From kepttotals"));
            // The ledger is read for the months alone; each year is the sum of its months.
            company.execute(QStringLiteral("Insert Into kepttotals (kind, yr, mon, accno, madeen, daeen) ") + monthsFromLedgerSql());
            company.execute(QStringLiteral("Insert Into kepttotals (kind, yr, mon, accno, madeen, daeen) "
                                           "Select If(kind = 2, 1, 4), yr, 0, accno, Sum(madeen), Sum(daeen) From kepttotals "
                                           "Where kind in (2, 3) Group By kind, yr, accno"));
            company.execute(QString::fromLatin1(kDropSpentOddRows).arg(kOddPeriod));
            // Every line written later gets a higher serial, on any cluster node (each numbers
            // above the lines it has applied).
            company.execute(QStringLiteral("Insert Into kepttotals (kind, yr, mon, accno, nextsn) "
                                           "Select 0, 0, 0, '', IFNULL(Max(sn), 0) + 1 From details"));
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
