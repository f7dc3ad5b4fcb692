/*
 * Reads journal entries from rows of text cells and writes them into the books. check validates
 * the header and every row, groups lines into entries by key, and refuses the whole file at the
 * first fault, naming a row. registerAll then registers the checked entries under the entries
 * lock, numbering each within its period.
 */
#include "entries/core/entryimport.h"

#include "entries/core/entryfields.h"
#include "books/core/entrylock.h"
#include "books/core/entrynumbering.h"
#include "books/core/entryperiod.h"
#include "books/core/periodlock.h"
#include "entries/core/entryregistration.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "store/transaction.h"

#include <QHash>

namespace {

// Lines may go only to accounts whose acclevel equals this; an account at any other level is
// refused.
constexpr int kDeepestLevel = 5;

enum Column { Key, Date, Account, Debit, Credit, Statement, Description, Document, ColumnCount };

// A blank cell reads as a zero amount. A parse failure is raised again with the side's name in
// front, and a negative amount is refused.
Amount readAmount(const QString &text, const QString &field)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Amount();
    Amount a;
    try {
        a = Amount::parse(t);
    } catch (const InputError &e) {
        throw InputError(QStringLiteral("%1: %2").arg(field, e.message()));
    }
    if (a.isNegative())
        throw InputError(QStringLiteral("%1: المبلغ لا يقبل قيمة سالبة").arg(field));
    return a;
}

// Only yyyy-MM-dd is accepted, after the midnight time a spreadsheet cell adds is dropped. The
// refusal quotes the cell as typed, and EntryPeriod::check then tests the date's period.
QDate readDate(const QString &text)
{
    QString t = text.trimmed();
    // A spreadsheet date cell reads with its time of day.
    if (t.endsWith(QLatin1String(" 00:00:00")))
        t.chop(9);
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw InputError(QStringLiteral("التاريخ غير صحيح، يكتب على صورة yyyy-mm-dd: «%1»").arg(text));
    EntryPeriod::check(d);
    return d;
}

} // namespace

const QStringList &EntryImport::header()
{
    static const QStringList h = {QStringLiteral("entry"),     QStringLiteral("date"),        QStringLiteral("account"),
                                  QStringLiteral("debit"),     QStringLiteral("credit"),      QStringLiteral("statement"),
                                  QStringLiteral("description"), QStringLiteral("document")};
    return h;
}

EntryImport::EntryImport(Connection &company, const QString &operatorName)
    : m_company(company), m_operator(operatorName)
{
}

// The date and description go back through the out-parameters because they belong to the entry
// rather than the line.
EntryImport::Line EntryImport::readLine(const QStringList &cells, int row, QDate &date, QString &description)
{
    if (cells.size() != ColumnCount)
        throw InputError(QStringLiteral("عدد الاعمدة %1 والمطلوب %2").arg(cells.size()).arg(int(ColumnCount)));
    if (cells.at(Key).trimmed().isEmpty())
        throw InputError(QStringLiteral("رمز القيد (entry) فارغ"));
    date = readDate(cells.at(Date));
    Line line;
    line.row = row;
    line.accNo = cells.at(Account).trimmed();
    line.debit = readAmount(cells.at(Debit), QStringLiteral("المدين"));
    line.credit = readAmount(cells.at(Credit), QStringLiteral("الدائن"));
    // Exactly one side must be non-zero: debit 100 with a blank credit passes, while two blanks,
    // or debit 100 with credit 50, are refused.
    if (line.debit.isZero() == line.credit.isZero())
        throw InputError(QStringLiteral("يجب ان يكون احد المبلغين المدين او الدائن صفراً والآخر اكبر من صفر"));
    line.statement = cells.at(Statement);
    line.document = cells.at(Document);
    description = cells.at(Description);
    EntryFields::checkLine(description, line.statement, line.document, line.accNo);
    if (line.accNo.isEmpty())
        throw InputError(QStringLiteral("رقم الحساب فارغ"));

    // A file names the same accounts again and again; each is looked up once.
    auto known = m_chart.constFind(line.accNo);
    // A miss is queried once and cached whether or not the account exists, so a missing account
    // repeated on many rows costs one query.
    if (known == m_chart.cend()) {
        Query q(m_company);
        q.add(QStringLiteral("select aname, acclevel from acclist where ano= :x1"));
        q.bindText(QStringLiteral("x1"), line.accNo);
        q.open();
        ChartAccount account;
        account.exists = !q.isEmpty();
        if (account.exists) {
            account.name = q.field(QStringLiteral("aname")).toString();
            account.level = q.field(QStringLiteral("acclevel")).toInt();
        }
        known = m_chart.insert(line.accNo, account);
    }
    if (!known->exists)
        throw InputError(EntryFields::noAccount(line.accNo));
    // An account that exists at another level is refused; otherwise the cached chart name becomes
    // the line's account name.
    if (known->level != kDeepestLevel)
        throw InputError(QStringLiteral("الحساب %1 ليس من المستوى الاخير في الدليل").arg(line.accNo));
    line.accName = known->name;
    return line;
}

