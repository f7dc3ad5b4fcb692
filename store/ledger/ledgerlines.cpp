#include "store/ledger/ledgerlines.h"

#include "store/ledger/worktables.h"
#include "store/query.h"

#include <algorithm>

namespace {

enum class Side { Debit, Credit };

// The amount goes to its side; the other side is written as the integer 0.
void bindSides(Query &q, Side side, const Amount &amount)
{
    const QString amountName = side == Side::Debit ? QStringLiteral("X5") : QStringLiteral("X6");
    const QString zeroName = side == Side::Debit ? QStringLiteral("X6") : QStringLiteral("X5");
    q.bindAmount(amountName, amount);
    q.bindInt(zeroName, 0);
}

void insertDetails(Connection &conn, const DetailsLine &line, Side side)
{
    const int entityNo = Checked_Integer(line.entityNo, IntegerField::EntryNo);
    Checked_Integer(line.mon, IntegerField::Month);
    Checked_Integer(line.yr, IntegerField::Year);

    Query q(conn);
    q.add(QStringLiteral("Insert into Details (EntityNo, MON, YR, XDATE, Madeen, Daeen, Description, MoreDesc, DocNo, AccNo, docxtype, docxprefix, docxno) "));
    q.add(QStringLiteral("Values (:X1, :X2, :X3, :X4, :X5, :X6, :X7, :X8, :X9, :X10, :X11, :X12, :X13)"));
    q.bindInt(QStringLiteral("X1"), entityNo);
    q.bindText(QStringLiteral("X2"), line.mon.trimmed());
    q.bindText(QStringLiteral("X3"), line.yr.trimmed());
    q.bindDate(QStringLiteral("X4"), line.date);
    bindSides(q, side, line.amount);
    q.bindText(QStringLiteral("X7"), line.description);
    q.bindText(QStringLiteral("X8"), line.moreDesc);
    q.bindText(QStringLiteral("X9"), line.docNo);
    q.bindText(QStringLiteral("X10"), line.accNo);
    q.bindText(QStringLiteral("X11"), line.docxType);
    q.bindText(QStringLiteral("X12"), line.docxPrefix);
    q.bindText(QStringLiteral("X13"), line.docxNo);
    q.exec();
}

// `analysis` and `balancesheet` share their columns; the name is one of two fixed literals.
void insertCopy(Connection &conn, const QString &table, const CopyLine &line, Side side)
{
    const int entityNo = Checked_Integer(line.entityNo, IntegerField::EntryNo);
    Checked_Integer(line.mon, IntegerField::Month);
    Checked_Integer(line.yr, IntegerField::Year);

    Query q(conn);
    q.add(QStringLiteral("Insert into %1 (EntityNo, MON, YR, XDATE, Madeen, Daeen, Description, AccNo) ").arg(table));
    q.add(QStringLiteral("Values (:X1, :X2, :X3, :X4, :X5, :X6, :X7, :X8)"));
    q.bindInt(QStringLiteral("X1"), entityNo);
    q.bindText(QStringLiteral("X2"), line.mon.trimmed());
    q.bindText(QStringLiteral("X3"), line.yr.trimmed());
    q.bindDate(QStringLiteral("X4"), line.date);
    bindSides(q, side, line.amount);
    q.bindText(QStringLiteral("X7"), line.description);
    q.bindText(QStringLiteral("X8"), line.accNo);
    q.exec();
}

// Rows per statement of the multi-row forms: well inside the server's limit of placeholders
// per statement and its packet size, whatever the entry's length.
constexpr int kRowsPerStatement = 400;

// The placeholders of row r: ":r<r>c1, … :r<r>c<n>".
QString rowPlaceholders(int r, int columns)
{
    QString s = QStringLiteral("(");
    for (int c = 1; c <= columns; ++c) {
        if (c > 1)
            s += QStringLiteral(", ");
        s += QStringLiteral(":r%1c%2").arg(r).arg(c);
    }
    return s + QLatin1Char(')');
}

QString cell(int r, int c) { return QStringLiteral("r%1c%2").arg(r).arg(c); }

void bindRowSides(Query &q, int r, int debitColumn, LedgerSide side, const Amount &amount)
{
    const bool debit = side == LedgerSide::Debit;
    q.bindAmount(cell(r, debit ? debitColumn : debitColumn + 1), amount);
    q.bindInt(cell(r, debit ? debitColumn + 1 : debitColumn), 0);
}

// Runs `insert` on consecutive slices of at most kRowsPerStatement rows.
template <typename Row, typename Insert>
void inSlices(const std::vector<Row> &rows, Insert insert)
{
    for (size_t first = 0; first < rows.size(); first += kRowsPerStatement)
        insert(first, std::min(rows.size(), first + kRowsPerStatement));
}

template <typename Line>
std::vector<int> checkedNumbers(const std::vector<Line> &rows)
{
    std::vector<int> numbers;
    numbers.reserve(rows.size());
    for (const Line &row : rows) {
        numbers.push_back(Checked_Integer(row.line.entityNo, IntegerField::EntryNo));
        Checked_Integer(row.line.mon, IntegerField::Month);
        Checked_Integer(row.line.yr, IntegerField::Year);
    }
    return numbers;
}

void insertCopies(Connection &conn, const QString &table, const std::vector<SidedCopyLine> &rows)
{
    const std::vector<int> numbers = checkedNumbers(rows);
    inSlices(rows, [&](size_t first, size_t end) {
        Query q(conn);
        q.add(QStringLiteral("Insert into %1 (EntityNo, MON, YR, XDATE, Madeen, Daeen, Description, AccNo) Values").arg(table));
        for (size_t i = first; i < end; ++i) {
            const int r = static_cast<int>(i - first);
            const CopyLine &line = rows[i].line;
            q.add(rowPlaceholders(r, 8) + (i + 1 < end ? QStringLiteral(",") : QString()));
            q.bindInt(cell(r, 1), numbers[i]);
            q.bindText(cell(r, 2), line.mon.trimmed());
            q.bindText(cell(r, 3), line.yr.trimmed());
            q.bindDate(cell(r, 4), line.date);
            bindRowSides(q, r, 5, rows[i].side, line.amount);
            q.bindText(cell(r, 7), line.description);
            q.bindText(cell(r, 8), line.accNo);
        }
        q.exec();
    });
}

// An entry's lines live in all three tables.
constexpr const char *kEntryTables[] = {"Details", "Analysis", "BalanceSheet"};

} // namespace

