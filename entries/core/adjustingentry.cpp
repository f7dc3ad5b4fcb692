/*
 * Composes an entry in the operator's new-entry buffer and registers it under a number the
 * operator picks, moving the later entries up to make room. The line calls (add, delete, list,
 * totals, discard) pass straight to the EntryRegistration buffer with Buffer::New. save checks the
 * number, date and description first. Then, under EntryLock::run, it checks rights, shown lines,
 * balance, accounts and locked periods, shifts the numbers, writes lines, description and audit
 * record, and finally takes the written lines out of the buffer. rebuildBalanceSheet refills the
 * BalanceSheet copy from Details under the same lock.
 */
#include "entries/core/adjustingentry.h"

#include "books/core/audittrail.h"
#include "entries/core/entryfields.h"
#include "books/core/entrylock.h"
#include "books/core/entrynumbering.h"
#include "books/core/entryperiod.h"
#include "books/core/entryrefusal.h"
#include "books/core/periodlock.h"
#include "books/core/postingaccounts.h"
#include "store/amountformat.h"
#include "store/amountwords.h"
#include "store/bookcalendar.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/field.h"
#include "store/inputerror.h"
#include "store/ledger/ledgerline.h"
#include "store/ledger/ledgerwriter.h"
#include "store/ledger/worktables.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "store/transaction.h"

AdjustingEntry::AdjustingEntry(Connection &company, const QString &operatorName)
    : m_company(company), m_buffer(company, operatorName)
{
}

int AdjustingEntry::readMethod()
{
    return m_buffer.readMethod();
}

QString AdjustingEntry::normalisedAmount(const QString &typed)
{
    const QString text = typed.trimmed();
    // A blank field or a lone "." is never parsed; it becomes "0.000" directly.
    if (text.isEmpty() || text == QLatin1String("."))
        return QStringLiteral("0.000");
    return Format_Amount(Amount::parseCurrency(text), QStringLiteral("#0.000"));
}

QString AdjustingEntry::amountInWords(const QString &amountText)
{
    return Amount_In_Words(amountText);
}

void AdjustingEntry::addLine(bool debit, const QString &amountText, EntryRegistration::Line line)
{
    if (line.entityNo.trimmed().isEmpty())
        throw EntryRefusal(EntryRefusal::Field::Number, QStringLiteral("يجب تحديد رقم القيد"));
    Amount amount;
    try {
        // Blank text parses as "0", so it fails the check below with the same amount refusal as
        // bad text does, not with a parse error.
        amount = Amount::parseCurrency(amountText.trimmed().isEmpty() ? QStringLiteral("0") : amountText);
    } catch (const InputError &) {
        throw EntryRefusal(EntryRefusal::Field::Amount, QStringLiteral("يجب تحديد المبلغ بصورة صحيحة"));
    }
    // Zero and negative amounts are both refused, so every buffered line has one side above zero.
    if (amount <= Amount())
        throw EntryRefusal(EntryRefusal::Field::Amount, QStringLiteral("يجب تحديد المبلغ بصورة صحيحة"));
    // The account is checked only after the number and amount, so a line with several faults
    // reports the first in that order.
    if (line.accName.trimmed().isEmpty())
        throw EntryRefusal(EntryRefusal::Field::Account, EntryFields::noAccount(line.accNo));
    line.amount = amount;
    // The words for a large amount are longer than the statement column holds.
    line.moreDesc = line.moreDesc.left(kStatementLength);
    m_buffer.addLine(EntryRegistration::Buffer::New, debit, line);
}

void AdjustingEntry::deleteLine(int sn)
{
    m_buffer.deleteLine(EntryRegistration::Buffer::New, sn);
}

ResultSet AdjustingEntry::lines()
{
    return m_buffer.lines(EntryRegistration::Buffer::New);
}

EntryTotals AdjustingEntry::totals()
{
    return m_buffer.totals(EntryRegistration::Buffer::New);
}

void AdjustingEntry::discard(const EntryRegistration::ShownLines &shown)
{
    m_buffer.discard(EntryRegistration::Buffer::New, shown);
}

