#include "books/core/entrynumbering.h"

#include "books/core/audittrail.h"
#include "books/core/entrylock.h"
#include "books/core/periodlock.h"
#include "store/bookcalendar.h"
#include "store/inputerror.h"
#include "store/ledger/totals.h"
#include "store/query.h"
#include "store/connection.h"
#include "store/rightsgate.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kMethodChanged =
    QStringLiteral("تم تغيير طريقة تسلسل القيود بعد العرض، يرجى عرض القيود مرة اخرى قبل اعادة الترقيم");

void checkYear(int year)
{
    if (!BookCalendar::containsYear(year))
        throw InputError(QStringLiteral("السنة يجب ان تكون بين %1 و %2").arg(BookCalendar::kFirstYear).arg(BookCalendar::kLastYear));
}

// How many shared numbers a refusal names.
constexpr int kNamedShared = 5;

// Refuses with `lead` and the first shared numbers, when there are any.
void refuseShared(const QString &lead, const std::vector<EntryNumbering::SharedNumber> &shared)
{
    if (shared.empty())
        return;
    QStringList named;
    for (const EntryNumbering::SharedNumber &s : shared)
        named << EntryNumbering::describe(s);
    throw InputError(lead + named.join(QStringLiteral("، ")));
}

} // namespace

int EntryNumbering::method(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select SerMethod  from SerMethod"));
    q.open();
    return q.isEmpty() ? kPerMonth : q.field(QStringLiteral("SerMethod")).toInt();
}

void EntryNumbering::saveMethod(Connection &company, int method)
{
    // Registration reads the method under the entries lock, so a change waits for it; and the
    // table has no row to key on, so the one row is written anew rather than found and updated:
    // two workstations (or two cluster nodes) saving at once then conflict on the lock row and
    // never leave two rows. Rows an older release left beside the first go with it.
    EntryLock::run(company, [&] {
        RightsGate::require(company, Right::EntryChanges);
        if (method != kPerMonth) {
            refuseShared(QStringLiteral("لا يمكن اعتماد تسلسل واحد لكل السنة: في الدفاتر ارقام قيود تتكرر في اكثر من شهر "
                                        "من السنة نفسها، فتصبح قيودها قيداً واحداً. منها: "),
                         sharedNumbers(company, 0, kNamedShared));
        }
        company.execute(QStringLiteral("Delete from SerMethod"));
        Query write(company);
        write.add(QStringLiteral("Insert into SerMethod (SerMethod) values (:X1)"));
        write.bindInt(QStringLiteral("X1"), method);
        write.exec();
    });
}

std::vector<EntryNumbering::SharedNumber> EntryNumbering::sharedNumbers(Connection &company, int year, int limit)
{
    Query q(company);
    q.add(QStringLiteral("Select yr, entityno, Group_Concat(Distinct mon Order By mon Separator ',') as months"));
    q.add(QStringLiteral("From details"));
    if (year != 0) {
        q.add(QStringLiteral("Where yr= :Y"));
        q.bindText(QStringLiteral("Y"), BookCalendar::yearText(year));
    }
    q.add(QStringLiteral("Group By yr, entityno Having Count(Distinct mon) > 1 Order By yr, entityno Limit %1")
              .arg(std::max(limit, 1)));
    q.open();
    std::vector<SharedNumber> shared;
    for (; !q.eof(); q.next()) {
        shared.push_back({q.field(QStringLiteral("yr")).toInt(), q.field(QStringLiteral("entityno")).toInt(),
                          q.field(QStringLiteral("months")).toString().split(QLatin1Char(','))});
    }
    return shared;
}

QString EntryNumbering::describe(const SharedNumber &shared)
{
    return QStringLiteral("%1 لسنة %2 (الاشهر %3)")
        .arg(shared.entityNo)
        .arg(shared.year)
        .arg(shared.months.join(QStringLiteral(" و")));
}

QString EntryNumbering::nextNumber(Connection &company, int method, const QDate &date)
{
    if (method != kPerMonth)
        return Next_Entity_No(company);
    return Next_Entity_No_In_Month(company, BookCalendar::monthCode(date), BookCalendar::yearText(date));
}

std::vector<EntryNumbering::ListedEntry> EntryNumbering::listing(Connection &company, int method, int month,
                                                                 int year, bool fromOne)
{
    checkYear(year);
    Query q(company);
    if (method == kPerMonth) {
        q.add(QStringLiteral("Select Distinct(Entityno), Description  from details where yr= :x0 and mon= :x1  order by xdate, entityno asc "));
        q.bindText(QStringLiteral("x1"), BookCalendar::monthCode(month));
    } else {
        // One sequence: the whole year is renumbered together, in date order.
        q.add(QStringLiteral("Select Entityno, min(Description) as Description from details where yr= :x0 "
                             "group by Entityno order by min(xdate), Entityno asc"));
    }
    q.bindText(QStringLiteral("x0"), BookCalendar::yearText(year));
    q.open();

    std::vector<ListedEntry> rows;
    QHash<int, int> numberOf;   // entry → its new number, so a second description row adds no gap
    int position = 0;
    for (; !q.eof(); q.next()) {
        ListedEntry e;
        e.entityNo = q.field(QStringLiteral("Entityno")).toInt();
        e.description = q.field(QStringLiteral("Description")).toString();
        if (!numberOf.contains(e.entityNo)) {
            ++position;
            numberOf.insert(e.entityNo, fromOne ? position : kParkingBase + position);
        }
        e.rid = numberOf.value(e.entityNo);
        rows.push_back(e);
    }
    return rows;
}

