#include "entries/core/newentrywriter.h"

#include "entries/core/audittrail.h"
#include "entries/core/entrylock.h"
#include "entries/core/entrynumbering.h"
#include "entries/core/entryperiod.h"
#include "entries/core/entryrefusal.h"
#include "entries/core/entryregistration.h"
#include "store/amount.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/field.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/statementbatch.h"
#include "store/transaction.h"

#include <algorithm>

namespace {

// Ledger rows whose values one prepared statement sets: well inside the server's limit of
// placeholders per statement, whatever the entry's length.
constexpr int kRowsPerSlice = 500;

const QString kNoLines = QStringLiteral("لم يتم تسجيل اي بيانات بالقيد");
const QString kUnbalanced = QStringLiteral("الجانب الدائن لا يساوي الجانب المدين");
const QString kNumberTaken = QStringLiteral("يوجد قيد سابق بنفس الرقم");
const QString kAccountRemoved =
    QStringLiteral("احد حسابات القيد حذف من دليل الحسابات بعد ادخاله، ولم يتم تسجيل القيد");

Field cell(const ResultSet &rows, int r, int column)
{
    return Field({}, &rows.cell(r, column));
}

// Row i's values live in session variables @rl_<letter><i>: m debit, d credit, a account,
// r the line's statement, k its document. Only names reach the text, never a value.
QString var(char letter, int i)
{
    return QStringLiteral("@rl_%1%2").arg(QLatin1Char(letter)).arg(i);
}

// The ledger's rows of one table as VALUES rows, in the order given.
QString valueRows(const std::vector<int> &indexes, bool details)
{
    QStringList rows;
    rows.reserve(static_cast<int>(indexes.size()));
    for (int i : indexes) {
        QString row = QStringLiteral("(@reg_no, @reg_mon, @reg_yr, @reg_date, %1, %2, @reg_desc, %3")
                          .arg(var('m', i), var('d', i), var('a', i));
        if (details)
            row += QStringLiteral(", %1, %2, 'MJ', '', ''").arg(var('r', i), var('k', i));
        rows << row + QLatin1Char(')');
    }
    return rows.join(QStringLiteral(", "));
}

std::vector<qint64> serials(const ResultSet &rows)
{
    const int column = rows.columnIndex(QStringLiteral("sn"));
    std::vector<qint64> sn;
    sn.reserve(static_cast<size_t>(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r)
        sn.push_back(cell(rows, r, column).toLongLong());
    std::sort(sn.begin(), sn.end());
    return sn;
}

} // namespace

NewEntryWriter::NewEntryWriter(Connection &company, const QString &operatorName)
    : m_company(company), m_operator(operatorName)
{
}

NewEntryWriter::~NewEntryWriter() = default;

ResultSet NewEntryWriter::readBuffer()
{
    if (!m_read) {
        m_read = std::make_unique<Query>(m_company);
        // By the operator's index: by serial, a locking read would wait for other operators'
        // rows and could deadlock with them.
        m_read->add(QStringLiteral("Select sn, madeen, daeen, accno, aname, moredesc, docno, entityno, xdate, description"));
        m_read->add(QStringLiteral("From TempEntity t Force Index (ix_tempentity_opname) Where t.opname <=> :OP Order By t.sn"));
    }
    EntryRegistration::bindOperator(*m_read, m_operator);
    m_read->open();
    ResultSet rows = m_read->result();
    m_read->close();
    return rows;
}

void NewEntryWriter::sendValues(const ResultSet &lines, const std::vector<LedgerRow> &rows, int number,
                                const QDate &date, const QString &description)
{
    const int debitColumn = lines.columnIndex(QStringLiteral("madeen"));
    const int creditColumn = lines.columnIndex(QStringLiteral("daeen"));
    const int accountColumn = lines.columnIndex(QStringLiteral("accno"));
    const int statementColumn = lines.columnIndex(QStringLiteral("moredesc"));
    const int documentColumn = lines.columnIndex(QStringLiteral("docno"));
    const int count = static_cast<int>(rows.size());
    const int slices = (count + kRowsPerSlice - 1) / kRowsPerSlice;
    for (int s = 0; s < slices; ++s) {
        if (static_cast<int>(m_values.size()) <= s)
            m_values.push_back(std::make_unique<Query>(m_company));
        Query &q = *m_values[s];
        QStringList assignments;
        if (s == 0) {
            assignments << QStringLiteral("@reg_op= :RO, @reg_no= :RN, @reg_mon= :RM, @reg_yr= :RY, @reg_date= :RD, "
                                          "@reg_desc= :RS, @reg_month= :RMI, @reg_year= :RYI, ")
                               + AuditTrail::variables();
        }
        const int first = s * kRowsPerSlice;
        const int end = std::min(count, first + kRowsPerSlice);
        for (int i = first; i < end; ++i) {
            assignments << QStringLiteral("%1= :m%6, %2= :d%6, %3= :a%6, %4= :r%6, %5= :k%6")
                               .arg(var('m', i), var('d', i), var('a', i), var('r', i), var('k', i))
                               .arg(i);
        }
        q.setSql({QStringLiteral("Set ") + assignments.join(QStringLiteral(", "))});
        if (s == 0) {
            if (m_operator.isEmpty())
                q.bindNull(QStringLiteral("RO"));
            else
                q.bindText(QStringLiteral("RO"), m_operator);
            q.bindInt(QStringLiteral("RN"), number);
            q.bindText(QStringLiteral("RM"), EntryPeriod::monthText(date));
            q.bindText(QStringLiteral("RY"), EntryPeriod::yearText(date));
            q.bindDate(QStringLiteral("RD"), date);
            q.bindText(QStringLiteral("RS"), description);
            q.bindInt(QStringLiteral("RMI"), date.month());
            q.bindInt(QStringLiteral("RYI"), date.year());
            AuditTrail::bind(q, m_operator, AuditTrail::Action::Register, number, date.month(), date.year());
        }
        for (int i = first; i < end; ++i) {
            const LedgerRow &row = rows[static_cast<size_t>(i)];
            const QString n = QString::number(i);
            // The amount on its side, the other side the integer 0, as a line-by-line write gave.
            const Amount amount = cell(lines, row.line, row.debit ? debitColumn : creditColumn).toAmount();
            q.bindAmount(QLatin1Char(row.debit ? 'm' : 'd') + n, amount);
            q.bindInt(QLatin1Char(row.debit ? 'd' : 'm') + n, 0);
            q.bindText(QLatin1Char('a') + n, cell(lines, row.line, accountColumn).toString());
            q.bindText(QLatin1Char('r') + n, cell(lines, row.line, statementColumn).toString());
            q.bindText(QLatin1Char('k') + n, cell(lines, row.line, documentColumn).toString());
        }
        q.exec();
    }
}

QStringList NewEntryWriter::statements(const std::vector<LedgerRow> &rows, bool nested)
{
    QStringList s;
    if (nested) {
        // The caller's transaction goes on; a refusal undoes only this entry.
        s << QStringLiteral("Savepoint sijallan_registration");
    } else {
        // No gap locks: workstations writing their lines at the same time do not block or
        // deadlock each other over neighbouring index entries. The number check below reads
        // after the entries lock is held, so it sees every entry committed before.
        s << QStringLiteral("Set Transaction Isolation Level Read Committed") << QStringLiteral("Start Transaction");
    }
    std::vector<int> all, analysed;
    for (size_t i = 0; i < rows.size(); ++i) {
        all.push_back(static_cast<int>(i));
        if (rows[i].analysed)
            analysed.push_back(static_cast<int>(i));
    }
    const QString copyColumns = QStringLiteral("(EntityNo, MON, YR, XDATE, Madeen, Daeen, Description, AccNo) Values ");
    if (!analysed.empty())
        s << QStringLiteral("Insert into Analysis ") + copyColumns + valueRows(analysed, false);
    s << QStringLiteral("Insert into BalanceSheet ") + copyColumns + valueRows(all, false);
    s << QStringLiteral("Insert into EntityDesc (EntityNo, EntityDesc, EntityMonth, EntityYear) "
                        "Values (@reg_no, @reg_desc, @reg_month, @reg_year)");
    s << AuditTrail::recordFromVariables();
    // The ledger lines last of all the rows: the totals kept per account and month that their
    // writing raises are wanted by every workstation, so they are held the shortest time.
    s << QStringLiteral("Insert into Details (EntityNo, MON, YR, XDATE, Madeen, Daeen, Description, AccNo, MoreDesc, "
                        "DocNo, docxtype, docxprefix, docxno) Values ")
             + valueRows(all, true);
    // By the operator's index alone. A line another screen of the operator added or removed
    // since the read makes the serials removed differ from those read, and the whole entry is
    // tried again.
    s << QStringLiteral("Delete From TempEntity Where opname <=> @reg_op Returning sn");
    // Last, so that workstations hold the lock only for the check and the commit.
    s << EntryLock::takeStatement();
    // The rows of the number in its period, under the numbering method as stored now (another
    // workstation may have changed it since the screen read it), and the entry's lines whose
    // account has left the chart: the removal holds the same lock, so once it is held here
    // either the account or this line's way into the ledger is gone. Inside the caller's
    // transaction a plain read could be of an older snapshot, so there it reads the latest rows
    // with a lock. The lines without their account are counted among all the number's rows:
    // they matter only when those are the entry's own, or the number is refused first. A
    // statement of its own: on a cluster node only a statement sent by the
    // workstation waits until the node has applied what other nodes committed before it.
    const QString lock = nested ? QStringLiteral(" Lock In Share Mode") : QString();
    s << QStringLiteral("Select Count(*), Count(If(a.ano Is Null, 1, Null)) From Details d "
                        "Left Join AccList a On a.ano = d.AccNo Where d.Yr= @reg_yr and d.EntityNo= @reg_no "
                        "and (d.Mon= @reg_mon or Coalesce((Select SerMethod From SerMethod Limit 1), %1) <> %1)%2")
             .arg(QString::number(EntryNumbering::kPerMonth), lock);
    return s;
}

ResultSet NewEntryWriter::attempt(int number, const QDate &date, const QString &description, bool nested)
{
    const ResultSet lines = readBuffer();
    const int debitColumn = lines.columnIndex(QStringLiteral("madeen"));
    const int creditColumn = lines.columnIndex(QStringLiteral("daeen"));
    const int accountColumn = lines.columnIndex(QStringLiteral("accno"));
    std::vector<LedgerRow> rows;
    Amount debit, credit;
    for (int r = 0; r < lines.rowCount(); ++r) {
        const Amount d = cell(lines, r, debitColumn).toAmount();
        const Amount c = cell(lines, r, creditColumn).toAmount();
        debit += d;
        credit += c;
        const bool analysed = cell(lines, r, accountColumn).toString().size() >= EntryRegistration::kAnalysisMinLength;
        // A row for each side with an amount, a line's debit before its credit.
        if (!d.isZero())
            rows.push_back({r, true, analysed});
        if (!c.isZero())
            rows.push_back({r, false, analysed});
    }
    if (rows.empty())
        throw InputError(kNoLines);
    if (debit != credit)
        throw InputError(kUnbalanced);

    sendValues(lines, rows, number, date, description);
    const QStringList batch = statements(rows, nested);
    Transaction t(m_company, Transaction::Start::WithCallersStatement);
    const std::vector<StatementBatch::Outcome> outcomes = StatementBatch::run(m_company, batch);
    const ResultSet &removed = outcomes.at(static_cast<size_t>(batch.size() - 3)).rows;
    const ResultSet &check = outcomes.back().rows;
    const qint64 numbered = cell(check, 0, 0).toLongLong();
    const qint64 orphans = cell(check, 0, 1).toLongLong();

    QString refusal;
    if (serials(removed) != serials(lines)) {
        // Nothing is kept; the next attempt registers the lines as they are then.
    } else if (numbered > static_cast<qint64>(rows.size())) {
        refusal = kNumberTaken;
    } else if (orphans > 0) {
        refusal = kAccountRemoved;
    } else {
        t.commit();
        return lines;
    }
    // Takes back what the batch wrote, the buffer's removal too, before telling why.
    if (nested)
        m_company.execute(QStringLiteral("Rollback To Savepoint sijallan_registration"));
    if (refusal.isEmpty())
        throw DbError(EntryLock::kBusy, EntryLock::kConflict);
    if (refusal == kNumberTaken)
        throw EntryRefusal(EntryRefusal::Field::Number, refusal);
    throw InputError(refusal);
}

ResultSet NewEntryWriter::write(int number, const QDate &date, const QString &description)
{
    const bool nested = m_company.transactionDepth() > 0;
    if (nested)
        return attempt(number, date, description, true);
    ResultSet lines;
    EntryLock::retry([&] { lines = attempt(number, date, description, false); });
    return lines;
}