void AdjustingEntry::save(const QString &entityNo, const QDate &date, const QString &description,
                          const EntryRegistration::ShownLines &shown)
{
    if (entityNo.trimmed().isEmpty())
        throw EntryRefusal(EntryRefusal::Field::Number, QStringLiteral("يجب تحديد رقم القيد"));
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    // Zero or a negative number is refused as though it were missing, since numbering starts at 1.
    if (number < 1)
        throw EntryRefusal(EntryRefusal::Field::Number, QStringLiteral("يجب تحديد رقم القيد"));
    // Date and description are checked before the lock is taken, so a bad field costs no database
    // work.
    EntryPeriod::check(date);
    EntryFields::checkText(description, QStringLiteral("شرح القيد"), EntryFields::kDescription);

    EntryLock::run(m_company, [&] {
        RightsGate::require(m_company, Right::Journal);
        // The buffer is read once, and this same row set is checked, written and later compared in
        // removeWritten.
        const ResultSet rows = lines();
        std::vector<qint64> serials;
        for (int r = 0; r < rows.rowCount(); ++r)
            serials.push_back(Field({}, &rows.cell(r, 0)).toLongLong());
        BufferOwnership::checkShown(serials, shown);
        const EntryTotals sums = EntryRegistration::totalsOf(rows);
        // An empty buffer is refused before the balance test, since zero debits equal zero
        // credits.
        if (sums.lines == 0)
            throw InputError(QStringLiteral("لم يتم تسجيل اي بيانات بالقيد"));
        if (sums.debit != sums.credit)
            throw InputError(QStringLiteral("الجانب الدائن لا يساوي الجانب المدين"));
        PostingAccounts::checkLines(m_company, rows);

        // The method as stored now, so the number stays unique within the year under one sequence.
        const int method = EntryNumbering::method(m_company);
        // The entry's date, and the entries whose numbers move up to make room for it.
        PeriodLock::check(m_company, date);
        const bool perMonth = method == EntryNumbering::kPerMonth;
        // Every entry numbered `number` or above in the year (and month under per-month numbering)
        // is about to move, so each must lie in an open period.
        PeriodLock::checkLines(m_company,
                               perMonth ? QStringLiteral("EntityNo >= :N and Yr= :Y and Mon= :M")
                                        : QStringLiteral("EntityNo >= :N and Yr= :Y"),
                               [&](Query &q) {
                                   q.bindInt(QStringLiteral("N"), number);
                                   q.bindText(QStringLiteral("Y"), BookCalendar::yearText(date));
                                   if (perMonth)
                                       q.bindText(QStringLiteral("M"), BookCalendar::monthCode(date));
                               });
        // The shift must run before the writes; otherwise the new entry's own lines would also be
        // moved up by one.
        shiftNumbers(number, date, method);
        m_buffer.writeLines(rows, number, date, description, LedgerCopies::Writer::AdjustingEntry);
        LedgerWriter::writeDescription(m_company, number, date, description);
        AuditTrail::record(m_company, m_buffer.operatorName(), AuditTrail::Action::Adjust, number, date.month(),
                           date.year());
        // Another screen of the operator changed the buffer while this one waited: undone,
        // and run again from the buffer as it is now.
        if (!removeWritten(rows))
            throw DbError(EntryLock::kBusy, EntryLock::kConflict);
        // The registration's own record of the buffer follows; a line added since stays.
        m_buffer.discard(EntryRegistration::Buffer::New, std::vector<int>(serials.begin(), serials.end()));
    });
}

bool AdjustingEntry::removeWritten(const ResultSet &written)
{
    // takeNewLines empties the buffer and returns what it held, so this comparison is done against
    // rows already removed.
    const ResultSet removed = m_buffer.takeNewLines();
    // A differing row count, for example 4 taken against 3 written, means another screen added or
    // deleted a line.
    if (removed.rowCount() != written.rowCount())
        return false;
    for (int r = 0; r < removed.rowCount(); ++r) {
        for (int c = 0; c < removed.columnCount(); ++c) {
            // Columns are matched by name, so the two sets may list them in different orders, but
            // rows must pair up in the same order; values are compared as text.
            const int at = written.columnIndex(removed.columnNames().at(c));
            if (at < 0 || Field({}, &removed.cell(r, c)).toString() != Field({}, &written.cell(r, at)).toString())
                return false;
        }
    }
    return true;
}

