#include "entries/core/newentrywriter.h"

#include "books/core/audittrail.h"
#include "books/core/entrylock.h"
#include "books/core/entrynumbering.h"
#include "books/core/entryrefusal.h"
#include "books/core/periodlock.h"
#include "entries/core/bufferlinecolumns.h"
#include "entries/core/bufferownership.h"
#include "store/amount.h"
#include "store/bookcalendar.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/field.h"
#include "store/inputerror.h"
#include "store/ledger/ledgerwriter.h"
#include "store/query.h"
#include "store/statementbatch.h"
#include "store/transaction.h"

#include <algorithm>
#include <stdexcept>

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

// The entry's values as the batch's session variables hold them.
const LedgerWriter::EntryVariables kEntry{QStringLiteral("@reg_no"),   QStringLiteral("@reg_mon"),
                                          QStringLiteral("@reg_yr"),   QStringLiteral("@reg_date"),
                                          QStringLiteral("@reg_desc"), QStringLiteral("@reg_month"),
                                          QStringLiteral("@reg_year")};

// Whether the number check's row counts the number in its month (the stored method, or none
// stored) rather than in its year.
bool numberedByMonth(const ResultSet &check)
{
    const Field method = cell(check, 0, 4);
    return method.isNull() || method.toInt() == EntryNumbering::kPerMonth;
}

} // namespace

NewEntryWriter::NewEntryWriter(Connection &company, const QString &operatorName)
    : m_company(company), m_operator(operatorName)
{
}

NewEntryWriter::~NewEntryWriter() = default;

void NewEntryWriter::noteAdded(int serial, bool debit, const Amount &amount, const QString &accNo,
                               const QString &moreDesc, const QString &docNo)
{
    if (!m_known)
        return;
    PendingLine line{serial, debit ? amount : Amount(), debit ? Amount() : amount, accNo, moreDesc, docNo};
    const auto at = std::upper_bound(m_known->begin(), m_known->end(), line.serial,
                                     [](qint64 sn, const PendingLine &l) { return sn < l.serial; });
    m_known->insert(at, std::move(line));
}

void NewEntryWriter::noteRemoved(int serial)
{
    if (m_known)
        std::erase_if(*m_known, [serial](const PendingLine &l) { return l.serial == serial; });
}

void NewEntryWriter::noteEmptied()
{
    m_known.emplace();
}

std::vector<NewEntryWriter::PendingLine> NewEntryWriter::pendingLines(const ResultSet &rows)
{
    // A cluster node answers a delete that found nothing without the columns of its rows.
    if (rows.columnCount() == 0)
        return {};
    const int sn = rows.requiredColumn(BufferLineColumns::kSn);
    const int debit = rows.requiredColumn(BufferLineColumns::kMadeen);
    const int credit = rows.requiredColumn(BufferLineColumns::kDaeen);
    const int account = rows.requiredColumn(BufferLineColumns::kAccNo);
    const int statement = rows.requiredColumn(BufferLineColumns::kMoreDesc);
    const int document = rows.requiredColumn(BufferLineColumns::kDocNo);
    std::vector<PendingLine> lines;
    lines.reserve(static_cast<size_t>(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        lines.push_back({cell(rows, r, sn).toLongLong(), cell(rows, r, debit).toAmount(), cell(rows, r, credit).toAmount(),
                         cell(rows, r, account).toString(), cell(rows, r, statement).toString(),
                         cell(rows, r, document).toString()});
    }
    return lines;
}

bool NewEntryWriter::sameLines(const std::vector<PendingLine> &a, const std::vector<PendingLine> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PendingLine &x, const PendingLine &y) {
        return x.serial == y.serial && x.debit == y.debit && x.credit == y.credit && x.accNo == y.accNo
               && x.moreDesc == y.moreDesc && x.docNo == y.docNo;
    });
}

