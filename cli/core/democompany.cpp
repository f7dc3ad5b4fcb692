#include "cli/core/democompany.h"

#include "cli/core/csvreader.h"
#include "app/core/runtimefiles.h"
#include "entries/core/entryregistration.h"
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
    if (rows[i].size() != columns)
        throw InputError(QStringLiteral("%1، السطر %2: عدد الحقول %3 بدلاً من %4")
                             .arg(file).arg(i + 1).arg(rows[i].size()).arg(columns));
    return rows[i];
}

} // namespace

QString DemoCompany::defaultDataDirectory()
{
    return RuntimeFiles::dataDirectory();
}

int DemoCompany::loadChart(Connection &company, const QString &dataDir)
{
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
        const bool debit = !r[5].isEmpty();

        EntryRegistration::Line line;
        line.entityNo = QString::number(r[0].toInt());
        line.date = date;
        line.description = r[3];
        line.moreDesc = r[7];
        line.docNo = r[8];
        line.amount = Amount::parse(debit ? r[5] : r[6]);
        line.accNo = r[4];
        line.accName = Get_Account_Name(company, line.accNo);
        if (pending && (pending->entityNo != line.entityNo || pending->date.month() != date.month()))
            registerPending(*pending);
        pending = line;
        registration.addLine(EntryRegistration::Buffer::New, debit, line);
    }
    if (pending)
        registerPending(*pending);
    t.commit();
    return entries;
}
