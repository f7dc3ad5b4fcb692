/*
 * Builds one account's depreciation schedule in memory. It reads the account's name and rate,
 * selects the account's assets bought on or before the date (newest purchase first, and by serial
 * within a day), and runs StraightLine on each. The five sums are built from the rounded row
 * figures, so the totals equal the sums of the printed rows.
 */
#include "assets/core/depreciationschedule.h"

#include "assets/core/assetrecord.h"
#include "assets/core/assetvalues.h"
#include "store/ledger/lookups.h"
#include "store/query.h"

DepreciationSchedule::DepreciationSchedule(Connection &company)
    : m_company(company)
{
}

Schedule DepreciationSchedule::compute(const QString &accNo, const QDate &calcDate)
{
    Schedule s;
    s.accNo = accNo.trimmed();
    // The date is checked before the account, so an invalid date is refused even when the account
    // is blank.
    s.calcDate = AssetValues::date(calcDate, AssetRefusal::Field::Date, QStringLiteral("تاريخ الاحتساب"));
    // A blank account returns no rows and reads nothing from the database.
    if (s.accNo.isEmpty())
        return s;
    s.accName = Get_Account_Name(m_company, s.accNo);
    s.rate = Get_Percentage(m_company, s.accNo);

    Query q(m_company);
    // XDate ≤ date keeps every purchase on or before the calculation date, as StraightLine
    // requires.
    q.add(QStringLiteral("Select ") + AssetRecord::columns() + QStringLiteral(" From Asset where Accno= :X1 and XDate<= :D1"));
    q.add(QStringLiteral("order By XDate desc, Sn desc"));
    q.bindText(QStringLiteral("X1"), s.accNo).bindDate(QStringLiteral("D1"), s.calcDate);
    q.open();
    s.rows.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next()) {
        const AssetRecord asset = AssetRecord::read(q);
        ScheduleRow r{asset.accNo, asset.name, asset.xdate, asset.qty, asset.uprice, asset.total, {}, {}, {}, {}};
        const DepreciationFigures f = StraightLine::figures(r.total, s.rate, r.xdate, s.calcDate);
        r.interset = f.current;
        r.previnterset = f.previous;
        r.totinterset = f.accumulated;
        r.balance = f.bookValue;
        s.total += r.total;
        s.interset += r.interset;
        s.previnterset += r.previnterset;
        s.totinterset += r.totinterset;
        s.balance += r.balance;
        s.rows.push_back(std::move(r));
    }
    return s;
}
