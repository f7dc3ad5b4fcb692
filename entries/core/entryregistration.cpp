#include "entries/core/entryregistration.h"

#include "entries/core/entrylock.h"
#include "entries/core/entrynumbering.h"
#include "entries/core/entryperiod.h"
#include "entries/core/entryrefusal.h"
#include "store/connection.h"
#include "store/inputerror.h"
#include "store/ledger/entitydesc.h"
#include "store/ledger/entrybuffer.h"
#include "store/ledger/ledgerline.h"
#include "store/ledger/ledgerlines.h"
#include "store/query.h"
#include "store/transaction.h"

namespace {

QString text(const ResultSet &rows, int r, const char *name)
{
    return Field({}, &rows.cell(r, rows.columnIndex(QLatin1String(name)))).toString();
}

} // namespace

EntryRegistration::EntryRegistration(Connection &company, const QString &operatorName)
    : m_company(company), m_operator(operatorName)
{
    // Lines left by a release that did not keep buffers apart go to the first operator who
    // opens the screen, rather than disappearing from everyone's view.
    for (const Buffer b : {Buffer::New, Buffer::Loaded}) {
        Query q(m_company);
        q.add(QStringLiteral("Update %1 Set opname= :OP Where opname Is Null").arg(table(b)));
        bindOperator(q, m_operator);
        q.exec();
    }
    readMethod();
}

QString EntryRegistration::table(Buffer buffer) const
{
    return buffer == Buffer::New ? QStringLiteral("TempEntity") : QStringLiteral("TempEntity2");
}

