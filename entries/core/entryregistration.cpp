#include "entries/core/entryregistration.h"

#include "books/core/audittrail.h"
#include "entries/core/entryfields.h"
#include "books/core/entrylock.h"
#include "books/core/entrynumbering.h"
#include "books/core/entryperiod.h"
#include "books/core/entryrefusal.h"
#include "entries/core/newentrywriter.h"
#include "books/core/periodlock.h"
#include "books/core/postingaccounts.h"
#include "store/connection.h"
#include "store/inputerror.h"
#include "store/ledger/entitydesc.h"
#include "store/ledger/entrybuffer.h"
#include "store/ledger/ledgerline.h"
#include "store/ledger/ledgerlines.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "store/textcodec.h"
#include "store/transaction.h"

#include <QCryptographicHash>
#include <QUuid>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QString text(const ResultSet &rows, int r, const char *name)
{
    return Field({}, &rows.cell(r, rows.columnIndex(QLatin1String(name)))).toString();
}

} // namespace

const QString EntryRegistration::kEntryChanged =
    QStringLiteral("تم تغيير هذا القيد او حذفه او اعادة ترقيمه بعد عرضه، ولم يتم حفظ التعديل. يرجى عرض القيد مرة اخرى");

const QString EntryRegistration::kNoEntry = QStringLiteral("لا يوجد قيد بهذا الرقم ");

