#pragma once

#include "assets/core/straightline.h"
#include "store/amount.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

// One asset's line of the schedule.
struct ScheduleRow
{
    QString accNo;
    QString name;
    QDate xdate;
    Amount qty;
    Amount uprice;
    Amount total;
    Amount interset;       // current year
    Amount previnterset;   // earlier years
    Amount totinterset;
    Amount balance;
};

// A computed schedule with what it was computed from, so a report printed later is labelled
// with these and not with whatever the fields hold by then.
struct Schedule
{
    QString accNo;
    QString accName;
    QDate calcDate;
    Amount rate;
    std::vector<ScheduleRow> rows;   // newest purchase first
    Amount total, interset, previnterset, totinterset, balance;   // the five sums
};

// The depreciation schedule of one asset account at a date. Computed in memory: nothing is
// written, so two operators never see each other's schedule.
class DepreciationSchedule
{
public:
    explicit DepreciationSchedule(Connection &company);

    // The account's assets bought on or before the date, at the account's own rate (0 without
    // one; a parent account's rate does not count). An empty account gives an empty schedule.
    // AssetRefusal for a date that is not one.
    Schedule compute(const QString &accNo, const QDate &calcDate);

private:
    Connection &m_company;
};
