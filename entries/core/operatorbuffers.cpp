/*
 * Keeps an operator's two entry buffers in the tables TempEntity (the new entry, rows matched on
 * the operator) and TempEntity2 (a loaded entry, rows matched through ownLoadedRows on the
 * operator and an owner id made fresh for each instance). Lines go through every refusal in
 * addLine before they are inserted. Each side's total is cached in sides(), so a side's sum can be
 * checked against one ledger line without a query for each line, and it is marked unknown whenever
 * the buffer may have changed out of sight. Every change this object makes to the new buffer is
 * reported to the NewEntryWriter through its note methods.
 */
#include "entries/core/operatorbuffers.h"

#include "books/core/entryperiod.h"
#include "books/core/entryrefusal.h"
#include "books/core/postingaccounts.h"
#include "entries/core/bufferlinecolumns.h"
#include "entries/core/entryfields.h"
#include "entries/core/newentrywriter.h"
#include "store/bookcalendar.h"
#include "store/connection.h"
#include "store/field.h"
#include "store/inputerror.h"
#include "store/ledger/entrybuffer.h"
#include "store/ledger/ledgerline.h"
#include "store/query.h"
#include "store/textcodec.h"

#include <QUuid>

#include <utility>
#include <vector>

OperatorBuffers::OperatorBuffers(Connection &company, const QString &operatorName, NewEntryWriter &notes)
    : m_company(company), m_operator(operatorName), m_owner(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_notes(notes)
{
    // New-entry lines left by a release that did not keep buffers apart go to the first
    // operator who opens the screen, rather than disappearing from everyone's view.
    Query q(m_company);
    q.add(QStringLiteral("Update TempEntity Set opname= :OP Where opname Is Null"));
    BufferOwnership::bindOperator(q, m_operator);
    q.exec();
}

OperatorBuffers::~OperatorBuffers()
{
    try {
        // Skipped when the connection is closed or a transaction is open. A destructor must not
        // throw, so any failure of the delete is swallowed.
        if (m_company.isOpen() && m_company.transactionDepth() == 0)
            discard(Buffer::Loaded);
    } catch (...) {
        // Rows left behind belong to no screen any more and are never shown.
    }
}

QString OperatorBuffers::table(Buffer buffer) const
{
    return buffer == Buffer::New ? QStringLiteral("TempEntity") : QStringLiteral("TempEntity2");
}

QString OperatorBuffers::ownRows(Buffer buffer) const
{
    // The null-safe comparison also matches rows whose opname is null when the bound operator is
    // null.
    return buffer == Buffer::New ? QStringLiteral("opname <=> :OP") : ownLoadedRows();
}

void OperatorBuffers::bindOwnRows(Query &q, Buffer buffer) const
{
    BufferOwnership::bindOperator(q, m_operator);
    if (buffer == Buffer::Loaded)
        q.bindText(QStringLiteral("OW"), m_owner);
}

std::optional<OperatorBuffers::LoadedRow> OperatorBuffers::loadedRow(int sn)
{
    Query q(m_company);
    q.add(QStringLiteral("Select sn, madeen, daeen, accno, aname, xdate, description From TempEntity2"));
    q.add(QStringLiteral("Where sn= :SN and ") + ownLoadedRows());
    q.bindInt(QStringLiteral("SN"), sn);
    bindOwnRows(q, Buffer::Loaded);
    q.open();
    // No row also means the serial exists but belongs to another operator or another instance's
    // owner id.
    if (q.isEmpty())
        return std::nullopt;
    LoadedRow r;
    r.sn = sn;
    r.debit = q.field(BufferLineColumns::kMadeen).toAmount();
    r.credit = q.field(BufferLineColumns::kDaeen).toAmount();
    r.accNo = q.field(BufferLineColumns::kAccNo).toString();
    r.accName = q.field(BufferLineColumns::kAName).toString();
    r.date = q.field(BufferLineColumns::kXDate).toDate();
    r.description = q.field(BufferLineColumns::kDescription).toString();
    return r;
}

void OperatorBuffers::setLoadedHeader(const QDate &date, const QString &description)
{
    Query q(m_company);
    q.add(QStringLiteral("Update TempEntity2 Set Xdate= :X2, Description= :X3 where ") + ownLoadedRows());
    q.bindDate(QStringLiteral("X2"), date).bindText(QStringLiteral("X3"), description);
    bindOwnRows(q, Buffer::Loaded);
    q.exec();
}

void OperatorBuffers::changeLoadedRow(const LoadedRow &row)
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

ResultSet OperatorBuffers::takeNewLines()
{
    Query q(m_company);
    // Deletes and returns the rows in one statement, so the lines handed back are exactly the
    // lines removed, in serial order.
    q.add(QStringLiteral("Delete From TempEntity Where opname <=> :OP Order By sn"));
    q.add(QStringLiteral("Returning sn, madeen, daeen, accno, aname, moredesc, docno"));
    BufferOwnership::bindOperator(q, m_operator);
    q.open();
    return q.result();
}

int OperatorBuffers::addLine(Buffer buffer, bool debit, const Line &line)
{
    // Every refusal comes before the insert, so a refused line leaves the buffer and the cached
    // totals as they were.
    if (line.accName.trimmed().isEmpty())
        throw EntryRefusal(EntryRefusal::Field::Account, EntryFields::noAccount(line.accNo));
    if (line.amount.isNegative())
        throw EntryRefusal(EntryRefusal::Field::Amount, QStringLiteral("المبلغ لا يقبل قيمة سالبة"));
    EntryFields::checkLine(line.description, line.moreDesc, line.docNo, line.accNo);
    EntryPeriod::check(line.date);
    // Only the first use of an account in this instance queries whether it is a posting account;
    // later lines with that account are taken from m_leafAccounts.
    if (!m_leafAccounts.contains(line.accNo)) {
        PostingAccounts::check(m_company, line.accNo);
        m_leafAccounts.insert(line.accNo);
    }
    checkSideTotal(buffer, debit, line.amount);
    BufferLine b;
    b.entityNo = line.entityNo;
    b.mon = BookCalendar::monthCode(line.date);
    b.yr = BookCalendar::yearText(line.date);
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
    // An unknown total stays unknown; it is read whole from the table the next time a check needs
    // it.
    if (t.known)
        (debit ? t.debit : t.credit) += line.amount;
    if (buffer == Buffer::New)
        m_notes.noteAdded(serial, debit, line.amount, line.accNo, line.moreDesc, line.docNo);
    return serial;
}

void OperatorBuffers::readSides(Buffer buffer)
{
    Query q(m_company);
    q.add(QStringLiteral("Select Coalesce(Sum(madeen), 0) as dr, Coalesce(Sum(daeen), 0) as cr From %1 Where %2")
              .arg(table(buffer), ownRows(buffer)));
    bindOwnRows(q, buffer);
    q.open();
    // Coalesce makes an empty buffer read as known totals of zero rather than nulls.
    sides(buffer) = {true, q.field(QStringLiteral("dr")).toAmount(), q.field(QStringLiteral("cr")).toAmount()};
}

void OperatorBuffers::checkSideTotal(Buffer buffer, bool debit, const Amount &amount)
{
    // A side the ledger cannot hold could never be registered: the line is refused before it
    // joins the buffer, which stays as it was. Refused only on the buffer as it is now, which
    // another screen of the operator may have changed.
    const auto fits = [&] {
        const SideTotals &t = sides(buffer);
        return ((debit ? t.debit : t.credit) + amount).fitsOneLine();
    };
    // The cached total is tried first. If the line does not fit, the sides are read again before
    // refusing, because a line removed on another screen may have lowered the true total. For
    // example, a cached debit that still counts a line deleted elsewhere would wrongly refuse an
    // amount that the fresh total accepts.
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

void OperatorBuffers::appendLine(ResultSet &rows, int serial, bool debit, const Line &line)
{
    const QStringList columns = BufferLineColumns::line();
    // An empty result takes the buffer's own column list; a result that already has columns keeps
    // its layout, and any of these columns it lacks are skipped.
    if (rows.columnCount() == 0)
        rows.setColumns(columns);
    // The values as the buffer holds them: the amount to three decimals, the other side 0.
    const QString amount = line.amount.toDecimalText();
    const QString zero = Amount().toDecimalText();
    // The order here must match BufferLineColumns::line(), since value c is placed under column c.
    // A debit line of 5 gives the amount in madeen and the zero text in daeen.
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

void OperatorBuffers::deleteLine(Buffer buffer, int serial)
{
    // The cache is dropped before the delete, so even a failed delete forces the sides to be read
    // again.
    sides(buffer).known = false;
    const QString sn = QString::number(serial);
    if (buffer == Buffer::New) {
        Delete_TempEntity_Line(m_company, sn, m_operator);
        m_notes.noteRemoved(serial);
    } else {
        Delete_TempEntity2_Line(m_company, sn, m_operator, m_owner);
    }
}

ResultSet OperatorBuffers::lines(Buffer buffer)
{
    Query q(m_company);
    q.add(QStringLiteral("Select ") + BufferLineColumns::line().join(QStringLiteral(", ")));
    q.add(QStringLiteral("From %1 Where %2 order by sn").arg(table(buffer), ownRows(buffer)));
    bindOwnRows(q, buffer);
    q.open();
    return q.result();
}

EntryTotals OperatorBuffers::totalsOf(const ResultSet &rows)
{
    EntryTotals t;
    const int md = rows.columnIndex(BufferLineColumns::kMadeen);
    const int dn = rows.columnIndex(BufferLineColumns::kDaeen);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Amount d = Field({}, &rows.cell(r, md)).toAmount();
        const Amount c = Field({}, &rows.cell(r, dn)).toAmount();
        t.debit += d;
        t.credit += c;
        // Rows with both sides zero add nothing to the totals and are not counted as lines.
        if (!d.isZero() || !c.isZero())
            ++t.lines;
    }
    return t;
}

EntryTotals OperatorBuffers::totals(Buffer buffer)
{
    return totalsOf(lines(buffer));
}

void OperatorBuffers::discard(Buffer buffer, const ShownLines &shown)
{
    Query q(m_company);
    q.add(QStringLiteral("Delete From %1 Where %2").arg(table(buffer), ownRows(buffer)));
    bindOwnRows(q, buffer);
    // With a shown list only those serials go, matched by Find_In_Set on a comma-joined text; an
    // empty list matches no row. The list is ignored for the loaded buffer.
    if (buffer == Buffer::New && shown) {
        QStringList serials;
        for (int sn : *shown)
            serials << QString::number(sn);
        q.add(QStringLiteral("and Find_In_Set(sn, :SN)"));
        q.bindText(QStringLiteral("SN"), serials.join(QLatin1Char(',')));
    }
    q.exec();
    if (buffer != Buffer::New) {
        // The owned rows of the loaded buffer are all gone, so both sides are known to be zero.
        sides(buffer) = {true, Amount(), Amount()};
        return;
    }
    if (!shown) {
        sides(buffer) = {true, Amount(), Amount()};
        // An emptied buffer cannot hold a summary account, so checkLeftAccounts can skip its query
        // from now on.
        m_newBufferChecked = true;
        m_notes.noteEmptied();
        return;
    }
    // Lines of the operator's other windows stay: the sides are read again when next needed.
    sides(buffer).known = false;
    for (int sn : *shown)
        m_notes.noteRemoved(sn);
}

void OperatorBuffers::checkLeftAccounts()
{
    if (m_newBufferChecked)
        return;
    Query q(m_company);
    // Takes the first non-posting account, in account order, among the operator's new-entry lines,
    // including lines left from earlier sessions.
    q.add(QStringLiteral("Select t.accno From TempEntity t Where t.opname <=> :OP and ")
          + PostingAccounts::summaryAccountCondition(QStringLiteral("t")) + QStringLiteral(" Order By t.accno Limit 1"));
    BufferOwnership::bindOperator(q, m_operator);
    PostingAccounts::refuseFirst(q);
}

void OperatorBuffers::registered()
{
    // A registration takes every line of the buffer (those shown are all it holds).
    sides(Buffer::New) = {true, Amount(), Amount()};
    // Marks the new buffer as empty and checked, without querying the table.
    m_newBufferChecked = true;
}