EntryRegistration::EntryRegistration(Connection &company, const QString &operatorName)
    : m_company(company), m_operator(operatorName),
      m_owner(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_newEntry(std::make_unique<NewEntryWriter>(company, operatorName)),
      m_modificationRight(Right::Journal)
{
    // New-entry lines left by a release that did not keep buffers apart go to the first
    // operator who opens the screen, rather than disappearing from everyone's view.
    Query q(m_company);
    q.add(QStringLiteral("Update TempEntity Set opname= :OP Where opname Is Null"));
    BufferOwnership::bindOperator(q, m_operator);
    q.exec();
    readMethod();
}

EntryRegistration::~EntryRegistration()
{
    try {
        if (m_company.isOpen() && m_company.transactionDepth() == 0)
            discard(Buffer::Loaded);
    } catch (...) {
        // Rows left behind belong to no screen any more and are never shown.
    }
}

QString EntryRegistration::table(Buffer buffer) const
{
    return buffer == Buffer::New ? QStringLiteral("TempEntity") : QStringLiteral("TempEntity2");
}

QString EntryRegistration::ownRows(Buffer buffer) const
{
    return buffer == Buffer::New ? QStringLiteral("opname <=> :OP") : ownLoadedRows();
}

void EntryRegistration::bindOwnRows(Query &q, Buffer buffer) const
{
    BufferOwnership::bindOperator(q, m_operator);
    if (buffer == Buffer::Loaded)
        q.bindText(QStringLiteral("OW"), m_owner);
}

std::optional<EntryRegistration::LoadedRow> EntryRegistration::loadedRow(int sn)
{
    Query q(m_company);
    q.add(QStringLiteral("Select sn, madeen, daeen, accno, aname, xdate, description From TempEntity2"));
    q.add(QStringLiteral("Where sn= :SN and ") + ownLoadedRows());
    q.bindInt(QStringLiteral("SN"), sn);
    bindOwnRows(q, Buffer::Loaded);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    LoadedRow r;
    r.sn = sn;
    r.debit = q.field(QStringLiteral("madeen")).toAmount();
    r.credit = q.field(QStringLiteral("daeen")).toAmount();
    r.accNo = q.field(QStringLiteral("accno")).toString();
    r.accName = q.field(QStringLiteral("aname")).toString();
    r.date = q.field(QStringLiteral("xdate")).toDate();
    r.description = q.field(QStringLiteral("description")).toString();
    return r;
}

void EntryRegistration::setLoadedHeader(const QDate &date, const QString &description)
{
    Query q(m_company);
    q.add(QStringLiteral("Update TempEntity2 Set Xdate= :X2, Description= :X3 where ") + ownLoadedRows());
    q.bindDate(QStringLiteral("X2"), date).bindText(QStringLiteral("X3"), description);
    bindOwnRows(q, Buffer::Loaded);
    q.exec();
}

void EntryRegistration::changeLoadedRow(const LoadedRow &row)
{
    // By serial: an account on both sides of the entry has two rows, and only the clicked one changes.
    Query q(m_company);
    q.add(QStringLiteral("Update TempEntity2 Set XDate= :D1,Madeen= :X1,Daeen= :X2, AName= :X6, AccNo= :X3,Description= :X4"));
    q.add(QStringLiteral("Where sn= :SN and ") + ownLoadedRows());
    q.bindDate(QStringLiteral("D1"), row.date);
    q.bindAmount(QStringLiteral("X1"), row.debit);
    q.bindAmount(QStringLiteral("X2"), row.credit);
    q.bindText(QStringLiteral("X6"), row.accName);
    q.bindText(QStringLiteral("X3"), row.accNo);
    q.bindText(QStringLiteral("X4"), row.description);
    q.bindInt(QStringLiteral("SN"), row.sn);
    bindOwnRows(q, Buffer::Loaded);
    q.exec();
}

ResultSet EntryRegistration::takeNewLines()
{
    Query q(m_company);
    q.add(QStringLiteral("Delete From TempEntity Where opname <=> :OP Order By sn"));
    q.add(QStringLiteral("Returning sn, madeen, daeen, accno, aname, moredesc, docno"));
    BufferOwnership::bindOperator(q, m_operator);
    q.open();
    return q.result();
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

int EntryRegistration::addLine(Buffer buffer, bool debit, const Line &line)
{
    if (line.accName.trimmed().isEmpty())
        throw EntryRefusal(EntryRefusal::Field::Account, QStringLiteral("يجب تحديد الحساب"));
    if (line.amount.isNegative())
        throw EntryRefusal(EntryRefusal::Field::Amount, QStringLiteral("المبلغ لا يقبل قيمة سالبة"));
    EntryFields::checkLine(line.description, line.moreDesc, line.docNo, line.accNo);
    EntryPeriod::check(line.date);
    if (!m_leafAccounts.contains(line.accNo)) {
        PostingAccounts::check(m_company, line.accNo);
        m_leafAccounts.insert(line.accNo);
    }
    checkSideTotal(buffer, debit, line.amount);
    BufferLine b;
    b.entityNo = line.entityNo;
    b.mon = EntryPeriod::monthText(line.date);
    b.yr = EntryPeriod::yearText(line.date);
    b.description = line.description;
    b.moreDesc = line.moreDesc;
    b.docNo = line.docNo;
    b.amount = line.amount;
    b.accNo = line.accNo;
    b.aName = line.accName;
    b.date = line.date;
    b.opName = m_operator;
    if (buffer == Buffer::Loaded)
        b.owner = m_owner;
    const int serial = buffer == Buffer::Loaded ? Insert_TempEntity2_Line(m_company, b, debit)
                                                : Insert_TempEntity_Line(m_company, b, debit);
    SideTotals &t = sides(buffer);
    if (t.known)
        (debit ? t.debit : t.credit) += line.amount;
    if (buffer == Buffer::New)
        m_newEntry->noteAdded(serial, debit, line.amount, line.accNo, line.moreDesc, line.docNo);
    return serial;
}

void EntryRegistration::readSides(Buffer buffer)
{
    Query q(m_company);
    q.add(QStringLiteral("Select Coalesce(Sum(madeen), 0) as dr, Coalesce(Sum(daeen), 0) as cr From %1 Where %2")
              .arg(table(buffer), ownRows(buffer)));
    bindOwnRows(q, buffer);
    q.open();
    sides(buffer) = {true, q.field(QStringLiteral("dr")).toAmount(), q.field(QStringLiteral("cr")).toAmount()};
}

void EntryRegistration::checkSideTotal(Buffer buffer, bool debit, const Amount &amount)
{
    // A side the ledger cannot hold could never be registered: the line is refused before it
    // joins the buffer, which stays as it was. Refused only on the buffer as it is now, which
    // another screen of the operator may have changed.
    const auto fits = [&] {
        const SideTotals &t = sides(buffer);
        try {
            static_cast<void>((debit ? t.debit : t.credit) + amount);
            return true;
        } catch (const InputError &) {
            return false;
        }
    };
    if (!sides(buffer).known)
        readSides(buffer);
    if (fits())
        return;
    readSides(buffer);
    if (!fits()) {
        throw EntryRefusal(EntryRefusal::Field::Amount,
                           QStringLiteral("لا يمكن اضافة المبلغ: مجموع الجانب %1 للقيد يتجاوز اكبر مبلغ يمكن تسجيله")
                               .arg(debit ? QStringLiteral("المدين") : QStringLiteral("الدائن")));
    }
}

void EntryRegistration::appendLine(ResultSet &rows, int serial, bool debit, const Line &line)
{
    const QStringList columns{QStringLiteral("sn"), QStringLiteral("madeen"), QStringLiteral("daeen"),
                              QStringLiteral("accno"), QStringLiteral("aname"), QStringLiteral("moredesc"),
                              QStringLiteral("docno"), QStringLiteral("entityno"), QStringLiteral("xdate"),
                              QStringLiteral("description")};
    if (rows.columnCount() == 0)
        rows.setColumns(columns);
    // The values as the buffer holds them: the amount to three decimals, the other side 0.
    const QString amount = line.amount.toDecimalText();
    const QString zero = Amount().toDecimalText();
    const QString values[] = {QString::number(serial), debit ? amount : zero, debit ? zero : amount,
                              line.accNo, line.accName, line.moreDesc, line.docNo,
                              QString::number(Checked_Integer(line.entityNo, IntegerField::EntryNo)),
                              line.date.toString(QStringLiteral("yyyy-MM-dd")), line.description};
    std::vector<std::optional<QByteArray>> row(rows.columnCount());
    for (int c = 0; c < columns.size(); ++c) {
        const int at = rows.columnIndex(columns.at(c));
        if (at >= 0)
            row[at] = TextCodec::encode(values[c]);
    }
    rows.appendRow(std::move(row));
}

void EntryRegistration::deleteLine(Buffer buffer, int serial)
{
    sides(buffer).known = false;
    const QString sn = QString::number(serial);
    if (buffer == Buffer::New) {
        Delete_TempEntity_Line(m_company, sn, m_operator);
        m_newEntry->noteRemoved(serial);
    } else {
        Delete_TempEntity2_Line(m_company, sn, m_operator, m_owner);
    }
}

ResultSet EntryRegistration::lines(Buffer buffer)
{
    Query q(m_company);
    q.add(QStringLiteral("Select sn, madeen, daeen, accno, aname, moredesc, docno, entityno, xdate, description"));
    q.add(QStringLiteral("From %1 Where %2 order by sn").arg(table(buffer), ownRows(buffer)));
    bindOwnRows(q, buffer);
    q.open();
    return q.result();
}

EntryTotals EntryRegistration::totalsOf(const ResultSet &rows)
{
    EntryTotals t;
    const int md = rows.columnIndex(QStringLiteral("madeen"));
    const int dn = rows.columnIndex(QStringLiteral("daeen"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Amount d = Field({}, &rows.cell(r, md)).toAmount();
        const Amount c = Field({}, &rows.cell(r, dn)).toAmount();
        t.debit += d;
        t.credit += c;
        if (!d.isZero() || !c.isZero())
            ++t.lines;
    }
    return t;
}

EntryTotals EntryRegistration::totals(Buffer buffer)
{
    return totalsOf(lines(buffer));
}

void EntryRegistration::discard(Buffer buffer, const ShownLines &shown)
{
    Query q(m_company);
    q.add(QStringLiteral("Delete From %1 Where %2").arg(table(buffer), ownRows(buffer)));
    bindOwnRows(q, buffer);
    if (buffer == Buffer::New && shown) {
        QStringList serials;
        for (int sn : *shown)
            serials << QString::number(sn);
        q.add(QStringLiteral("and Find_In_Set(sn, :SN)"));
        q.bindText(QStringLiteral("SN"), serials.join(QLatin1Char(',')));
    }
    q.exec();
    if (buffer != Buffer::New) {
        sides(buffer) = {true, Amount(), Amount()};
        return;
    }
    if (!shown) {
        sides(buffer) = {true, Amount(), Amount()};
        m_newBufferChecked = true;
        m_newEntry->noteEmptied();
        return;
    }
    // Lines of the operator's other windows stay: the sides are read again when next needed.
    sides(buffer).known = false;
    for (int sn : *shown)
        m_newEntry->noteRemoved(sn);
}

bool EntryRegistration::numberTaken(int entityNo, const QDate &date, int method)
{
    Query q(m_company);
    q.add(QStringLiteral("Select EntityNo From details Where EntityNo= :X1 and Yr= :x3"));
    if (method == EntryNumbering::kPerMonth) {
        q.add(QStringLiteral("and Mon= :X2"));
        q.bindText(QStringLiteral("X2"), EntryPeriod::monthText(date));
    }
    q.add(QStringLiteral("limit 1"));
    q.bindInt(QStringLiteral("X1"), entityNo).bindText(QStringLiteral("x3"), EntryPeriod::yearText(date));
    q.open();
    return !q.isEmpty();
}

QByteArray EntryRegistration::fingerprint(const Identity &entry)
{
    Query q(m_company);
    q.add(QStringLiteral("Select sn, EntityNo, Mon, Yr, XDate, AccNo, Madeen, Daeen, Description, MoreDesc, DocNo"));
    q.add(QStringLiteral("From Details Where EntityNo= :X1 and Yr= :X3"));
    if (!entry.month.isEmpty()) {
        q.add(QStringLiteral("and Mon= :X2"));
        q.bindText(QStringLiteral("X2"), entry.month);
    }
    q.add(QStringLiteral("order by sn"));
    q.bindInt(QStringLiteral("X1"), entry.number).bindText(QStringLiteral("X3"), entry.year);
    q.open();
    const ResultSet rows = q.result();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (int c = 0; c < rows.columnCount(); ++c) {
            hash.addData(Field({}, &rows.cell(r, c)).toString().toUtf8());
            hash.addData(QByteArrayView("\x1f", 1));
        }
        hash.addData(QByteArrayView("\x1e", 1));
    }
    hash.addData(Get_EntityDesc(m_company, entry.number, entry.descriptionPeriod.month(),
                                entry.descriptionPeriod.year()).toUtf8());
    return hash.result();
}

void EntryRegistration::writeLedgerLines(const ResultSet &rows, const QString &entityNo, const QDate &date,
                                         const QString &description, LedgerCopies::Writer writer)
{
    // Every line is dated `date`, and is filed under that date's month and year.
    const QString mon = EntryPeriod::monthText(date);
    const QString yr = EntryPeriod::yearText(date);
    const int debitColumn = rows.columnIndex(QStringLiteral("madeen"));
    const int creditColumn = rows.columnIndex(QStringLiteral("daeen"));

    // One statement per table for the whole entry. Within each table the rows come in buffer
    // order, a line's debit before its credit, as line-by-line writing gave them; a line with
    // both amounts 0 writes nothing.
    std::vector<SidedDetailsLine> details;
    std::vector<SidedCopyLine> analysis, balanceSheet;
    details.reserve(rows.rowCount());
    balanceSheet.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        DetailsLine line;
        line.entityNo = entityNo;
        line.mon = mon;
        line.yr = yr;
        line.description = description;
        line.moreDesc = text(rows, r, "moredesc");
        line.docNo = text(rows, r, "docno");
        line.accNo = text(rows, r, "accno");
        line.date = date;
        const bool analysed = LedgerCopies::inAnalysis(writer, line.accNo);
        const std::pair<LedgerSide, Amount> sides[] = {
            {LedgerSide::Debit, Field({}, &rows.cell(r, debitColumn)).toAmount()},
            {LedgerSide::Credit, Field({}, &rows.cell(r, creditColumn)).toAmount()}};
        for (const auto &[side, amount] : sides) {
            if (amount.isZero())
                continue;
            DetailsLine sided = line;
            sided.amount = amount;
            const CopyLine copy{line.entityNo, line.mon, line.yr, line.description, amount, line.accNo, date};
            details.push_back({sided, side});
            balanceSheet.push_back({copy, side});
            if (analysed)
                analysis.push_back({copy, side});
        }
    }
    Insert_Analysis_Lines(m_company, analysis);
    Insert_BalanceSheet_Lines(m_company, balanceSheet);
    Insert_Details_Lines(m_company, details);
}

void EntryRegistration::writeLines(const ResultSet &rows, const QString &entityNo, const QDate &date,
                                   const QString &description, LedgerCopies::Writer writer)
{
    writeLedgerLines(rows, entityNo, date, description, writer);
}

ResultSet EntryRegistration::registerNew(const QString &entityNo, const QDate &date, const QString &description,
                                         const ShownLines &shown)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(date);
    EntryFields::checkText(description, QStringLiteral("شرح القيد"), EntryFields::kDescription);
    RightsGate::require(m_company, Right::Journal);
    // Lines are checked as they are added; lines left in the buffer from before that rule are
    // looked for until this object has seen the buffer emptied.
    if (!m_newBufferChecked) {
        Query q(m_company);
        q.add(QStringLiteral("Select t.accno From TempEntity t Where t.opname <=> :OP and ")
              + PostingAccounts::summaryAccountCondition(QStringLiteral("t")) + QStringLiteral(" Order By t.accno Limit 1"));
        BufferOwnership::bindOperator(q, m_operator);
        PostingAccounts::refuseFirst(q);
    }
    ResultSet written = m_newEntry->write(number, date, description, shown);
    // A registration takes every line of the buffer (those shown are all it holds).
    sides(Buffer::New) = {true, Amount(), Amount()};
    m_newBufferChecked = true;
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
    // No reading here: inside a transaction on a cluster node, a read between two batches does
    // not tell that the node aborted the transaction, and what follows would run outside it.
    // The caller checks the right and the accounts before its first batch (the import does).
    return m_newEntry->writeLines(number, date, description, lines);
}

