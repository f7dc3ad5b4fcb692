#include "entries/core/entryregistration.h"

#include "books/core/audittrail.h"
#include "books/core/entrylock.h"
#include "books/core/entrynumbering.h"
#include "books/core/entryperiod.h"
#include "books/core/entryrefusal.h"
#include "books/core/periodlock.h"
#include "books/core/postingaccounts.h"
#include "entries/core/bufferlinecolumns.h"
#include "entries/core/entryfields.h"
#include "entries/core/entryfingerprint.h"
#include "entries/core/newentrywriter.h"
#include "store/bookcalendar.h"
#include "store/connection.h"
#include "store/inputerror.h"
#include "store/ledger/entitydesc.h"
#include "store/ledger/entrybuffer.h"
#include "store/ledger/ledgerline.h"
#include "store/ledger/ledgerlines.h"
#include "store/ledger/ledgerwriter.h"
#include "store/query.h"
#include "store/retryingtransaction.h"
#include "store/rightsgate.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The calendar day nearest a stored date of the form yyyy-mm-dd that no calendar has (30
// February, day 0): the last or first day of its month; `fallback` when year or month is not one.
QDate nearestDay(const QString &stored, const QDate &fallback)
{
    const QStringList parts = stored.left(10).split(QLatin1Char('-'));
    if (parts.size() != 3)
        return fallback;
    const QDate first(parts.at(0).toInt(), parts.at(1).toInt(), 1);
    if (!first.isValid() || !BookCalendar::containsYear(first.year()))
        return fallback;
    return QDate(first.year(), first.month(), std::clamp(parts.at(2).toInt(), 1, first.daysInMonth()));
}

QString text(const ResultSet &rows, int r, const char *name)
{
    return Field({}, &rows.cell(r, rows.columnIndex(QLatin1String(name)))).toString();
}

} // namespace

const QString EntryRegistration::kEntryChanged =
    QStringLiteral("تم تغيير هذا القيد او حذفه او اعادة ترقيمه بعد عرضه، ولم يتم حفظ التعديل. يرجى عرض القيد مرة اخرى");

const QString EntryRegistration::kNoEntry = QStringLiteral("لا يوجد قيد بهذا الرقم ");

QString EntryRegistration::storedDateNotice(const QString &storedDate)
{
    // Written as the operator reads dates, day first, though no calendar has it.
    const QStringList parts = storedDate.split(QLatin1Char('-'));
    const QString shown = parts.size() == 3 ? parts.at(2) + QLatin1Char('/') + parts.at(1) + QLatin1Char('/') + parts.at(0)
                                            : storedDate;
    return QStringLiteral("تاريخ هذا القيد في الدفاتر %1 ليس تاريخاً صحيحاً: يعرض بأقرب يوم من شهره، "
                          "وبالحفظ ينتقل القيد الى التاريخ المختار")
        .arg(shown);
}

EntryRegistration::EntryRegistration(Connection &company, const QString &operatorName)
    : m_company(company), m_operator(operatorName),
      m_newEntry(std::make_unique<NewEntryWriter>(company, operatorName)),
      m_buffers(company, operatorName, *m_newEntry),
      m_modificationRight(Right::Journal)
{
    readMethod();
}

int EntryRegistration::readMethod()
{
    m_method = EntryNumbering::method(m_company);
    return m_method;
}

QString EntryRegistration::nextNumber(const QDate &date)
{
    return EntryNumbering::nextNumber(m_company, m_method, date);
}

bool EntryRegistration::numberTaken(int entityNo, const QDate &date, int method)
{
    Query q(m_company);
    q.add(QStringLiteral("Select EntityNo From details Where EntityNo= :X1 and Yr= :x3"));
    if (method == EntryNumbering::kPerMonth) {
        q.add(QStringLiteral("and Mon= :X2"));
        q.bindText(QStringLiteral("X2"), BookCalendar::monthCode(date));
    }
    q.add(QStringLiteral("limit 1"));
    q.bindInt(QStringLiteral("X1"), entityNo).bindText(QStringLiteral("x3"), BookCalendar::yearText(date));
    q.open();
    return !q.isEmpty();
}

QByteArray EntryRegistration::fingerprint(const Identity &entry)
{
    return EntryFingerprint::read(m_company, entry.number, entry.month, entry.year, entry.descriptionPeriod);
}

