/*
 * Turns an entry and its lines into INSERT statements for Analysis, BalanceSheet, Details and
 * EntityDesc. Column tables fix each table's column order and what each column holds. write()
 * binds values to named placeholders and sends slices of at most kRowsPerStatement rows. batch()
 * builds the same statements as text whose values are session-variable names: the entry's come
 * from EntryVariables, and line i's are @rl_<letter><i>, which lineAssignments sets and bindLine
 * binds. Both paths build their text through head() and row() from the same column arrays and
 * choose copies through LedgerCopies.
 */
#include "store/ledger/ledgerwriter.h"

#include "store/bookcalendar.h"
#include "store/query.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace {

// What a column holds.
enum class Value {
    // Entry values repeat on every row, line values vary per line, and a Fixed column's SQL text
    // goes in as written, with no placeholder.
    Number, Month, Year, Date, Description, MonthNumber, YearNumber,   // the entry's
    Debit, Credit, Account, MoreDesc, DocNo,                            // the line's
    Fixed,                                                              // the same on every row
};

struct Column
{
    const char *name;
    Value value;
    const char *fixed = nullptr;   // SQL text of a Fixed value
};

// `analysis` and `balancesheet` share their columns.
constexpr Column kCopyColumns[] = {
    {"EntityNo", Value::Number}, {"MON", Value::Month},   {"YR", Value::Year},
    {"XDATE", Value::Date},      {"Madeen", Value::Debit}, {"Daeen", Value::Credit},
    {"Description", Value::Description}, {"AccNo", Value::Account},
};

// The first eight columns match kCopyColumns in order. Details adds MoreDesc and DocNo plus three
// document columns that are fixed for every journal row.
constexpr Column kDetailsColumns[] = {
    {"EntityNo", Value::Number}, {"MON", Value::Month},   {"YR", Value::Year},
    {"XDATE", Value::Date},      {"Madeen", Value::Debit}, {"Daeen", Value::Credit},
    {"Description", Value::Description}, {"AccNo", Value::Account},
    {"MoreDesc", Value::MoreDesc}, {"DocNo", Value::DocNo},
    {"docxtype", Value::Fixed, "'MJ'"}, {"docxprefix", Value::Fixed, "''"}, {"docxno", Value::Fixed, "''"},
};

// Month and year are bound as integers here, unlike the text codes the ledger tables hold.
constexpr Column kDescriptionColumns[] = {
    {"EntityNo", Value::Number}, {"EntityDesc", Value::Description},
    {"EntityMonth", Value::MonthNumber}, {"EntityYear", Value::YearNumber},
};

// A line's values in a batch live in session variables @rl_<letter><i>; only names reach the
// text, never a value.
struct LineVariable
{
    Value value;
    char letter;
};
// Only these five values have a letter. row() never passes Fixed to its callback, so letterOf's
// throw is reached only if some other value is asked for.
constexpr LineVariable kLineVariables[] = {
    {Value::Debit, 'm'}, {Value::Credit, 'd'}, {Value::Account, 'a'}, {Value::MoreDesc, 'r'}, {Value::DocNo, 'k'},
};

char letterOf(Value value)
{
    for (const LineVariable &v : kLineVariables)
        if (v.value == value)
            return v.letter;
    throw std::logic_error("not a value of a line");
}

// Rows per statement when writing directly: well inside the server's limit of placeholders per
// statement and its packet size, whatever the entry's length.
constexpr size_t kRowsPerStatement = 400;

struct Entry
{
    int number;
    QDate date;
    // This is a reference, so an Entry must not outlive the string it was built from. That is why
    // bindLine uses a static empty string.
    const QString &description;
};

// `line` may be null only when `value` is an entry value. writeDescription relies on this because
// its columns hold entry values alone.
void bindValue(Query &q, const QString &name, Value value, const Entry &entry, const LedgerWriter::Line *line)
{
    switch (value) {
    case Value::Number: q.bindInt(name, entry.number); return;
    case Value::Month: q.bindText(name, BookCalendar::monthCode(entry.date)); return;
    case Value::Year: q.bindText(name, BookCalendar::yearText(entry.date)); return;
    case Value::Date: q.bindDate(name, entry.date); return;
    case Value::Description: q.bindText(name, entry.description); return;
    case Value::MonthNumber: q.bindInt(name, entry.date.month()); return;
    case Value::YearNumber: q.bindInt(name, entry.date.year()); return;
    // The amount on its side, the other side the integer 0.
    case Value::Debit: line->debit ? q.bindAmount(name, line->amount) : q.bindInt(name, 0); return;
    case Value::Credit: line->debit ? q.bindInt(name, 0) : q.bindAmount(name, line->amount); return;
    case Value::Account: q.bindText(name, line->accNo); return;
    case Value::MoreDesc: q.bindText(name, line->moreDesc); return;
    case Value::DocNo: q.bindText(name, line->docNo); return;
    case Value::Fixed: return;
    }
}

QString head(const QString &table, std::span<const Column> columns)
{
    QStringList names;
    for (const Column &c : columns)
        names << QLatin1String(c.name);
    // The trailing space after Values lets rows be appended directly.
    return QStringLiteral("Insert into %1 (%2) Values ").arg(table, names.join(QStringLiteral(", ")));
}