bool NewEntryWriter::committedAfterAll(const std::vector<PendingLine> &lines)
{
    // A cluster node that had to replay the transaction while committing it can report a
    // conflict for a commit it then completed. Done, the lines have left the buffer and the
    // entry's rows are in the ledger; otherwise another attempt must follow.
    Query q(m_company);
    q.add(QStringLiteral("Select (Select Count(*) From TempEntity Where opname <=> @reg_op and sn Between :A and :B) as left_over,"));
    q.add(QStringLiteral("(Select Count(*) From Details Where Yr= @reg_yr and Mon= @reg_mon and EntityNo= @reg_no) as written"));
    q.bindInt(QStringLiteral("A"), lines.front().serial).bindInt(QStringLiteral("B"), lines.back().serial);
    q.open();
    return q.field(QStringLiteral("left_over")).toLongLong() == 0 && q.field(QStringLiteral("written")).toLongLong() > 0;
}

std::vector<NewEntryWriter::PendingLine> NewEntryWriter::readBuffer()
{
    if (!m_read) {
        m_read = std::make_unique<Query>(m_company);
        // By the operator's index: by serial, a locking read would wait for other operators'
        // rows and could deadlock with them.
        m_read->add(QStringLiteral("Select sn, madeen, daeen, accno, moredesc, docno"));
        m_read->add(QStringLiteral("From TempEntity t Force Index (ix_tempentity_opname) Where t.opname <=> :OP Order By t.sn"));
    }
    BufferOwnership::bindOperator(*m_read, m_operator);
    m_read->open();
    std::vector<PendingLine> lines = pendingLines(m_read->result());
    m_read->close();
    return lines;
}

void NewEntryWriter::sendValues(const std::vector<LedgerWriter::Line> &rows, int number, const QDate &date,
                                const QString &description)
{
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
        for (int i = first; i < end; ++i)
            assignments << LedgerWriter::lineAssignments(i);
        q.setSql({QStringLiteral("Set ") + assignments.join(QStringLiteral(", "))});
        if (s == 0) {
            if (m_operator.isEmpty())
                q.bindNull(QStringLiteral("RO"));
            else
                q.bindText(QStringLiteral("RO"), m_operator);
            q.bindInt(QStringLiteral("RN"), number);
            q.bindText(QStringLiteral("RM"), BookCalendar::monthCode(date));
            q.bindText(QStringLiteral("RY"), BookCalendar::yearText(date));
            q.bindDate(QStringLiteral("RD"), date);
            q.bindText(QStringLiteral("RS"), description);
            q.bindInt(QStringLiteral("RMI"), date.month());
            q.bindInt(QStringLiteral("RYI"), date.year());
            AuditTrail::bind(q, m_operator, AuditTrail::Action::Register, number, date.month(), date.year());
        }
        for (int i = first; i < end; ++i)
            LedgerWriter::bindLine(q, i, rows[static_cast<size_t>(i)]);
        q.exec();
    }
}

