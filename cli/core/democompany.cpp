/*
 * Fills a company with demo data from CSV files in the data directory's demo folder. Every file's
 * first row names the columns, and each data row must have exactly the expected number of fields.
 * The chart, the entries and most setup tables are loaded only while their table has no row at
 * all, so loading again adds nothing to them; closing stock is instead decided row by row from
 * what ClosingStock::prepare finds. The chart and the entries each go in one transaction, and the
 * setup rows pass through the same classes the screens use.
 */
#include "cli/core/democompany.h"

#include "assets/core/assetregister.h"
#include "assets/core/departments.h"
#include "assets/core/depreciationrates.h"
#include "cli/core/csvreader.h"
#include "app/core/runtimefiles.h"
#include "entries/core/entryregistration.h"
#include "statements/core/closingstock.h"
#include "statements/core/statementassignment.h"
#include "store/inputerror.h"
#include "store/ledger/lookups.h"
#include "store/query.h"
#include "store/transaction.h"

#include <QDir>

#include <optional>

namespace {

bool tableIsEmpty(Connection &c, const QString &sql)
{
    Query q(c);
    q.add(sql);
    q.open();
    return q.isEmpty();
}

QStringList checkedRow(const std::vector<QStringList> &rows, std::size_t i, int columns, const QString &file)
{
    // i + 1 counts the rows as Read_Csv returned them, with the header as 1; blank lines are
    // dropped there and are not counted.
    if (rows[i].size() != columns)
        throw InputError(QStringLiteral("%1، السطر %2: عدد الحقول %3 بدلاً من %4")
                             .arg(file).arg(i + 1).arg(rows[i].size()).arg(columns));
    return rows[i];
}

// The data rows of a file (its first line names the columns), each of `columns` fields.
std::vector<QStringList> dataRows(const QString &dataDir, const char *name, int columns)
{
    const QString file = QDir(dataDir).filePath(QStringLiteral("demo/") + QLatin1String(name));
    const std::vector<QStringList> rows = Read_Csv(file);
    std::vector<QStringList> out;
    for (std::size_t i = 1; i < rows.size(); ++i)
        out.push_back(checkedRow(rows, i, columns, file));
    return out;
}

QDate dayOf(int year, const QString &month, const QString &day)
{
    // A month or day that is not a number reads as 0, which makes the date invalid and is caught
    // below.
    const QDate date(year, month.toInt(), day.toInt());
    if (!date.isValid())
        throw InputError(QStringLiteral("تاريخ غير صحيح في بيانات الشركة التجريبية: %1/%2/%3").arg(day, month).arg(year));
    return date;
}

} // namespace

QString DemoCompany::defaultDataDirectory()
{
    return RuntimeFiles::dataDirectory();
}

int DemoCompany::loadChart(Connection &company, const QString &dataDir)
{
    // One existing account is enough to leave the chart untouched and report 0 rows loaded.
    if (!tableIsEmpty(company, QStringLiteral("select ano from acclist limit 1")))
        return 0;
    const QString file = QDir(dataDir).filePath(QStringLiteral("demo/chart.csv"));
    const std::vector<QStringList> rows = Read_Csv(file);
    Transaction t(company);
    Query q(company);
    q.add(QStringLiteral("Insert into acclist (ano, aname, acctype, acclevel) values (:x1, :x2, :x3, :x4)"));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const QStringList r = checkedRow(rows, i, 4, file);
        q.bindText(QStringLiteral("x1"), r[0])
            .bindText(QStringLiteral("x2"), r[1])
            .bindInt(QStringLiteral("x3"), r[2].toInt())
            .bindInt(QStringLiteral("x4"), r[3].toInt());
        q.exec();
    }
    t.commit();
    // The header row is not counted.
    return static_cast<int>(rows.size()) - 1;
}