void EntryRegistration::writeLines(const ResultSet &rows, int number, const QDate &date, const QString &description,
                                   LedgerCopies::Writer writer)
{
    // Within each table the rows come in buffer order, a line's debit before its credit; a row
    // with both amounts 0 (an older line of nothing, loaded as it was) stays one line of nothing
    // with its statement and document.
    const int debitColumn = rows.columnIndex(BufferLineColumns::kMadeen);
    const int creditColumn = rows.columnIndex(BufferLineColumns::kDaeen);
    std::vector<LedgerWriter::Line> lines;
    lines.reserve(static_cast<size_t>(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString accNo = text(rows, r, "accno");
        const QString moreDesc = text(rows, r, "moredesc");
        const QString docNo = text(rows, r, "docno");
        const Amount debit = Field({}, &rows.cell(r, debitColumn)).toAmount();
        const Amount credit = Field({}, &rows.cell(r, creditColumn)).toAmount();
        if (!debit.isZero())
            lines.push_back({true, debit, accNo, moreDesc, docNo});
        if (!credit.isZero())
            lines.push_back({false, credit, accNo, moreDesc, docNo});
        if (debit.isZero() && credit.isZero())
            lines.push_back({true, debit, accNo, moreDesc, docNo});
    }
    LedgerWriter::write(m_company, writer, number, date, description, lines);
}

ResultSet EntryRegistration::registerNew(const QString &entityNo, const QDate &date, const QString &description,
                                         const ShownLines &shown)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(date);
    EntryFields::checkText(description, QStringLiteral("شرح القيد"), EntryFields::kDescription);
    RightsGate::require(m_company, Right::Journal);
    m_buffers.checkLeftAccounts();
    ResultSet written = m_newEntry->write(number, date, description, shown);
    m_buffers.registered();
    return written;
}

qint64 EntryRegistration::registerLines(const QString &entityNo, const QDate &date, const QString &description,
                                       const std::vector<GivenLine> &lines)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(date);
    EntryFields::checkText(description, QStringLiteral("شرح القيد"), EntryFields::kDescription);
    for (const GivenLine &l : lines) {
        if (l.amount.isNegative())
            throw EntryRefusal(EntryRefusal::Field::Amount, QStringLiteral("المبلغ لا يقبل قيمة سالبة"));
        EntryFields::checkLine(description, l.moreDesc, l.docNo, l.accNo);
    }
    // The caller checks the right and the accounts once for all its entries (the import does);
    // the batch counts the lines whose account has left the chart since.
    return m_newEntry->writeLines(number, date, description, lines);
}