QStringList NewEntryWriter::statements(const std::vector<LedgerWriter::Line> &rows, bool nested, bool fromBuffer)
{
    QStringList s;
    const LedgerWriter::Batch ledger = LedgerWriter::batch(LedgerWriter::Writer::NewEntry, rows, kEntry);
    s << ledger.copies << ledger.description;
    // By the operator's index alone. The rows removed must be the lines written, or another
    // screen of the operator changed the buffer meanwhile and the whole entry runs again.
    if (fromBuffer) {
        s << QStringLiteral("Delete From TempEntity Where opname <=> @reg_op Order By sn "
                            "Returning sn, madeen, daeen, accno, aname, moredesc, docno, entityno, xdate, description");
    }
    // The ledger lines last of all the rows, the buffer's removal included: the totals kept per
    // account and month that their writing raises are wanted by every workstation, so they are
    // held the shortest time.
    s << ledger.details;
    // Last, so that workstations hold the lock only for the check and the commit.
    s << EntryLock::takeStatement();
    // The rows of the number in its year and in its month, with those whose account has left
    // the chart, and the numbering method as stored now (another workstation may have changed
    // it since the screen read it): the caller counts the period the method names. The removal
    // of an account holds the same lock, so once it is held here either the account or this
    // line's way into the ledger is gone. Inside the caller's transaction a plain read could be
    // of an older snapshot, so there it reads the latest rows with a lock. The lines without
    // their account are counted among all the number's rows: they matter only when those are
    // the entry's own, or the number is refused first. A statement of its own: on a cluster
    // node only a statement sent by the workstation waits until the node has applied what
    // other nodes committed before it. The last column is the lock date when the entry's date
    // falls on or before it (a second workstation that sets the lock takes the entries lock
    // too), else NULL. The method and the lock date as columns rather than in the condition:
    // a subquery in the condition costs the server more than the whole count.
    const QString lock = nested ? QStringLiteral(" Lock In Share Mode") : QString();
    s << QStringLiteral("Select Count(*), Count(If(d.Mon= @reg_mon, 1, Null)), Count(If(a.ano Is Null, 1, Null)), "
                        "Count(If(a.ano Is Null and d.Mon= @reg_mon, 1, Null)), (Select SerMethod From SerMethod Limit 1), %2 "
                        "From Details d Left Join AccList a On a.ano = d.AccNo Where d.Yr= @reg_yr and d.EntityNo= @reg_no%1")
             .arg(lock, PeriodLock::coveringExpression(QStringLiteral("@reg_date"), nested));
    // The audit row after the entries lock, as every other writer of entries takes the two,
    // and after the check: its chain's head row, which every writer of the trail waits for, is
    // locked from here to the commit.
    s << AuditTrail::recordFromVariables();
    return s;
}