int EntryNumbering::renumber(Connection &company, int method, int month, int year, bool fromOne,
                             const QString &operatorName)
{
    checkYear(year);
    int renumbered = 0;
    // Registration picks its number from the numbers in use: none may come in while they move.
    EntryLock::run(company, [&] {
        RightsGate::require(company, Right::EntryChanges);
        // Numbering a month from 1 under one sequence a year would repeat the year's numbers.
        if (EntryNumbering::method(company) != method)
            throw InputError(kMethodChanged);
        // One sequence renumbers the year by number: a number of two months would join them.
        if (method != kPerMonth) {
            refuseShared(QStringLiteral("لا يمكن اعادة ترقيم السنة بتسلسل واحد: فيها ارقام قيود تتكرر في اكثر من شهر، "
                                        "فتصبح قيودها قيداً واحداً. منها: "),
                         sharedNumbers(company, year, kNamedShared));
        }
        const std::vector<ListedEntry> rows = listing(company, method, month, year, fromOne);
        renumbered = 0;
        if (rows.empty())
            return;

        const bool perMonth = method == kPerMonth;
        const QString scope = perMonth ? QStringLiteral(" and mon= :x3 and yr= :x4") : QStringLiteral(" and yr= :x4");
        const QString descScope = perMonth ? QStringLiteral(" and EntityMonth= :x3 and EntityYear= :x4")
                                           : QStringLiteral(" and EntityYear= :x4");

        // Above every number in use and every target, so the first pass meets nothing.
        Query top(company);
        top.add(QStringLiteral("Select ifnull(max(EntityNo), 0) as m from details where yr= :x4")
                    .append(perMonth ? QStringLiteral(" and mon= :x3") : QString()));
        top.bindText(QStringLiteral("x4"), BookCalendar::yearText(year));
        if (perMonth)
            top.bindText(QStringLiteral("x3"), BookCalendar::monthCode(month));
        top.open();
        const int offset = std::max(top.field(QStringLiteral("m")).toInt(), kParkingBase + static_cast<int>(rows.size())) + 1;

        auto move = [&](int from, int to) {
            for (const char *table : {"details", "analysis", "BalanceSheet"}) {
                Query q(company);
                q.add(QStringLiteral("Update %1 Set EntityNo= :x1 where entityno= :x2").arg(QLatin1String(table)) + scope);
                q.bindInt(QStringLiteral("x1"), to).bindInt(QStringLiteral("x2"), from);
                q.bindText(QStringLiteral("x4"), BookCalendar::yearText(year));
                if (perMonth)
                    q.bindText(QStringLiteral("x3"), BookCalendar::monthCode(month));
                q.exec();
            }
            Query d(company);
            d.add(QStringLiteral("Update EntityDesc Set EntityNo= :x1 where Entityno= :x2") + descScope);
            d.bindInt(QStringLiteral("x1"), to).bindInt(QStringLiteral("x2"), from);
            d.bindInt(QStringLiteral("x4"), year);
            if (perMonth)
                d.bindInt(QStringLiteral("x3"), month);
            d.exec();
        };

        QHash<int, int> target;
        std::vector<int> order;
        for (const ListedEntry &e : rows) {
            if (!target.contains(e.entityNo)) {
                target.insert(e.entityNo, e.rid);
                order.push_back(e.entityNo);
            }
        }
        // An entry of the locked period may keep its number, never take another.
        QStringList moving;
        for (int entityNo : order)
            if (target.value(entityNo) != entityNo)
                moving << QString::number(entityNo);
        if (!moving.isEmpty()) {
            PeriodLock::checkLines(company, QStringLiteral("EntityNo In (%1)").arg(moving.join(QLatin1Char(','))) + scope,
                                   [&](Query &q) {
                                       q.bindText(QStringLiteral("x4"), BookCalendar::yearText(year));
                                       if (perMonth)
                                           q.bindText(QStringLiteral("x3"), BookCalendar::monthCode(month));
                                   });
        }
        for (std::size_t i = 0; i < order.size(); ++i)
            move(order[i], offset + static_cast<int>(i));
        for (std::size_t i = 0; i < order.size(); ++i)
            move(offset + static_cast<int>(i), target.value(order[i]));
        renumbered = static_cast<int>(order.size());
        AuditTrail::record(company, operatorName, AuditTrail::Action::Renumber, 0, perMonth ? month : 0, year,
                           QStringLiteral("%1 %2").arg(renumbered).arg(fromOne ? QStringLiteral("1..") : QStringLiteral("15001..")));
    });
    return renumbered;
}