// One row of VALUES, each value's text given by `text` unless it is fixed.
template <typename Text>
QString row(std::span<const Column> columns, Text text)
{
    QStringList values;
    for (const Column &c : columns)
        values << (c.value == Value::Fixed ? QLatin1String(c.fixed) : text(c.value));
    return QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Writes `lines` into `table` in slices, each row's placeholders named :r<row>c<column>.
qint64 insertRows(Connection &company, const QString &table, std::span<const Column> columns, const Entry &entry,
                  const std::vector<const LedgerWriter::Line *> &lines)
{
    qint64 firstSerial = 0;
    // For example, 950 lines take three statements: rows 0–399, 400–799 and 800–949.
    for (size_t first = 0; first < lines.size(); first += kRowsPerStatement) {
        const size_t end = std::min(lines.size(), first + kRowsPerStatement);
        Query q(company);
        QStringList rows;
        for (size_t i = first; i < end; ++i) {
            // The row index is relative to the slice, so placeholder names restart at r0 in each
            // statement.
            const int r = static_cast<int>(i - first);
            int c = 0;
            rows << row(columns, [&](Value value) {
                const QString name = QStringLiteral("r%1c%2").arg(r).arg(++c);
                bindValue(q, name, value, entry, lines[i]);
                return QLatin1Char(':') + name;
            });
        }
        q.add(head(table, columns) + rows.join(QStringLiteral(", ")));
        q.exec();
        // Only the id reported after the first slice is kept, as the serial of the first row
        // written.
        if (first == 0)
            firstSerial = static_cast<qint64>(q.lastInsertId());
    }
    return firstSerial;
}

} // namespace

qint64 LedgerWriter::write(Connection &company, Writer writer, int number, const QDate &date,
                           const QString &description, const std::vector<Line> &lines)
{
    const Entry entry{number, date, description};
    // The pointers refer into `lines` and are used only within this call.
    std::vector<const Line *> all, analysed;
    for (const Line &line : lines) {
        all.push_back(&line);
        if (LedgerCopies::inAnalysis(writer, line.accNo))
            analysed.push_back(&line);
    }
    // An INSERT with no rows would be incomplete text, so the table is skipped instead.
    if (!analysed.empty())
        insertRows(company, QStringLiteral("Analysis"), kCopyColumns, entry, analysed);
    if (LedgerCopies::inBalanceSheet(writer) && !all.empty())
        insertRows(company, QStringLiteral("BalanceSheet"), kCopyColumns, entry, all);
    // With no lines nothing at all is written and 0 is returned.
    return all.empty() ? 0 : insertRows(company, QStringLiteral("Details"), kDetailsColumns, entry, all);
}

void LedgerWriter::writeDescription(Connection &company, int number, const QDate &period, const QString &description)
{
    const Entry entry{number, period, description};
    Query q(company);
    int c = 0;
    const QString values = row(kDescriptionColumns, [&](Value value) {
        // The four columns take X1 to X4, and no line is needed because all of them are entry
        // values.
        const QString name = QStringLiteral("X%1").arg(++c);
        bindValue(q, name, value, entry, nullptr);
        return QLatin1Char(':') + name;
    });
    q.add(head(QStringLiteral("EntityDesc"), kDescriptionColumns) + values);
    q.exec();
}

LedgerWriter::Batch LedgerWriter::batch(Writer writer, const std::vector<Line> &lines, const EntryVariables &entry)
{
    // Every table's VALUES list would be empty, and the Details and BalanceSheet statements would
    // be incomplete.
    if (lines.empty())
        throw std::logic_error("an entry without lines reaches no batch");
    const auto text = [&](Value value, int i) -> QString {
        switch (value) {
        // The entry's texts are pasted in as given, so they must be variable names or SQL
        // expressions.
        case Value::Number: return entry.number;
        case Value::Month: return entry.month;
        case Value::Year: return entry.year;
        case Value::Date: return entry.date;
        case Value::Description: return entry.description;
        case Value::MonthNumber: return entry.monthNumber;
        case Value::YearNumber: return entry.yearNumber;
        default: return QStringLiteral("@rl_%1%2").arg(QLatin1Char(letterOf(value))).arg(i);
        }
    };
    const auto rows = [&](std::span<const Column> columns, bool analysedOnly) {
        QStringList out;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Skipped lines keep their index, so a later line still reads the variables
            // lineAssignments(i) set for its own position.
            if (analysedOnly && !LedgerCopies::inAnalysis(writer, lines[i].accNo))
                continue;
            out << row(columns, [&](Value value) { return text(value, static_cast<int>(i)); });
        }
        return out.join(QStringLiteral(", "));
    };

    Batch b;
    if (const QString analysed = rows(kCopyColumns, true); !analysed.isEmpty())
        b.copies << head(QStringLiteral("Analysis"), kCopyColumns) + analysed;
    if (LedgerCopies::inBalanceSheet(writer))
        b.copies << head(QStringLiteral("BalanceSheet"), kCopyColumns) + rows(kCopyColumns, false);
    b.description = head(QStringLiteral("EntityDesc"), kDescriptionColumns)
                    + row(kDescriptionColumns, [&](Value value) { return text(value, 0); });
    b.details = head(QStringLiteral("Details"), kDetailsColumns) + rows(kDetailsColumns, false);
    return b;
}

QString LedgerWriter::lineAssignments(int i)
{
    QStringList assignments;
    for (const LineVariable &v : kLineVariables)
        assignments << QStringLiteral("@rl_%1%2= :%1%2").arg(QLatin1Char(v.letter)).arg(i);
    return assignments.join(QStringLiteral(", "));
}

void LedgerWriter::bindLine(Query &q, int i, const Line &line)
{
    static const QString noDescription;
    // Line values never read the entry, but Entry's reference needs a string that outlives this
    // call.
    const Entry none{0, QDate(), noDescription};
    for (const LineVariable &v : kLineVariables)
        bindValue(q, QLatin1Char(v.letter) + QString::number(i), v.value, none, &line);
}
