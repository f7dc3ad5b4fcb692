/*
 * Runs the reopen-and-change screen over EntryRegistration's loaded buffer. load fills the buffer
 * and keeps the entry in m_loaded, the change methods edit buffer rows, and save registers the
 * buffer in place of the old entry and then files its description once. changeHeader, changeLine
 * and save refuse without a loaded entry, and a successful save forgets it, so each further save
 * needs a new load. changeLine and save run inside EntryLock::run, which makes them one retried
 * transaction that takes the entries lock first.
 */
#include "entries/core/entrymodification.h"

#include "entries/core/entryfields.h"
#include "books/core/entrylock.h"
#include "books/core/entrynumbering.h"
#include "books/core/entryperiod.h"
#include "books/core/entryrefusal.h"
#include "books/core/postingaccounts.h"
#include "store/connection.h"
#include "store/inputerror.h"
#include "store/ledger/ledgerline.h"
#include "store/ledger/ledgerlines.h"
#include "store/ledger/ledgerwriter.h"
#include "store/ledger/lookups.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "store/transaction.h"

EntryModification::EntryModification(Connection &company, const QString &operatorName)
    : m_company(company), m_buffer(company, operatorName)
{
    // registerModified checks this right instead of the registration's default Right::Journal, so
    // saving from this screen needs the entry-changes right.
    m_buffer.setModificationRight(Right::EntryChanges);
}

void EntryModification::refreshBalancePeriods(Connection &company)
{
    Refresh_BalanceSheet_Period(company);
}

int EntryModification::readMethod()
{
    return m_buffer.readMethod();
}

std::optional<EntryModification::Loaded> EntryModification::load(const QString &entityNo, int month, int year)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(month, year);
    // Reset before the lookup, so a refused or empty load leaves nothing loaded and save refuses.
    m_loaded.reset();
    EntryRegistration::LoadedEntry entry;
    try {
        entry = m_buffer.load(QString::number(number), QDate(year, month, 1));
    } catch (const InputError &e) {
        // Only the no-entry refusal becomes an empty result; it is matched by its text. Others,
        // such as a number naming entries in several months, reach the caller.
        if (e.message() != EntryRegistration::kNoEntry)
            throw;
        // The buffer is emptied so the rows of a previously loaded entry are not shown under a
        // number that has none.
        m_buffer.discard(EntryRegistration::Buffer::Loaded);
        return std::nullopt;
    }
    // Month and year are the ones looked up, not those of the entry's dates; filedUnder decides
    // the filing period from them.
    m_loaded = Loaded{entry.entityNo, month, year, entry.date, entry.storedDate, entry.description, entry.lockedThrough};
    return m_loaded;
}

ResultSet EntryModification::lines()
{
    return m_buffer.lines(EntryRegistration::Buffer::Loaded);
}

EntryTotals EntryModification::totals()
{
    return m_buffer.totals(EntryRegistration::Buffer::Loaded);
}

std::optional<EntryModification::Row> EntryModification::row(int sn)
{
    return m_buffer.loadedRow(sn);
}

const EntryModification::Loaded &EntryModification::requireLoaded() const
{
    if (!m_loaded)
        throw InputError(QStringLiteral("يجب تحديد القيد"));
    return *m_loaded;
}

void EntryModification::changeHeader(const QDate &date, const QString &description)
{
    // Called only for its refusal; the entry itself is not needed here.
    requireLoaded();
    EntryPeriod::check(date);
    EntryFields::checkText(description, QStringLiteral("شرح القيد"), EntryFields::kDescription);
    // Every row of this screen's buffer, also lines added under another number: the entry
    // is saved under one date.
    m_buffer.setLoadedHeader(date, description);
}

bool EntryModification::changeLine(int sn, const QString &amountText, const QString &accNo, const QDate &date,
                                   const QString &description)
{
    requireLoaded();
    // Blank fields are refused before parsing so the screen can point at the field to blame.
    if (amountText.trimmed().isEmpty())
        throw EntryRefusal(EntryRefusal::Field::Amount, QStringLiteral("يجب تحديد المبلغ"));
    if (accNo.trimmed().isEmpty())
        throw EntryRefusal(EntryRefusal::Field::Account, QStringLiteral("يجب تحديد رقم الحساب"));
    const Amount amount = Amount::parseCurrency(amountText);
    EntryPeriod::check(date);
    EntryFields::checkText(description, QStringLiteral("شرح القيد"), EntryFields::kDescription);

    bool changed = false;
    // The copy reset writes the ledger's balance copy, so it runs under the entries lock.
    EntryLock::run(m_company, [&] {
        // Read inside the transaction; a serial the operator no longer has leaves changed false
        // and writes nothing.
        const std::optional<Row> clicked = row(sn);
        if (!clicked)
            return;
        QString name = Get_Account_Name(m_company, accNo.trimmed());
        // No name means the account is not in the chart; keeping the same account number keeps its
        // stored name.
        if (name.isEmpty()) {
            // A line whose account has left the chart may still change its amount.
            if (accNo.trimmed() != clicked->accNo)
                throw EntryRefusal(EntryRefusal::Field::Account, QStringLiteral("يجب تحديد الحساب"));
            name = clicked->accName;
        } else {
            PostingAccounts::check(m_company, accNo.trimmed());
        }
        // The side never changes: a row with debit 0 and credit 50 given 70 becomes credit 70,
        // debit 0.
        const bool debitSide = !clicked->debit.isZero();

        Row changedRow = *clicked;
        changedRow.debit = debitSide ? amount : Amount();
        changedRow.credit = debitSide ? Amount() : amount;
        changedRow.accName = name;
        changedRow.accNo = accNo.trimmed();
        changedRow.date = date;
        changedRow.description = description;
        m_buffer.changeLoadedRow(changedRow);
        Reset_BalanceSheet(m_company);
        changed = true;
    });
    return changed;
}