// Validates the whole file without writing. Any fault throws ImportRefusal with its 1-based file
// row, the header being row 1.
std::vector<EntryImport::Entry> EntryImport::check(const std::vector<QStringList> &rows)
{
    m_chart.clear();
    if (rows.empty())
        throw ImportRefusal(1, QStringLiteral("الملف فارغ"));
    QStringList first = rows.front();
    // A byte-order mark before the first header cell is removed, so the header still compares
    // equal.
    if (!first.isEmpty())
        first.first().remove(QChar(0xFEFF));
    for (QString &c : first)
        c = c.trimmed();
    if (first != header())
        throw ImportRefusal(1, QStringLiteral("العناوين يجب ان تكون: %1").arg(header().join(QLatin1Char(','))));

    // A file for a locked period is refused at its first row there, before anything is written
    // (the registration asks the lock again as it writes).
    const QDate lockDate = PeriodLock::read(m_company);
    std::vector<Entry> entries;
    QHash<QString, std::size_t> byKey;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Rows are numbered as the operator sees them in the file: index 1, the first after the
        // header, is row 2.
        const int row = static_cast<int>(i) + 1;
        const QStringList &cells = rows[i];
        // A row whose cells are all blank is skipped; a row with any text is read in full and must
        // have eight cells.
        bool blank = true;
        for (const QString &c : cells)
            blank = blank && c.trimmed().isEmpty();
        if (blank)
            continue;
        try {
            QDate date;
            QString description;
            Line line = readLine(cells, row, date, description);
            if (PeriodLock::covers(lockDate, date))
                throw InputError(PeriodLock::refusal(lockDate, date));
            // Lines join the entry of their key wherever they stand in the file. The first line of
            // a key fixes the entry's date and first row, and entries keep the order in which
            // their keys first appear.
            const QString key = cells.at(Key).trimmed();
            auto it = byKey.find(key);
            if (it == byKey.end()) {
                it = byKey.insert(key, entries.size());
                entries.push_back(Entry{key, row, date, description, {}});
            }
            Entry &e = entries[*it];
            if (e.date != date)
                throw InputError(QStringLiteral("تاريخ السطر يختلف عن تاريخ القيد %1 (%2)").arg(key, e.date.toString(Qt::ISODate)));
            // The first non-empty description becomes the entry's. Later lines may leave it blank,
            // but a different non-empty one is refused.
            if (e.description.isEmpty())
                e.description = description;
            else if (!description.isEmpty() && description != e.description)
                throw InputError(QStringLiteral("شرح السطر يختلف عن شرح القيد %1").arg(key));
            e.lines.push_back(line);
        } catch (const ImportRefusal &) {
            // An ImportRefusal passes unchanged; any InputError raised for this row becomes an
            // ImportRefusal at this row.
            throw;
        } catch (const InputError &e) {
            throw ImportRefusal(row, e.message());
        }
    }
    if (entries.empty())
        throw ImportRefusal(2, QStringLiteral("لا توجد قيود في الملف"));
    for (const Entry &e : entries) {
        Amount debit, credit;
        try {
            for (const Line &l : e.lines) {
                debit += l.debit;
                credit += l.credit;
            }
        } catch (const InputError &err) {
            throw ImportRefusal(e.firstRow, err.message());
        }
        // An entry's side is held as one amount, as the journal holds it.
        if (!debit.fitsOneLine() || !credit.fitsOneLine())
            throw ImportRefusal(e.firstRow, QStringLiteral("ناتج العملية الحسابية خارج الحدود المسموح بها"));
        // An entry with debit 100 and credits of 60 and 30 is refused showing both totals, 100
        // against 90.
        if (debit != credit)
            throw ImportRefusal(e.firstRow, QStringLiteral("القيد %1 غير متوازن: مدين %2، دائن %3")
                                                .arg(e.key, debit.toDecimalText(), credit.toDecimalText()));
    }
    return entries;
}

// Registers the entries in order under the entries lock and returns the number given to each, in
// the same order.
std::vector<int> EntryImport::registerAll(const std::vector<Entry> &entries)
{
    std::vector<int> numbers;
    qint64 lastSerial = 0;
    // A cluster node may report a conflict for a commit it completed: the file is then in the
    // books, and must not go in twice. The serial of a row this transaction wrote tells.
    const auto committedAfterAll = [&] {
        Query q(m_company);
        q.add(QStringLiteral("Select Count(*) as n From Details Where sn= :S"));
        q.bindInt(QStringLiteral("S"), lastSerial);
        q.open();
        // True only when some line was written and its serial is found in Details, so a commit
        // reported as failed but completed is not repeated.
        return lastSerial > 0 && q.field(QStringLiteral("n")).toLongLong() > 0;
    };
    EntryLock::run(
        m_company,
        [&] {
            RightsGate::require(m_company, Right::Journal);
            numbers.clear();
            lastSerial = 0;
            EntryRegistration registration(m_company, m_operator);
            // Lines of an entry being composed on a screen are the operator's to register or undo.
            if (registration.lines(EntryRegistration::Buffer::New).rowCount() > 0)
                throw InputError(QStringLiteral("للمشغل قيد قيد الادخال في شاشة القيود، يرجى تسجيله او التراجع عنه قبل الاستيراد"));
            // The next free number of each period is read once: the entries lock, held from the
            // start, keeps every other registration out until the commit.
            QHash<QString, int> next;
            for (const Entry &e : entries) {
                // Numbering per month keys the counters by year and month; otherwise one empty key
                // gives a single sequence. Two entries of one month and one of the next, with
                // first free numbers 7 and 1, get 7, 8 and 1.
                const QString period = registration.method() == EntryNumbering::kPerMonth
                                           ? e.date.toString(QStringLiteral("yyyy-MM"))
                                           : QString();
                auto it = next.find(period);
                if (it == next.end())
                    it = next.insert(period, registration.nextNumber(e.date).toInt());
                const int number = (*it)++;
                std::vector<EntryRegistration::GivenLine> lines;
                lines.reserve(e.lines.size());
                for (const Line &l : e.lines)
                    lines.push_back({!l.debit.isZero(), l.debit.isZero() ? l.credit : l.debit, l.accNo, l.statement, l.document});
                lastSerial = registration.registerLines(QString::number(number), e.date, e.description, lines);
                numbers.push_back(number);
            }
        },
        committedAfterAll);
    return numbers;
}