EntryRegistration::LoadedEntry EntryRegistration::load(const QString &entityNo, const QDate &date)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(date);
    Identity identity;
    identity.number = number;
    identity.method = m_method;
    identity.year = BookCalendar::yearText(date);
    if (m_method == EntryNumbering::kPerMonth)
        identity.month = BookCalendar::monthCode(date);

    LoadedEntry loaded;
    loaded.entityNo = QString::number(number);
    // The buffer's rows are written beside other workstations' rows, which a cluster node's
    // commit can abort: the whole load then runs again.
    RetryingTransaction::run(m_company, [&] {
        loaded.lockedThrough = QDate();
        loaded.storedDate.clear();
        Query q(m_company);
        q.add(QStringLiteral("Select a.AccNo, a.EntityNo, a.Mon, a.Madeen, a.Daeen, Cast(a.XDate as char) as XDate, a.Description, "
                             "a.moredesc, a.docno, b.Aname"));
        // Lines whose account left the chart still belong to the entry: re-registering without
        // them would drop them from the ledger.
        q.add(QStringLiteral("From Details a Left Join AccList b On a.AccNo=b.Ano"));
        if (identity.month.isEmpty()) {
            q.add(QStringLiteral("where a.EntityNo= :X1 AND a.YR= :X3"));
        } else {
            q.add(QStringLiteral("where a.EntityNo= :X1 and a.Mon= :X2 AND a.YR= :X3"));
            q.bindText(QStringLiteral("X2"), identity.month);
        }
        q.add(QStringLiteral("order by a.sn"));
        q.bindInt(QStringLiteral("X1"), number).bindText(QStringLiteral("X3"), identity.year);
        q.open();
        if (q.isEmpty())
            throw InputError(kNoEntry);
        if (identity.month.isEmpty()) {
            // Numbers given per month before the switch to one sequence can name an entry in
            // each of several months; saving them as one would merge them.
            EntryNumbering::SharedNumber shared{date.year(), number, {}};
            for (; !q.eof(); q.next()) {
                const QString mon = q.field(QStringLiteral("Mon")).toString();
                if (!shared.months.contains(mon))
                    shared.months << mon;
            }
            if (shared.months.size() > 1) {
                shared.months.sort();
                throw InputError(QStringLiteral("رقم القيد %1 يعود الى اكثر من قيد، ولا يمكن عرضه بتسلسل واحد لكل السنة؛ "
                                                "يعرض كل منها بطريقة التسلسل لكل شهر")
                                     .arg(EntryNumbering::describe(shared)));
            }
            q.first();
        }

        // Nothing found leaves the buffer and what it was loaded with as they were.
        m_loaded.reset();
        m_buffers.discard(Buffer::Loaded);
        m_buffers.forgetSides(Buffer::Loaded);
        QDate earliest;
        for (; !q.eof(); q.next()) {
            // As stored: an older workstation may have left a date no calendar has, which is
            // shown and stands in the buffer as the nearest day of its month (else of the month
            // looked up) until the operator saves the entry under a date of his choosing.
            const QString stored = q.field(QStringLiteral("XDate")).toString();
            QDate rowDate = QDate::fromString(stored.left(10), Qt::ISODate);
            if (!rowDate.isValid()) {
                loaded.storedDate = stored.isEmpty() ? QStringLiteral("بلا تاريخ") : stored.left(10);
                rowDate = nearestDay(stored, date);
            }
            loaded.date = rowDate;
            if (rowDate.isValid() && (!earliest.isValid() || rowDate < earliest))
                earliest = rowDate;
            Line line;
            line.entityNo = loaded.entityNo;
            line.date = rowDate;
            line.description = q.field(QStringLiteral("Description")).toString();
            line.moreDesc = q.field(QStringLiteral("moredesc")).toString();
            line.docNo = q.field(QStringLiteral("docno")).toString();
            line.accNo = q.field(QStringLiteral("AccNo")).toString();
            line.accName = q.field(QStringLiteral("Aname")).toString();
            const Amount d = q.field(QStringLiteral("Madeen")).toAmount();
            const Amount c = q.field(QStringLiteral("Daeen")).toAmount();
            BufferLine b{line.entityNo, BookCalendar::monthCode(rowDate), BookCalendar::yearText(rowDate),
                         line.description, line.moreDesc, line.docNo, Amount(), line.accNo, line.accName, rowDate,
                         m_operator, m_buffers.owner()};
            // One buffer row per side. A line of nothing gives one row of nothing, saved as it
            // was; a line that holds both amounts (written by an older tool or by hand) gives
            // both, so saving the entry keeps both amounts instead of dropping the line.
            const bool both = !d.isZero() && !c.isZero();
            if (d.isZero() && !c.isZero()) {
                b.amount = c;
                Insert_TempEntity2_Credit(m_company, b);
            }
            if (c.isZero() || both) {
                b.amount = d;
                Insert_TempEntity2_Debit(m_company, b);
            }
            if (both) {
                b.amount = c;
                Insert_TempEntity2_Credit(m_company, b);
            }
        }
        identity.descriptionPeriod = QDate(loaded.date.year(), loaded.date.month(), 1);
        loaded.description = Get_EntityDesc(m_company, number, loaded.date.month(), loaded.date.year());
        // Taken in the same transaction as the lines were read, so it describes exactly them.
        identity.fingerprint = fingerprint(identity);
        if (const QDate lockDate = PeriodLock::read(m_company); PeriodLock::covers(lockDate, earliest))
            loaded.lockedThrough = lockDate;
    });
    m_loaded = identity;
    loaded.totals = m_buffers.totals(Buffer::Loaded);
    return loaded;
}