void EntryRegistration::bindOperator(Query &q, const QString &name)
{
    if (name.isEmpty())
        q.bindNull(QStringLiteral("OP"));
    else
        q.bindText(QStringLiteral("OP"), name);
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

void EntryRegistration::addLine(Buffer buffer, bool debit, const Line &line)
{
    if (line.accName.trimmed().isEmpty())
        throw EntryRefusal(EntryRefusal::Field::Account, QStringLiteral("يجب تحديد الحساب"));
    EntryPeriod::check(line.date);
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
    if (buffer == Buffer::New)
        debit ? Insert_TempEntity_Debit(m_company, b) : Insert_TempEntity_Credit(m_company, b);
    else
        debit ? Insert_TempEntity2_Debit(m_company, b) : Insert_TempEntity2_Credit(m_company, b);
}

void EntryRegistration::deleteLine(Buffer buffer, int serial)
{
    const QString sn = QString::number(serial);
    if (buffer == Buffer::New)
        Delete_TempEntity_Line(m_company, sn, m_operator);
    else
        Delete_TempEntity2_Line(m_company, sn, m_operator);
}

ResultSet EntryRegistration::lines(Buffer buffer)
{
    Query q(m_company);
    q.add(QStringLiteral("Select sn, madeen, daeen, accno, aname, moredesc, docno, entityno, xdate, description"));
    q.add(QStringLiteral("From %1 Where opname <=> :OP order by sn").arg(table(buffer)));
    bindOperator(q, m_operator);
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

void EntryRegistration::discard(Buffer buffer)
{
    Query q(m_company);
    q.add(QStringLiteral("Delete From %1 Where opname <=> :OP").arg(table(buffer)));
    bindOperator(q, m_operator);
    q.exec();
}

bool EntryRegistration::numberTaken(int entityNo, const QString &month, const QString &year)
{
    Query q(m_company);
    q.add(QStringLiteral("Select EntityNo From details Where EntityNo= :X1 and Mon= :X2 and Yr= :x3 limit 1"));
    q.bindInt(QStringLiteral("X1"), entityNo).bindText(QStringLiteral("X2"), month).bindText(QStringLiteral("x3"), year);
    q.open();
    return !q.isEmpty();
}

void EntryRegistration::writeLedgerLines(const ResultSet &rows, const QString &entityNo, const QDate &date,
                                         const QString &description, int analysisMinLength, bool monthFromRow)
{
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Amount d = Field({}, &rows.cell(r, rows.columnIndex(QStringLiteral("madeen")))).toAmount();
        const Amount c = Field({}, &rows.cell(r, rows.columnIndex(QStringLiteral("daeen")))).toAmount();
        const QDate rowDate = Field({}, &rows.cell(r, rows.columnIndex(QStringLiteral("xdate")))).toDate();
        const QDate period = monthFromRow && rowDate.isValid() ? rowDate : date;

        DetailsLine line;
        line.entityNo = entityNo;
        line.mon = EntryPeriod::monthText(period);
        line.yr = EntryPeriod::yearText(period);
        line.description = description;
        line.moreDesc = text(rows, r, "moredesc");
        line.docNo = text(rows, r, "docno");
        line.accNo = text(rows, r, "accno");
        line.date = date;
        CopyLine copy{line.entityNo, line.mon, line.yr, line.description, Amount(), line.accNo, date};
        DetailsLine debitLine = line, creditLine = line;
        debitLine.amount = d;
        creditLine.amount = c;
        CopyLine debitCopy = copy, creditCopy = copy;
        debitCopy.amount = d;
        creditCopy.amount = c;

        if (line.accNo.size() >= analysisMinLength) {
            if (!d.isZero()) Insert_Analysis_Debit(m_company, debitCopy);
            if (!c.isZero()) Insert_Analysis_Credit(m_company, creditCopy);
            if (!d.isZero()) Insert_BalanceSheet_Debit(m_company, debitCopy);
            if (!c.isZero()) Insert_BalanceSheet_Credit(m_company, creditCopy);
            if (!d.isZero()) Insert_Details_Debit(m_company, debitLine);
            if (!c.isZero()) Insert_Details_Credit(m_company, creditLine);
        } else {
            if (!d.isZero()) Insert_Details_Debit(m_company, debitLine);
            if (!c.isZero()) Insert_Details_Credit(m_company, creditLine);
            if (!d.isZero()) Insert_BalanceSheet_Debit(m_company, debitCopy);
            if (!c.isZero()) Insert_BalanceSheet_Credit(m_company, creditCopy);
        }
    }
}

void EntryRegistration::writeLines(const ResultSet &rows, const QString &entityNo, const QDate &date,
                                   const QString &description, int analysisMinLength)
{
    writeLedgerLines(rows, entityNo, date, description, analysisMinLength, false);
}

ResultSet EntryRegistration::registerNew(const QString &entityNo, const QDate &date, const QString &description)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(date);
    const QString month = EntryPeriod::monthText(date);
    const QString year = EntryPeriod::yearText(date);

    EntryLock lock(m_company);
    Transaction t(m_company);
    const ResultSet rows = lines(Buffer::New);
    const EntryTotals sums = totalsOf(rows);
    if (sums.lines == 0)
        throw InputError(QStringLiteral("لم يتم تسجيل اي بيانات بالقيد"));
    if (sums.debit != sums.credit)
        throw InputError(QStringLiteral("الجانب الدائن لا يساوي الجانب المدين"));
    if (numberTaken(number, month, year))
        throw EntryRefusal(EntryRefusal::Field::Number, QStringLiteral("يوجد قيد سابق بنفس الرقم"));

    writeLedgerLines(rows, QString::number(number), date, description, kAnalysisMinLength, false);
    Insert_EntityDesc(m_company, number, date.month(), date.year(), description);
    discard(Buffer::New);
    t.commit();
    return rows;
}

EntryRegistration::LoadedEntry EntryRegistration::load(const QString &entityNo, const QDate &date)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(date);
    Query q(m_company);
    q.add(QStringLiteral("Select a.AccNo, a.EntityNo, a.Madeen, a.Daeen, a.XDate, a.Description, a.moredesc, a.docno, b.Aname"));
    // Lines whose account left the chart still belong to the entry: re-registering without
    // them would drop them from the ledger.
    q.add(QStringLiteral("From Details a Left Join AccList b On a.AccNo=b.Ano"));
    if (m_method != EntryNumbering::kPerMonth) {
        q.add(QStringLiteral("where a.EntityNo= :X1 AND a.YR= :X3"));
    } else {
        q.add(QStringLiteral("where a.EntityNo= :X1 and a.Mon= :X2 AND a.YR= :X3"));
        q.bindText(QStringLiteral("X2"), EntryPeriod::monthText(date));
    }
    q.add(QStringLiteral("order by a.sn"));
    q.bindInt(QStringLiteral("X1"), number).bindText(QStringLiteral("X3"), EntryPeriod::yearText(date));
    q.open();
    if (q.isEmpty())
        throw InputError(QStringLiteral("لا يوجد قيد بهذا الرقم "));

    LoadedEntry loaded;
    loaded.entityNo = QString::number(number);
    Transaction t(m_company);
    discard(Buffer::Loaded);
    for (; !q.eof(); q.next()) {
        const QDate rowDate = q.field(QStringLiteral("XDate")).toDate();
        loaded.date = rowDate;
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
                     m_operator};
        if (d.isZero()) {
            b.amount = c;
            Insert_TempEntity2_Credit(m_company, b);
        }
        if (c.isZero()) {
            b.amount = d;
            Insert_TempEntity2_Debit(m_company, b);
        }
    }
    t.commit();
    loaded.description = Get_EntityDesc(m_company, number, loaded.date.month(), loaded.date.year());
    loaded.totals = totals(Buffer::Loaded);
    return loaded;
}

