#pragma once

#include <QDate>
#include <QString>

class Connection;
struct AppContext;

// The working month and year kept in the company's `thismonth`, and the logo printed on
// vouchers and reports.
class WorkingPeriod
{
public:
    // The stored month's first day (today's month when none), the year brought into the books'
    // years; invalid when the stored month is not 1 … 12.
    static QDate load(Connection &company);
    // Sets every row of `thismonth` (none while it is empty) to the month of the day, then the
    // context's working month.
    static void update(AppContext &context, const QDate &day);
    // A company just made starts on the month of `day`: its one row of `thismonth` written, so
    // whoever signs in first works in that month, not in today's.
    static void start(Connection &company, const QDate &day);

    // The logo in the configuration folder; with several, .bmp wins over .jpg over .png.
    static QString findLogo(const QString &configDirectory);
};
