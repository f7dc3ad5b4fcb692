#include "cli/core/democompany.h"

#include "cli/core/csvreader.h"
#include "store/inputerror.h"
#include "store/ledger/entitydesc.h"
#include "store/ledger/ledgerlines.h"
#include "store/query.h"
#include "store/transaction.h"

#include <QDir>

#include <map>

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
    const QString fromEnv = qEnvironmentVariable("SIJALLAN_DATA_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(SIJALLAN_DATA_DIR) : fromEnv;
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
    const QString yr = QString::number(year);

    Transaction t(company);
    std::map<std::pair<int, int>, QString> descriptions;   // (month, entry) -> description
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const QStringList r = checkedRow(rows, i, 9, file);
        const int entry = r[0].toInt();
        const int month = r[1].toInt();
        const QDate date(year, month, r[2].toInt());
        if (!date.isValid())
            throw InputError(QStringLiteral("%1، السطر %2: تاريخ غير صحيح").arg(file).arg(i + 1));
        const bool debit = !r[5].isEmpty();
        const Amount amount = Amount::parse(debit ? r[5] : r[6]);

        DetailsLine line;
        line.entityNo = QString::number(entry);
        line.mon = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
        line.yr = yr;
        line.description = r[3];
        line.moreDesc = r[7];
        line.docNo = r[8];
        line.amount = amount;
        line.accNo = r[4];
        line.date = date;
        const CopyLine copy{line.entityNo, line.mon, line.yr, line.description, amount, line.accNo, date};
        if (debit) {
            Insert_Details_Debit(company, line);
            Insert_BalanceSheet_Debit(company, copy);
            if (line.accNo.size() >= 4)
                Insert_Analysis_Debit(company, copy);
        } else {
            Insert_Details_Credit(company, line);
            Insert_BalanceSheet_Credit(company, copy);
            if (line.accNo.size() >= 4)
                Insert_Analysis_Credit(company, copy);
        }
        descriptions.emplace(std::make_pair(month, entry), r[3]);
    }
    for (const auto &[key, text] : descriptions)
        Insert_EntityDesc(company, key.second, key.first, year, text);
    t.commit();
    return static_cast<int>(descriptions.size());
}