NewEntryWriter::Outcome NewEntryWriter::attempt(int number, const QDate &date, const QString &description, bool nested,
                                                const std::optional<std::vector<int>> &shown,
                                                const std::vector<PendingLine> *given, ResultSet &written,
                                                qint64 &firstSerial)
{
    const bool fromBuffer = given == nullptr;
    const bool known = !fromBuffer || m_known.has_value();
    if (!known)
        m_known = readBuffer();
    const std::vector<PendingLine> lines = fromBuffer ? *m_known : *given;
    if (fromBuffer && shown) {
        std::vector<qint64> serials;
        for (const PendingLine &line : lines)
            serials.push_back(line.serial);
        try {
            BufferOwnership::checkShown(serials, shown);
        } catch (const InputError &) {
            // What is known here may be out of date; the buffer itself decides.
            m_known.reset();
            if (known)
                return Outcome::StaleLines;
            throw;
        }
    }
    std::vector<LedgerWriter::Line> rows;
    Amount debit, credit;
    for (const PendingLine &line : lines) {
        debit += line.debit;
        credit += line.credit;
        // A row for each side with an amount, a line's debit before its credit.
        if (!line.debit.isZero())
            rows.push_back({true, line.debit, line.accNo, line.moreDesc, line.docNo});
        if (!line.credit.isZero())
            rows.push_back({false, line.credit, line.accNo, line.moreDesc, line.docNo});
    }
    if (rows.empty() || debit != credit) {
        // Refused only for what the buffer itself holds.
        if (fromBuffer && known) {
            m_known.reset();
            return Outcome::StaleLines;
        }
        throw InputError(rows.empty() ? kNoLines : kUnbalanced);
    }

    QString refusal;
    {
        sendValues(rows, number, date, description);
        // No gap locks: workstations writing their lines at the same time do not block or
        // deadlock each other over neighbouring index entries. The number check reads after the
        // entries lock is held, so it sees every entry committed before.
        const QStringList opening =
            nested ? QStringList() : Transaction::beginning({QStringLiteral("Set Transaction Isolation Level Read Committed")});
        const QStringList batch = statements(rows, nested, fromBuffer);
        Transaction t(m_company, Transaction::Start::WithCallersStatement);
        std::vector<StatementBatch::Outcome> outcomes;
        try {
            outcomes = StatementBatch::run(m_company, opening, batch);
        } catch (...) {
            if (fromBuffer)
                m_known.reset();
            t.checkRefusal();
            throw;
        }
        // The batch ends with the buffer's removal (from the buffer only), the ledger lines, the
        // lock, the check and the audit row.
        const size_t ledger = outcomes.size() - 4;
        const ResultSet &check = outcomes.at(outcomes.size() - 2).rows;
        firstSerial = static_cast<qint64>(outcomes.at(ledger).insertId);
        ResultSet removed;
        if (fromBuffer)
            removed = std::move(outcomes.at(ledger - 1).rows);
        if (fromBuffer && !sameLines(pendingLines(removed), lines)) {
            // Another screen of the operator changed the buffer; nothing is kept, and the next
            // attempt registers the lines as they are then.
            m_known.reset();
        } else if (const QDate locked = cell(check, 0, 5).toDate(); locked.isValid()) {
            refusal = PeriodLock::refusal(locked, date);
        } else if (const int month = numberedByMonth(check) ? 1 : 0;
                   cell(check, 0, month).toLongLong() > static_cast<qint64>(rows.size())) {
            refusal = kNumberTaken;
        } else if (cell(check, 0, 2 + month).toLongLong() > 0) {
            refusal = kAccountRemoved;
        } else {
            try {
                t.commit();
            } catch (const DbError &e) {
                m_known.reset();
                if (nested || e.code() != EntryLock::kConflict || !t.commitSent() || !committedAfterAll(lines))
                    throw;
            }
            if (fromBuffer) {
                m_known.emplace();
                written = std::move(removed);
            }
            return Outcome::Written;
        }
        // What the refusal rests on was read in the transaction that began.
        if (!refusal.isEmpty())
            t.checkRefusal();
    }
    if (refusal.isEmpty()) {
        // The buffer changed under the registration. Alone, nothing was kept and the lines run
        // again from the buffer; the caller's transaction holds what this attempt wrote, so it
        // runs again as a whole.
        if (known && !nested)
            return Outcome::StaleLines;
        throw DbError(EntryLock::kBusy, EntryLock::kConflict);
    }
    if (refusal == kNumberTaken)
        throw EntryRefusal(EntryRefusal::Field::Number, refusal);
    throw InputError(refusal);
}

ResultSet NewEntryWriter::write(int number, const QDate &date, const QString &description,
                                const std::optional<std::vector<int>> &shown)
{
    const bool nested = m_company.transactionDepth() > 0;
    ResultSet written;
    qint64 firstSerial = 0;
    // Lines known here that the buffer no longer holds as such cost one more round, from the
    // buffer itself.
    const auto once = [&] {
        if (attempt(number, date, description, nested, shown, nullptr, written, firstSerial) == Outcome::StaleLines)
            attempt(number, date, description, nested, shown, nullptr, written, firstSerial);
    };
    if (nested)
        once();
    else
        EntryLock::retry(once);
    return written;
}

qint64 NewEntryWriter::writeLines(int number, const QDate &date, const QString &description,
                                  const std::vector<GivenLine> &lines)
{
    if (m_company.transactionDepth() == 0)
        throw std::logic_error("given lines are registered inside the caller's transaction");
    std::vector<PendingLine> pending;
    pending.reserve(lines.size());
    for (const GivenLine &l : lines)
        pending.push_back({0, l.debit ? l.amount : Amount(), l.debit ? Amount() : l.amount, l.accNo, l.moreDesc, l.docNo});
    ResultSet unused;
    qint64 firstSerial = 0;
    attempt(number, date, description, true, std::nullopt, &pending, unused, firstSerial);
    return firstSerial;
}