void AdjustingEntry::shiftNumbers(int first, const QDate &date, int method)
{
    const bool perMonth = method == EntryNumbering::kPerMonth;
    // Fixed names: the ledger, its two copies, then the descriptions, whose month and year
    // are numbers.
    const struct {
        const char *table;
        const char *month;
        const char *year;
        bool numeric;
    } tables[] = {{"Details", "Mon", "Yr", false},
                  {"Analysis", "Mon", "Yr", false},
                  {"BalanceSheet", "Mon", "Yr", false},
                  {"EntityDesc", "EntityMonth", "EntityYear", true}};
    // One UPDATE runs per table, always limited by year and by month only under per-month
    // numbering. For example, with first = 5 in a per-year book, numbers 5, 6, 7 in that year
    // become 6, 7, 8.
    for (const auto &t : tables) {
        Query q(m_company);
        // Only the fixed table and column names from the array are put into the text; the number,
        // year and month are bound.
        q.add(QStringLiteral("UPDATE %1 SET EntityNo= EntityNo+ 1 Where EntityNo >= :X1 and %2= :X3")
                  .arg(QLatin1String(t.table), QLatin1String(t.year)));
        q.bindInt(QStringLiteral("X1"), first);
        // EntityDesc stores year and month as numbers, while the three ledger tables take the text
        // forms from BookCalendar.
        if (t.numeric)
            q.bindInt(QStringLiteral("X3"), date.year());
        else
            q.bindText(QStringLiteral("X3"), BookCalendar::yearText(date));
        if (perMonth) {
            q.add(QStringLiteral("and %1= :X2").arg(QLatin1String(t.month)));
            if (t.numeric)
                q.bindInt(QStringLiteral("X2"), date.month());
            else
                q.bindText(QStringLiteral("X2"), BookCalendar::monthCode(date));
        }
        q.exec();
    }
}

int AdjustingEntry::rebuildBalanceSheet()
{
    quint64 written = 0;
    EntryLock::run(m_company, [&] {
        RightsGate::require(m_company, Right::Journal);
        // Clearing and refilling happen inside the one locked step, so the copy is never left
        // half-built by this call.
        Clear_Table(m_company, QStringLiteral("BalanceSheet"));
        // One copy row per non-zero side of every ledger line, in the ledger's order, debit first.
        // The period comes from the line's date, as Refresh_BalanceSheet_Period would set it.
        const QString cut = QStringLiteral("CASE WHEN CHAR_LENGTH(AccNo) < 3 THEN AccNo "
                                           "WHEN SUBSTRING(AccNo, 3, 1) = '0' THEN LEFT(AccNo, 2) "
                                           "ELSE LEFT(AccNo, 3) END");
        // The cut keeps short accounts whole and otherwise keeps two or three characters: "5"
        // stays "5", "1203" becomes "12" (third character '0'), "1234" becomes "123".
        Query q(m_company);
        q.add(QStringLiteral("Insert into BalanceSheet (EntityNo, MON, YR, XDATE, Madeen, Daeen, Description, AccNo)"));
        q.add(QStringLiteral("Select EntityNo, Mon, Yr, XDate, Madeen, Daeen, Description, AccNo From ("));
        // When XDate is null, the stored Mon and Yr are used instead, so undated lines keep their
        // period.
        q.add(QStringLiteral("  Select sn, 0 as side, EntityNo, COALESCE(DATE_FORMAT(XDate, '%m'), Mon) as Mon,"));
        q.add(QStringLiteral("         COALESCE(DATE_FORMAT(XDate, '%Y'), Yr) as Yr, XDate, Madeen, 0 as Daeen, Description, %1 as AccNo")
                  .arg(cut));
        // A line with both sides non-zero yields two copy rows, one from each half of the union.
        q.add(QStringLiteral("  From Details Where Madeen <> 0"));
        q.add(QStringLiteral("  Union All"));
        q.add(QStringLiteral("  Select sn, 1 as side, EntityNo, COALESCE(DATE_FORMAT(XDate, '%m'), Mon) as Mon,"));
        q.add(QStringLiteral("         COALESCE(DATE_FORMAT(XDate, '%Y'), Yr) as Yr, XDate, 0 as Madeen, Daeen, Description, %1 as AccNo")
                  .arg(cut));
        q.add(QStringLiteral("  From Details Where Daeen <> 0"));
        // Sorting by sn and then side puts the debit row (side 0) before the credit row for each
        // ledger line.
        q.add(QStringLiteral(") sides Order By sn, side"));
        written = q.exec();
    });
    // The count returned by exec is narrowed to int for the caller.
    return static_cast<int>(written);
}
