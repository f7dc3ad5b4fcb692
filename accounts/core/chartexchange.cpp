/*
 * Moves the chart between the database and a spreadsheet. Export turns AccountChart's list into a
 * heading row plus text rows and writes them as cells. Import reads the sheet and checkRows
 * validates every row into Account records; only then does replaceChart, inside the entries lock,
 * confirm that no posted account would disappear, delete the whole list and insert the new
 * accounts. A refused row or posted account throws before the delete, so reading, checking and
 * replacing must happen in that order.
 */
#include "accounts/core/chartexchange.h"

#include "accounts/core/accountchart.h"
#include "accounts/core/accountnumbering.h"
#include "accounts/core/accounttree.h"
#include "books/core/entrylock.h"
#include "reports/spreadsheet/spreadsheetreader.h"
#include "reports/spreadsheet/spreadsheetwriter.h"
#include "store/field.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "store/textcodec.h"
#include "store/transaction.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>

namespace {

constexpr qsizetype kNumberLength = 25;    // acclist.ano

// Prefixes the sheet row number to the message; being noreturn, it lets callers treat a refusal as
// the end of the row's checks.
[[noreturn]] void refuseRow(int row, const QString &reason)
{
    throw InputError(QStringLiteral("الصف %1: %2").arg(row).arg(reason));
}

// A level cell: empty, or a whole number of 1 to 6 (a spreadsheet may hand over "3.0").
int parseLevel(int row, const QString &cell, const QString &ano)
{
    const int ofLength = ChartExchange::levelOfLength(ano.size());
    if (cell.isEmpty()) {
        if (ofLength == 0)
            refuseRow(row, QStringLiteral("المستوى فارغ، وطول رقم الحساب «%1» لا يوافق اي مستوى").arg(ano));
        return ofLength;
    }
    static const QRegularExpression whole(QStringLiteral("^([0-9]+)(\\.0*)?$"));
    const QRegularExpressionMatch m = whole.match(cell);
    // Examples: "3.0" or "03" give 3; "100" (three digits), "0" or "7" are refused; "2" for number
    // 1101 is refused because four digits mean level 3, while a three-digit number, whose length
    // has no level, accepts any level from 1 to 6.
    const int level = m.hasMatch() && m.captured(1).size() <= 2 ? m.captured(1).toInt() : 0;
    if (level < 1 || level > AccountTree::DeepestShownLevel)
        refuseRow(row, QStringLiteral("المستوى «%1» يجب ان يكون عدداً صحيحاً من 1 الى 6").arg(cell));
    if (ofLength != 0 && level != ofLength)
        refuseRow(row, QStringLiteral("المستوى %1 لا يوافق طول رقم الحساب «%2»، مستواه %3").arg(level).arg(ano).arg(ofLength));
    return level;
}

} // namespace

ChartExchange::ChartExchange(Connection &conn)
    : m_conn(conn)
{
}

QList<QStringList> ChartExchange::exportRows(const ResultSet &list)
{
    // The level goes out as well, so a sheet written here reads back as the same tree.
    QList<QStringList> rows{{QStringLiteral("المستوى"), QStringLiteral("رقم الحساب"), QStringLiteral("اسم الحساب")}};
    // Columns are found by name, so the list's column order does not matter.
    const int ano = list.columnIndex(AccountChart::kAno);
    const int name = list.columnIndex(AccountChart::kAName);
    const int level = list.columnIndex(AccountChart::kAccLevel);
    rows.reserve(list.rowCount() + 1);
    for (int r = 0; r < list.rowCount(); ++r) {
        // A level the tree cannot show goes out empty, so the sheet still imports.
        const int value = Field(QString(), &list.cell(r, level)).toInt();
        const QString levelText = value >= 1 && value <= AccountTree::DeepestShownLevel ? QString::number(value) : QString();
        rows.append({levelText, Field(QString(), &list.cell(r, ano)).toString(), Field(QString(), &list.cell(r, name)).toString()});
    }
    return rows;
}

void ChartExchange::exportFile(const QString &path)
{
    const QList<QStringList> rows = exportRows(AccountChart(m_conn).list());
    SpreadsheetWriter writer(path);
    // Headings go to row 1 from column A and data starts at row 2, matching checkRows, which skips
    // the first row.
    writer.writeHeader(1, 1, rows.first());
    std::vector<std::vector<SpreadsheetCell>> cells;
    cells.reserve(static_cast<std::size_t>(rows.size()));
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        bool numeric = false;
        // An empty level text fails toInt and goes out as an empty text cell; a real level becomes
        // a number cell.
        const int level = row.at(0).toInt(&numeric);
        // The number stays text: as a number cell it would lose any leading zero.
        cells.push_back({numeric ? SpreadsheetCell(level) : SpreadsheetCell(row.at(0)), SpreadsheetCell(row.at(1)),
                         SpreadsheetCell(row.at(2))});
    }
    writer.writeRows(2, 1, cells);
    writer.save();
}