int DemoCompany::loadEntries(Connection &company, const QString &dataDir, int year)
{
    if (!tableIsEmpty(company, QStringLiteral("select sn from details limit 1")))
        return 0;
    const QString file = QDir(dataDir).filePath(QStringLiteral("demo/entries.csv"));
    const std::vector<QStringList> rows = Read_Csv(file);

    // Through the buffer and registration the journal screen uses, so the demo ledger is
    // written by the same rule; no operator's name, so no operator's buffer is touched.
    EntryRegistration registration(company, QString());
    Transaction t(company);
    // The new-entry buffer is emptied first, so lines already in it cannot join the first demo
    // entry.
    registration.discard(EntryRegistration::Buffer::New);
    int entries = 0;
    const auto registerPending = [&](const EntryRegistration::Line &header) {
        registration.registerNew(header.entityNo, header.date, header.description);
        ++entries;
    };
    std::optional<EntryRegistration::Line> pending;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const QStringList r = checkedRow(rows, i, 9, file);
        const QDate date(year, r[1].toInt(), r[2].toInt());
        if (!date.isValid())
            throw InputError(QStringLiteral("%1، السطر %2: تاريخ غير صحيح").arg(file).arg(i + 1));
        // A non-empty debit column (5) makes the line a debit; otherwise the amount comes from the
        // credit column (6).
        const bool debit = !r[5].isEmpty();

        EntryRegistration::Line line;
        // Going through toInt makes "01" and "1" the same entity, so grouping below compares them
        // as equal.
        line.entityNo = QString::number(r[0].toInt());
        line.date = date;
        line.description = r[3];
        line.moreDesc = r[7];
        line.docNo = r[8];
        line.amount = Amount::parse(debit ? r[5] : r[6]);
        line.accNo = r[4];
        line.accName = Get_Account_Name(company, line.accNo);
        // Consecutive rows with the same entity and month form one entry. When either changes, the
        // entry built so far is registered before the new line joins the buffer. Its date and
        // description are those of its last line, because `pending` is replaced on every row. For
        // example, rows of entity 1 in January, 1 in January and 2 in January register the first
        // two as one entry when the third arrives.
        if (pending && (pending->entityNo != line.entityNo || pending->date.month() != date.month()))
            registerPending(*pending);
        pending = line;
        registration.addLine(EntryRegistration::Buffer::New, debit, line);
    }
    // The last entry has no following row to trigger it.
    if (pending)
        registerPending(*pending);
    t.commit();
    return entries;
}

DemoCompany::Setup DemoCompany::loadSetup(Connection &company, const QString &dataDir, int year)
{
    Setup done;
    // Statement assignments are loaded only when both the debit side and the credit side tables
    // are empty.
    if (tableIsEmpty(company, QStringLiteral("select accno from madeen limit 1"))
        && tableIsEmpty(company, QStringLiteral("select accno from daeen limit 1"))) {
        for (const QStringList &r : dataRows(dataDir, "statements.csv", 3)) {
            const auto side = r[1] == QLatin1String("debit") ? StatementAssignment::Side::Debit
                                                             : StatementAssignment::Side::Credit;
            StatementAssignment(company, r[0]).add(side, r[2]);
            ++done.assignments;
        }
    }
    for (const QStringList &r : dataRows(dataDir, "closingstock.csv", 4)) {
        const QDate date = dayOf(year, r[1], r[2]);
        const ClosingStock::Plan plan = ClosingStock::prepare(company, r[0], Amount::parse(r[3]), date);
        // A row for which prepare reports earlier records is skipped and not counted.
        if (!plan.earlier.empty())
            continue;
        ClosingStock::save(company, plan);
        ++done.closingStockLines;
    }
    if (tableIsEmpty(company, QStringLiteral("select deptid from depts limit 1"))) {
        for (const QStringList &r : dataRows(dataDir, "departments.csv", 2)) {
            Departments(company).add(r[0], r[1]);
            ++done.departments;
        }
    }
    if (tableIsEmpty(company, QStringLiteral("select accno from percentage limit 1"))) {
        for (const QStringList &r : dataRows(dataDir, "rates.csv", 2)) {
            // Each rate is stored with its account's name, looked up in the chart loaded earlier.
            DepreciationRates(company).add(r[0], Get_Account_Name(company, r[0]), r[1]);
            ++done.rates;
        }
    }
    if (tableIsEmpty(company, QStringLiteral("select sn from asset limit 1"))) {
        for (const QStringList &r : dataRows(dataDir, "assets.csv", 8)) {
            AssetInput input;
            input.name = r[0];
            input.accNo = r[1];
            input.date = dayOf(year, r[2], r[3]);
            input.quantity = r[4];
            input.price = r[5];
            input.previous = r[6];
            input.deptNo = r[7].toInt();
            AssetRegister(company).add(input);
            ++done.assets;
        }
    }
    // The counts hold only what this call added; a table that was skipped stays at its starting
    // count.
    return done;
}