ResultSet EntryRegistration::registerModified(const QString &entityNo, const QDate &loadedDate, const QDate &date,
                                              const QString &loadedDescription, const QString &description)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(loadedDate);
    EntryPeriod::check(date);
    EntryFields::checkText(description, QStringLiteral("شرح القيد"), EntryFields::kDescription);
    if (!m_loaded || m_loaded->number != number)
        throw InputError(kEntryChanged);
    const Identity entry = *m_loaded;

    ResultSet rows;
    EntryLock::run(m_company, [&] {
        RightsGate::require(m_company, m_modificationRight);
        rows = m_buffers.lines(Buffer::Loaded);
        const EntryTotals sums = totalsOf(rows);
        if (rows.rowCount() == 0)
            throw InputError(QStringLiteral("يجب تحديد القيد"));
        // An entry whose amounts are all zero would be left as a description without lines.
        if (sums.lines == 0)
            throw InputError(QStringLiteral("لم يتم تسجيل اي بيانات بالقيد"));
        if (sums.debit != sums.credit)
            throw InputError(QStringLiteral("الجانب الدائن لا يساوي الجانب المدين"));
        PostingAccounts::checkLines(m_company, rows);
        if (fingerprint(entry) != entry.fingerprint)
            throw InputError(kEntryChanged);
        // Neither the lines as they stand nor the date they move to may lie in the locked period.
        PeriodLock::checkLines(m_company,
                               entry.month.isEmpty() ? QStringLiteral("EntityNo= :N and Yr= :Y")
                                                     : QStringLiteral("EntityNo= :N and Yr= :Y and Mon= :M"),
                               [&](Query &q) {
                                   q.bindInt(QStringLiteral("N"), number);
                                   q.bindText(QStringLiteral("Y"), entry.year);
                                   if (!entry.month.isEmpty())
                                       q.bindText(QStringLiteral("M"), entry.month);
                               });
        PeriodLock::check(m_company, date);

        const int method = EntryNumbering::method(m_company);
        const bool moves = method == EntryNumbering::kPerMonth
                               ? (date.month() != loadedDate.month() || date.year() != loadedDate.year())
                               : date.year() != loadedDate.year();
        // Filing the entry under another period must not merge it into an entry already there.
        if (moves && numberTaken(number, date, method))
            throw InputError(QStringLiteral("يوجد قيد سابق بنفس الرقم"));

        if (entry.month.isEmpty())
            Delete_Entity_In_Year(m_company, QString::number(number), entry.year);
        else
            Delete_Entity_In_Month(m_company, QString::number(number), entry.month, entry.year);

        // The date and the description belong to the whole entry, whatever the line fields hold.
        m_buffers.setLoadedHeader(date, description);
        if (description != loadedDescription) {
            Query d(m_company);
            d.add(QStringLiteral("Update EntityDesc Set EntityDesc= :X2 where EntityNo= :X1 and entitymonth= :x3 and entityyear= :x4"));
            d.bindInt(QStringLiteral("X1"), number).bindText(QStringLiteral("X2"), description);
            d.bindInt(QStringLiteral("x3"), loadedDate.month()).bindInt(QStringLiteral("x4"), loadedDate.year());
            d.exec();
        }
        rows = m_buffers.lines(Buffer::Loaded);
        writeLines(rows, number, date, description, LedgerCopies::Writer::ModifiedEntry);
        // The description follows the entry into its new month, where it will be looked up.
        if (date.month() != loadedDate.month() || date.year() != loadedDate.year()) {
            Query d(m_company);
            d.add(QStringLiteral("Update EntityDesc Set EntityMonth= :x5, EntityYear= :x6"));
            d.add(QStringLiteral("where EntityNo= :X1 and entitymonth= :x3 and entityyear= :x4"));
            d.bindInt(QStringLiteral("X1"), number);
            d.bindInt(QStringLiteral("x3"), loadedDate.month()).bindInt(QStringLiteral("x4"), loadedDate.year());
            d.bindInt(QStringLiteral("x5"), date.month()).bindInt(QStringLiteral("x6"), date.year());
            d.exec();
        }
        const bool moved = date.month() != loadedDate.month() || date.year() != loadedDate.year();
        AuditTrail::record(m_company, m_operator, AuditTrail::Action::Modify, number, date.month(), date.year(),
                           moved ? loadedDate.toString(QStringLiteral("MM/yyyy")) : QString());
        m_buffers.discard(Buffer::Loaded);
    });
    m_loaded.reset();
    return rows;
}
