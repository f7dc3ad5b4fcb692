/*
 * Lists one account's ledger lines, split by stockCondition into closing-stock lines and others,
 * and deletes the closing-stock ones. remove locks the account's rows and lists them again. It
 * compares serials so that it deletes only what the listing showed, then removes each line from
 * details and one matching copy from balancesheet and from analysis.
 */
#include "statements/core/closingstockremoval.h"

#include "books/core/periodlock.h"
#include "statements/core/onesidedline.h"
#include "statements/core/protectedwrite.h"
#include "store/amountformat.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"

#include <algorithm>

namespace {

// Sorted so that two listings with the same serials compare equal whatever their order; {7,3} and
// {3,7} both become {3,7}.
std::vector<int> serialsOf(const std::vector<ClosingStockRemoval::Line> &lines)
{
    std::vector<int> serials;
    for (const auto &l : lines)
        serials.push_back(l.serial);
    std::sort(serials.begin(), serials.end());
    return serials;
}

// The copy tables are matched on the line's values, not a serial. Limit 1 removes only one of
// several identical copies. MySQL's <=> treats two nulls as equal, so a null month, year or date
// still matches.
void deleteOneCopy(Connection &company, const QString &table, const QString &accNo,
                   const ClosingStockRemoval::Line &l)
{
    Query q(company);
    q.add(QStringLiteral("Delete From %1 Where accno= :A and entityno= :N and mon <=> :M and yr <=> :Y").arg(table));
    q.add(QStringLiteral(" and xdate <=> :D and madeen= :DR and daeen= :CR Limit 1"));
    q.bindText(QStringLiteral("A"), accNo).bindText(QStringLiteral("N"), l.entityNo);
    q.bindText(QStringLiteral("M"), l.mon).bindText(QStringLiteral("Y"), l.yr).bindDate(QStringLiteral("D"), l.date);
    q.bindAmount(QStringLiteral("DR"), l.debit).bindAmount(QStringLiteral("CR"), l.credit);
    q.exec();
}

} // namespace

QString ClosingStockRemoval::stockCondition(const QString &a)
{
    // A line is closing stock if applyx holds the ClosingStock kind. It also counts if it is
    // unmarked, has no description and no credit, and its entity, month and year have no credit
    // line. The alias replaces every %1, so the text fits any query over details.
    return QStringLiteral("(%1.applyx= %2 or (%1.applyx= 0 and ifnull(%1.description, '')= '' and %1.daeen= 0 and not exists"
                          " (Select 1 From details e Where e.entityno= %1.entityno and e.mon <=> %1.mon and e.yr <=> %1.yr"
                          " and e.daeen <> 0)))")
        .arg(a)
        .arg(static_cast<int>(OneSidedLine::Kind::ClosingStock));
}

QString ClosingStockRemoval::Listing::question() const
{
    return QStringLiteral("سيتم حذف %1 سطر من قيم بضاعة آخر المدة للحساب %2 - %3\nهل تريد المتابعة؟")
        .arg(stockLines.size())
        .arg(accNo, accName);
}

ClosingStockRemoval::Listing ClosingStockRemoval::list(Connection &company, const QString &accNo)
{
    Query q(company);
    q.add(QStringLiteral("Select d.sn, d.xdate, d.entityno, d.mon, d.yr, d.madeen, d.daeen, d.description, a.aname,"));
    q.add(QStringLiteral(" ") + stockCondition(QStringLiteral("d")) + QStringLiteral(" as stock"));
    // The inner join with acclist drops every line of a number the chart lacks.
    q.add(QStringLiteral("From details d Join acclist a On a.ano = d.accno Where d.accno= :X1 Order By d.xdate, d.sn"));
    q.bindText(QStringLiteral("X1"), accNo);
    q.open();

    Listing listing;
    listing.accNo = accNo;
    for (; !q.eof(); q.next()) {
        Line l;
        l.serial = q.field(QStringLiteral("sn")).toInt();
        l.date = q.field(QStringLiteral("xdate")).toDate();
        l.entityNo = q.field(QStringLiteral("entityno")).toString();
        l.mon = q.field(QStringLiteral("mon")).toString();
        l.yr = q.field(QStringLiteral("yr")).toString();
        l.debit = q.field(QStringLiteral("madeen")).toAmount();
        l.credit = q.field(QStringLiteral("daeen")).toAmount();
        l.description = q.field(QStringLiteral("description")).toString();
        l.accName = q.field(QStringLiteral("aname")).toString();
        // Every row has the same accno, so the last row's name stands; an empty result leaves the
        // name empty.
        listing.accName = l.accName;
        (q.field(QStringLiteral("stock")).toBool() ? listing.stockLines : listing.otherLines).push_back(l);
    }
    return listing;
}

int ClosingStockRemoval::remove(Connection &company, const Listing &listing)
{
    if (listing.stockLines.empty())
        throw InputError(QStringLiteral("لا توجد قيم بضاعة آخر المدة لهذا الحساب"));
    const std::vector<int> listed = serialsOf(listing.stockLines);
    Run_Protected_Write(company, [&] {
        RightsGate::require(company, Right::ClosingStockRemoval);
        // The account's lines as they stand now, held until the end of the transaction.
        Query hold(company);
        // For Update locks the account's existing rows until the transaction ends, so the
        // re-listing and the deletes see the same lines.
        hold.add(QStringLiteral("Select sn From details Where accno= :X1 For Update"));
        hold.bindText(QStringLiteral("X1"), listing.accNo);
        hold.open();
        // A closing-stock line added, removed or reclassified since the listing changes the sorted
        // serials, and the whole write is refused.
        if (serialsOf(list(company, listing.accNo).stockLines) != listed)
            throw InputError(QStringLiteral("تغيرت سطور الحساب منذ العرض، يجب العرض من جديد"));
        QStringList serials;
        for (int sn : listed)
            serials << QString::number(sn);
        // The lines are passed as a condition such as "sn In (3,7)" built from integers; it is
        // never empty, because an empty listing was refused before the write.
        PeriodLock::checkLines(company, QStringLiteral("sn In (%1)").arg(serials.join(QLatin1Char(','))), {});
        for (const Line &l : listing.stockLines) {
            Query d(company);
            d.add(QStringLiteral("Delete From details Where sn= :X1"));
            d.bindInt(QStringLiteral("X1"), l.serial);
            d.exec();
            deleteOneCopy(company, QStringLiteral("balancesheet"), listing.accNo, l);
            deleteOneCopy(company, QStringLiteral("analysis"), listing.accNo, l);
        }
    });
    return int(listed.size());
}