EntryRegistration::LoadedEntry EntryRegistration::load(const QString &entityNo, const QDate &date)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(date);
    Identity identity;
    identity.number = number;
    identity.method = m_method;
    identity.year = EntryPeriod::yearText(date);
    if (m_method == EntryNumbering::kPerMonth)
        identity.month = EntryPeriod::monthText(date);

    LoadedEntry loaded;
    loaded.entityNo = QString::number(number);
    Transaction t(m_company);
    Query q(m_company);
    q.add(QStringLiteral("Select a.AccNo, a.EntityNo, a.Mon, a.Madeen, a.Daeen, a.XDate, a.Description, a.moredesc, a.docno, b.Aname"));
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
    discard(Buffer::Loaded);
    sides(Buffer::Loaded).known = false;
    QDate earliest;
    for (; !q.eof(); q.next()) {
        const QDate rowDate = q.field(QStringLiteral("XDate")).toDate();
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
        BufferLine b{line.entityNo, EntryPeriod::monthText(rowDate), EntryPeriod::yearText(rowDate),
                     line.description, line.moreDesc, line.docNo, Amount(), line.accNo, line.accName, rowDate,
                     m_operator, m_owner};
        // One buffer row per side. A line of nothing gives a row on each side; a line that
        // holds both amounts (written by an older tool or by hand) gives both, so saving the
        // entry keeps both amounts instead of dropping the line.
        const bool both = !d.isZero() && !c.isZero();
        if (d.isZero()) {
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
    t.commit();
    m_loaded = identity;
    loaded.totals = totals(Buffer::Loaded);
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
        rows = lines(Buffer::Loaded);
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
        setLoadedHeader(date, description);
        if (description != loadedDescription) {
            Query d(m_company);
            d.add(QStringLiteral("Update EntityDesc Set EntityDesc= :X2 where EntityNo= :X1 and entitymonth= :x3 and entityyear= :x4"));
            d.bindInt(QStringLiteral("X1"), number).bindText(QStringLiteral("X2"), description);
            d.bindInt(QStringLiteral("x3"), loadedDate.month()).bindInt(QStringLiteral("x4"), loadedDate.year());
            d.exec();
        }
        rows = lines(Buffer::Loaded);
        writeLedgerLines(rows, QString::number(number), date, description, LedgerCopies::Writer::ModifiedEntry);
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
        discard(Buffer::Loaded);
    });
    m_loaded.reset();
    return rows;
}