void Insert_Details_Debit(Connection &conn, const DetailsLine &line) { insertDetails(conn, line, Side::Debit); }
void Insert_Details_Credit(Connection &conn, const DetailsLine &line) { insertDetails(conn, line, Side::Credit); }
void Insert_Analysis_Debit(Connection &conn, const CopyLine &line) { insertCopy(conn, QStringLiteral("Analysis"), line, Side::Debit); }
void Insert_BalanceSheet_Debit(Connection &conn, const CopyLine &line) { insertCopy(conn, QStringLiteral("BalanceSheet"), line, Side::Debit); }

void Insert_Details_Lines(Connection &conn, const std::vector<SidedDetailsLine> &lines)
{
    const std::vector<int> numbers = checkedNumbers(lines);
    inSlices(lines, [&](size_t first, size_t end) {
        Query q(conn);
        q.add(QStringLiteral("Insert into Details (EntityNo, MON, YR, XDATE, Madeen, Daeen, Description, MoreDesc, DocNo, AccNo, docxtype, docxprefix, docxno) Values"));
        for (size_t i = first; i < end; ++i) {
            const int r = static_cast<int>(i - first);
            const DetailsLine &line = lines[i].line;
            q.add(rowPlaceholders(r, 13) + (i + 1 < end ? QStringLiteral(",") : QString()));
            q.bindInt(cell(r, 1), numbers[i]);
            q.bindText(cell(r, 2), line.mon.trimmed());
            q.bindText(cell(r, 3), line.yr.trimmed());
            q.bindDate(cell(r, 4), line.date);
            bindRowSides(q, r, 5, lines[i].side, line.amount);
            q.bindText(cell(r, 7), line.description);
            q.bindText(cell(r, 8), line.moreDesc);
            q.bindText(cell(r, 9), line.docNo);
            q.bindText(cell(r, 10), line.accNo);
            q.bindText(cell(r, 11), line.docxType);
            q.bindText(cell(r, 12), line.docxPrefix);
            q.bindText(cell(r, 13), line.docxNo);
        }
        q.exec();
    });
}

void Insert_Analysis_Lines(Connection &conn, const std::vector<SidedCopyLine> &lines)
{
    insertCopies(conn, QStringLiteral("Analysis"), lines);
}

void Insert_BalanceSheet_Lines(Connection &conn, const std::vector<SidedCopyLine> &lines)
{
    insertCopies(conn, QStringLiteral("BalanceSheet"), lines);
}

void Delete_Entity_In_Year(Connection &conn, const QString &entityNo, const QString &year)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    Checked_Integer(year, IntegerField::Year);
    for (const char *table : kEntryTables) {
        Query q(conn);
        q.add(QStringLiteral("Delete From %1 where EntityNo= :X1 and Yr= :X2").arg(QLatin1String(table)));
        q.bindInt(QStringLiteral("X1"), number);
        q.bindText(QStringLiteral("X2"), year.trimmed());
        q.exec();
    }
}

void Delete_Entity_In_Month(Connection &conn, const QString &entityNo, const QString &month, const QString &year)
{
    const int number = Checked_Integer(entityNo, IntegerField::EntryNo);
    const QString mon = Checked_Month(month);
    Checked_Integer(year, IntegerField::Year);
    for (const char *table : kEntryTables) {
        Query q(conn);
        q.add(QStringLiteral("Delete From %1 where EntityNo= :X1 and Mon= :X2 and Yr= :X3").arg(QLatin1String(table)));
        q.bindInt(QStringLiteral("X1"), number);
        q.bindText(QStringLiteral("X2"), mon);
        q.bindText(QStringLiteral("X3"), year.trimmed());
        q.exec();
    }
}

void Shift_Entity_Numbers_In_Month(Connection &conn, int first, const QString &month, const QString &year)
{
    const QString mon = Checked_Month(month);
    Checked_Integer(year, IntegerField::Year);
    Query q(conn);
    // Limited to the year as well: the same month of other years has its own numbering.
    q.add(QStringLiteral("UPDATE Details SET EntityNo= EntityNo+ 1 Where EntityNo >= :X1 and Mon= :X2 and Yr= :X3"));
    q.bindInt(QStringLiteral("X1"), first);
    q.bindText(QStringLiteral("X2"), mon);
    q.bindText(QStringLiteral("X3"), year.trimmed());
    q.exec();
}

void Reset_BalanceSheet(Connection &conn)
{
    Clear_Table(conn, QStringLiteral("BalanceSheet"));
}

void Refresh_BalanceSheet_Period(Connection &conn)
{
    // Taken from the date value itself, so the workstation's date format cannot shift it.
    Query q(conn);
    q.add(QStringLiteral("UPDATE BalanceSheet SET Mon= DATE_FORMAT(XDate, '%m'), Yr= DATE_FORMAT(XDate, '%Y')"));
    q.add(QStringLiteral("Where XDate Is Not Null"));
    q.exec();
}