void EntryModification::addLine(bool debit, const QString &amountText, EntryRegistration::Line line)
{
    if (line.accName.trimmed().isEmpty())
        throw EntryRefusal(EntryRefusal::Field::Account, EntryFields::noAccount(line.accNo));
    // A parse failure is rethrown as a refusal of the amount field, with the same message.
    try {
        line.amount = Amount::parseCurrency(amountText);
    } catch (const InputError &e) {
        throw EntryRefusal(EntryRefusal::Field::Amount, e.message());
    }
    m_buffer.addLine(EntryRegistration::Buffer::Loaded, debit, line);
}

void EntryModification::checkVoucher(const QString &entityNo)
{
    if (entityNo.trimmed().isEmpty())
        throw InputError(QStringLiteral("يجب تحديد رقم القيد"));
    // Checked against the buffer as shown, so the voucher prints only what would balance.
    const ResultSet rows = lines();
    const EntryTotals sums = EntryRegistration::totalsOf(rows);
    if (rows.rowCount() == 0)
        throw InputError(QStringLiteral("لم يتم عرض اي بيانات بالقيد"));
    if (sums.debit != sums.credit)
        throw InputError(QStringLiteral("لا يمكن طباعة قيد غير متساوي الطرفين"));
}

void EntryModification::deleteLine(int sn)
{
    m_buffer.deleteLine(EntryRegistration::Buffer::Loaded, sn);
}

QDate EntryModification::filedUnder(const Loaded &entry) const
{
    // Per month the entry lives in the month it was looked up in; under one sequence its
    // description was filed under the month of its lines.
    int month = entry.month;
    // Example: under one sequence, looked up as month 1 of a year whose entry's last line lies in
    // month 5 of that year, the description is filed under month 5. A line date in another year
    // keeps the looked-up month.
    if (method() != EntryNumbering::kPerMonth && entry.date.isValid() && entry.date.year() == entry.year)
        month = entry.date.month();
    return QDate(entry.year, month, 1);
}

void EntryModification::save(const QDate &date, const QString &description)
{
    // A copy, because m_loaded is reset after the transaction while the lambda still reads it.
    const Loaded entry = requireLoaded();
    EntryPeriod::check(date);
    const int number = Checked_Integer(entry.entityNo, IntegerField::EntryNo);
    const QDate from = filedUnder(entry);

    EntryLock::run(m_company, [&] {
        // Inside the transaction so a retry repeats the header change together with the
        // registration.
        changeHeader(date, description);
        m_buffer.registerModified(entry.entityNo, from, date, entry.description, description);
        fileDescription(number, from, date, description);
    });
    // Reached only when the transaction succeeded; a refusal keeps the entry loaded for another
    // attempt.
    m_loaded.reset();
}

void EntryModification::fileDescription(int entityNo, const QDate &from, const QDate &to, const QString &description)
{
    // The description goes with the lines: one row, under the period the entry is now filed in.
    Query q(m_company);
    // Clears the description rows under both the old and the new period, including any
    // registerModified just updated or moved, so exactly one row remains after the write below.
    q.add(QStringLiteral("Delete From EntityDesc Where EntityNo= :X1"));
    q.add(QStringLiteral("and ((EntityMonth= :X2 and EntityYear= :X3) or (EntityMonth= :X4 and EntityYear= :X5))"));
    q.bindInt(QStringLiteral("X1"), entityNo);
    q.bindInt(QStringLiteral("X2"), from.month()).bindInt(QStringLiteral("X3"), from.year());
    q.bindInt(QStringLiteral("X4"), to.month()).bindInt(QStringLiteral("X5"), to.year());
    q.exec();
    LedgerWriter::writeDescription(m_company, entityNo, to, description);
}