ResultSet EntryRegistration::registerModified(const QString &entityNo, const QDate &loadedDate, const QDate &date,
                                              const QString &loadedDescription, const QString &description,
                                              bool headerChanges)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    EntryPeriod::check(loadedDate);
    EntryPeriod::check(date);
    const QString month = EntryPeriod::monthText(loadedDate);
    const QString year = EntryPeriod::yearText(loadedDate);

    EntryLock lock(m_company);
    Transaction t(m_company);
    ResultSet rows = lines(Buffer::Loaded);
    const EntryTotals sums = totalsOf(rows);
    if (rows.rowCount() == 0)
        throw InputError(QStringLiteral("يجب تحديد القيد"));
    if (sums.debit != sums.credit)
        throw InputError(QStringLiteral("الجانب الدائن لا يساوي الجانب المدين"));

    const bool moves = headerChanges && date != loadedDate
                       && (m_method == EntryNumbering::kPerMonth ? (date.month() != loadedDate.month() || date.year() != loadedDate.year())
                                                                  : date.year() != loadedDate.year());
    // Filing the entry under another period must not merge it into an entry already there.
    if (moves && numberTaken(number, EntryPeriod::monthText(date), EntryPeriod::yearText(date)))
        throw InputError(QStringLiteral("يوجد قيد سابق بنفس الرقم"));

    if (m_method != EntryNumbering::kPerMonth)
        Delete_Entity_In_Year(m_company, QString::number(number), year);
    else
        Delete_Entity_In_Month(m_company, QString::number(number), month, year);

    if (headerChanges) {
        if (date != loadedDate) {
            Query q(m_company);
            q.add(QStringLiteral("Update TempEntity2 Set Xdate= :X2 where EntityNo= :X1 and opname <=> :OP"));
            q.bindInt(QStringLiteral("X1"), number).bindDate(QStringLiteral("X2"), date);
            bindOperator(q, m_operator);
            q.exec();
        }
        if (description != loadedDescription) {
            Query q(m_company);
            q.add(QStringLiteral("Update TempEntity2 Set Description= :X2 where EntityNo= :X1 and opname <=> :OP"));
            q.bindInt(QStringLiteral("X1"), number).bindText(QStringLiteral("X2"), description);
            bindOperator(q, m_operator);
            q.exec();
            Query d(m_company);
            d.add(QStringLiteral("Update EntityDesc Set EntityDesc= :X2 where EntityNo= :X1 and entitymonth= :x3 and entityyear= :x4"));
            d.bindInt(QStringLiteral("X1"), number).bindText(QStringLiteral("X2"), description);
            d.bindInt(QStringLiteral("x3"), loadedDate.month()).bindInt(QStringLiteral("x4"), loadedDate.year());
            d.exec();
        }
        rows = lines(Buffer::Loaded);
    }
    writeLedgerLines(rows, QString::number(number), date, description, kModifiedAnalysisMinLength, true);
    // The description follows the entry into its new month, where it will be looked up.
    if (headerChanges && (date.month() != loadedDate.month() || date.year() != loadedDate.year())) {
        Query d(m_company);
        d.add(QStringLiteral("Update EntityDesc Set EntityMonth= :x5, EntityYear= :x6"));
        d.add(QStringLiteral("where EntityNo= :X1 and entitymonth= :x3 and entityyear= :x4"));
        d.bindInt(QStringLiteral("X1"), number);
        d.bindInt(QStringLiteral("x3"), loadedDate.month()).bindInt(QStringLiteral("x4"), loadedDate.year());
        d.bindInt(QStringLiteral("x5"), date.month()).bindInt(QStringLiteral("x6"), date.year());
        d.exec();
    }
    discard(Buffer::Loaded);
    t.commit();
    return rows;
}