int ChartExchange::levelOfLength(qsizetype digits)
{
    // Lengths 1, 2, 4, 6 and 9 map to levels 1 to 5; no length maps to level 6, so a level-6 row
    // must state its level.
    switch (digits) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 6: return 4;
    case 9: return 5;
    default: return 0;
    }
}

QList<ChartExchange::Account> ChartExchange::checkRows(const std::vector<QStringList> &rows)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    QList<Account> accounts;
    QHash<QString, int> rowOfNumber;
    // Index 0 is the heading row. Sheet row numbers are index plus one, so rows[1] is reported as
    // row 2, and value() gives an empty string for a short row.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const QStringList &cells = rows[i];
        const QString levelCell = cells.value(0).trimmed();
        const QString ano = cells.value(1).trimmed();
        const QString name = cells.value(2).trimmed();
        if (levelCell.isEmpty() && ano.isEmpty() && name.isEmpty())
            continue;

        if (ano.isEmpty())
            refuseRow(row, QStringLiteral("رقم الحساب فارغ"));
        if (!digits.match(ano).hasMatch())
            refuseRow(row, QStringLiteral("رقم الحساب «%1» يجب ان يتكون من ارقام فقط").arg(ano));
        if (ano.size() > kNumberLength)
            refuseRow(row, QStringLiteral("رقم الحساب «%1» اطول من %2 رقماً").arg(ano).arg(kNumberLength));
        // Numbers are compared as trimmed text, so 0101 and 101 count as different accounts.
        if (const auto seen = rowOfNumber.constFind(ano); seen != rowOfNumber.constEnd())
            refuseRow(row, QStringLiteral("رقم الحساب %1 مكرر، ورد في الصف %2").arg(ano).arg(*seen));
        const int level = parseLevel(row, levelCell, ano);
        if (name.isEmpty())
            refuseRow(row, QStringLiteral("اسم الحساب فارغ"));
        try {
            AccountNumbering::checkName(name);
        } catch (const InputError &e) {
            refuseRow(row, e.message());
        }
        rowOfNumber.insert(ano, row);
        accounts.append({row, level, ano, name});
    }
    return accounts;
}

void ChartExchange::checkPostedAccounts(const QList<Account> &accounts)
{
    QSet<QString> numbers;
    for (const Account &a : accounts)
        numbers.insert(a.ano);
    Query q(m_conn);
    // Every distinct account used in details must be in the new set; the first missing one in
    // accno order is named.
    q.add(QStringLiteral("Select distinct accno From details Where accno is not null order by accno"));
    q.open();
    for (; !q.eof(); q.next()) {
        const QString used = q.field(QStringLiteral("accno")).toString();
        if (!numbers.contains(used))
            throw InputError(QStringLiteral("الحساب %1 مستخدم في قيود مسجلة وغير موجود في الملف، لم يتغير دليل الحسابات")
                                 .arg(used));
    }
}

void ChartExchange::replaceChart(const QList<Account> &accounts)
{
    // An empty file is refused before the lock is taken or the database is touched.
    if (accounts.isEmpty())
        throw InputError(QStringLiteral("الملف لا يحتوي على اي حساب، لم يتغير دليل الحسابات"));
    // Under the entries lock, so no entry on a vanishing account is registered in between.
    EntryLock::run(m_conn, [&] {
        RightsGate::require(m_conn, Right::Chart);
        checkPostedAccounts(accounts);
        // Every account is deleted, then the new ones are inserted one by one, with the same
        // statement rebound for each row.
        Query(m_conn).add(QStringLiteral("Delete from Acclist")).exec();
        Query insert(m_conn);
        insert.add(QStringLiteral("Insert into acclist (acclevel, ano, aname) values ( :x0, :x1, :x2)"));
        for (const Account &a : accounts) {
            insert.bindInt(QStringLiteral("x0"), a.level);
            insert.bindText(QStringLiteral("x1"), a.ano);
            insert.bindText(QStringLiteral("x2"), a.name);
            insert.exec();
        }
    });
}

QList<ChartExchange::Account> ChartExchange::readFile(const QString &path)
{
    return checkRows(SpreadsheetReader::read(path));
}

int ChartExchange::importFile(const QString &path)
{
    const QList<Account> accounts = readFile(path);
    replaceChart(accounts);
    // The count comes from the checked list, so wholly empty rows that were passed over are not
    // counted.
    return static_cast<int>(accounts.size());
}
